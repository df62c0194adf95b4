#include "GridViewTestSupport.h"

#include "platform/Keys.h"

#include <QLineEdit>
#include <QListWidget>

#include <functional>

namespace {

// The part of an autocomplete pop-up the grid talks to: its option list and its loader.
class FakeSuggestion : public QWidget
{
    Q_OBJECT
public:
    FakeSuggestion()
    {
        optionList = new QListWidget(this);
        optionList->setObjectName(QStringLiteral("optionList"));
    }
    Q_INVOKABLE void loadSuggestions(const QStringList& options, bool)
    {
        optionList->clear();
        optionList->addItems(options);
        optionList->setCurrentRow(0);
    }
    QListWidget* optionList;
};

struct SuggestionGrid : GridView
{
    AttrGridBox::LinePtr action;
    FakeSuggestion popup;
    void SetUp() override
    {
        GridView::SetUp();
        const auto group = addHeader(QStringLiteral("Parameters"));
        action = addProperty(QStringLiteral("action"), group, 6, QStringLiteral(""));
        action->AutoComplete = true;
        action->ValueList = QStringList{"play", "pause", "Pitch", "loop"};
        grid.LoadRows(false);
        popup.show();
        grid.SuggestionWndReference = &popup;
        grid.ShouldTriggerAutocomplete = [](const QString& key, bool hasOptions) {
            return key == QString(QChar(Keys::Tab)) && hasOptions;
        };
    }
    QStringList options() const
    {
        QStringList texts;
        for (int i = 0; i < popup.optionList->count(); ++i)
            texts << popup.optionList->item(i)->text();
        return texts;
    }
};

TEST_F(SuggestionGrid, TypingNarrowsTheOptionsToTheLastWord)
{
    view.EditCell(rowOf(action), 1);
    QLineEdit* editor = view.ActiveCell();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("p"));
    EXPECT_EQ(options(), (QStringList{"play", "pause", "Pitch"}));
    QTest::keyClicks(editor, QStringLiteral("I"));
    EXPECT_EQ(options(), QStringList{"Pitch"});
    QTest::keyClicks(editor, QStringLiteral(" "));
    EXPECT_EQ(options(), (QStringList{"play", "pause", "Pitch", "loop"})); // after a space, all again

    // Dynamic lists come from the host.
    action->dynamicList = true;
    action->SpecialList = QStringLiteral("actions");
    QString asked;
    grid.LoadingValueList = [&](const QString& name) {
        asked = name;
        return QStringList{"deck", "delay"};
    };
    QTest::keyClicks(editor, QStringLiteral("de"));
    EXPECT_EQ(asked, QStringLiteral("actions"));
    EXPECT_EQ(options(), (QStringList{"deck", "delay"}));
}

TEST_F(SuggestionGrid, ArrowsMoveThePopUpAndTabCompletes)
{
    view.EditCell(rowOf(action), 1);
    QLineEdit* editor = view.ActiveCell();
    QTest::keyClicks(editor, QStringLiteral("deck 1 p"));
    ASSERT_EQ(options(), (QStringList{"play", "pause", "Pitch"}));
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(popup.optionList->currentRow(), 1);
    EXPECT_EQ(grid.ListIndex, -1); // the list's selection did not move
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(editor->text(), QStringLiteral("deck 1 pause"));
    EXPECT_EQ(view.ActiveCell(), editor); // still editing

    // The completed word is all the list would offer then: it goes out of sight.
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(options().isEmpty());

    // The wheel moves the pop-up's selection instead of scrolling.
    popup.loadSuggestions({"play", "pause"}, true);
    EXPECT_TRUE(view.Event_MouseWheel(0, 0, 0, 120, false));
    EXPECT_EQ(popup.optionList->currentRow(), 1);

    // The end of editing closes the pop-up and commits the text.
    QStringList changes;
    grid.CellValueChanged = [&](int, int, const QString& name, const QString& value) {
        changes << name + "=" + value;
    };
    view.endEditing();
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(changes, QStringList{"Parameters.action=deck 1 pause"});
}

TEST_F(SuggestionGrid, ReturnTakesTheHighlightedOptionAndEscapeOnlyClosesTheList)
{
    QStringList changes;
    grid.CellValueChanged = [&](int, int, const QString& name, const QString& value) {
        changes << name + "=" + value;
    };
    struct Case
    {
        Qt::Key key;
        const char* typed;
        int downs; // arrow presses before the key
        const char* committed;
    };
    action->ValueList = QStringList{"play_pause", "play", "pause", "Pitch", "loop"};
    const Case cases[] = {
        {Qt::Key_Return, "deck 1 play_pa", 0, "deck 1 play_pause"},
        {Qt::Key_Return, "deck 1 pa", 0, "deck 1 pause"},
        {Qt::Key_Enter, "P", 1, "play"},
        // A word typed out whole is highlighted, before longer ones listed first.
        {Qt::Key_Return, "PLAY", 0, "play"},
        {Qt::Key_Tab, "lo", 0, "loop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        changes.clear();
        popup.show();
        view.EditCell(rowOf(action), 1);
        QLineEdit* editor = view.ActiveCell();
        ASSERT_NE(editor, nullptr);
        editor->clear();
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        for (int i = 0; i < c.downs; ++i)
            QTest::keyClick(editor, Qt::Key_Down);
        QTest::keyClick(editor, c.key);
        if (c.key == Qt::Key_Tab) {
            // Tab completes and the editing goes on.
            EXPECT_EQ(editor->text(), QString::fromLatin1(c.committed));
            view.endEditing();
        }
        EXPECT_EQ(view.ActiveCell(), nullptr);
        EXPECT_EQ(changes, QStringList{"Parameters.action=" + QString::fromLatin1(c.committed)});
    }

    // Escape closes the list and keeps editing what was typed; a second Escape ends the editing.
    changes.clear();
    popup.show();
    view.EditCell(rowOf(action), 1);
    QLineEdit* editor = view.ActiveCell();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("pl"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(view.ActiveCell(), editor);
    EXPECT_EQ(editor->text(), QStringLiteral("pl"));
    EXPECT_TRUE(changes.isEmpty());
    // With the list closed, Return commits the text as typed.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(view.ActiveCell(), nullptr);
    EXPECT_EQ(changes, QStringList{"Parameters.action=pl"});
}

// A cell emptied matches no entry, as in Qt's completer: the list goes out of sight, so Return
// commits the empty cell (never the first of all entries), and the next word typed brings the
// list back.
TEST_F(SuggestionGrid, AnEmptiedCellHidesTheListAndReturnCommitsItEmpty)
{
    QStringList changes;
    grid.CellValueChanged = [&](int, int, const QString& name, const QString& value) {
        changes << name + "=" + value;
    };
    const struct
    {
        const char* name;
        const char* typed;
        std::function<void(QLineEdit*)> erase;
        const char* committed;
    } cases[] = {
        {"Ctrl+A, Backspace", "pa",
         [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(e, Qt::Key_Backspace);
         },
         ""},
        {"Backspace letter by letter", "pa",
         [](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_Backspace);
             QTest::keyClick(e, Qt::Key_Backspace);
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        changes.clear();
        popup.show();
        view.EditCell(rowOf(action), 1);
        QLineEdit* editor = view.ActiveCell();
        ASSERT_NE(editor, nullptr);
        editor->clear();
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        ASSERT_EQ(options(), QStringList{"pause"});
        ASSERT_TRUE(popup.isVisible());

        c.erase(editor);
        EXPECT_EQ(editor->text(), QString::fromLatin1(c.committed));
        EXPECT_FALSE(popup.isVisible());
        EXPECT_TRUE(options().isEmpty());

        // A word typed again brings the list back.
        QTest::keyClicks(editor, QStringLiteral("lo"));
        EXPECT_EQ(options(), QStringList{"loop"});
        EXPECT_TRUE(popup.isVisible());
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Backspace);
        EXPECT_FALSE(popup.isVisible());

        // Return commits the emptied word as it stands.
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(view.ActiveCell(), nullptr);
        EXPECT_EQ(grid.CellText(rowOf(action), 1), QString::fromLatin1(c.committed));
        if (*c.committed)
            EXPECT_EQ(changes, QStringList{"Parameters.action=" + QString::fromLatin1(c.committed)});
        else
            EXPECT_TRUE(changes.isEmpty() || changes == QStringList{"Parameters.action="})
                << changes.join(", ").toStdString();
    }
}

TEST_F(SuggestionGrid, PageKeysMoveTheListByWhatItShowsAndLeaveTheTypedText)
{
    QStringList many;
    for (int i = 0; i < 300; ++i)
        many << QStringLiteral("a%1").arg(i, 3, 10, QLatin1Char('0'));
    action->ValueList = many;
    popup.resize(120, 100);
    QListWidget& list = *popup.optionList;
    list.setGeometry(popup.rect());
    view.EditCell(rowOf(action), 1);
    QLineEdit* editor = view.ActiveCell();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("a"));
    ASSERT_EQ(options().size(), 300);
    const auto shown = [&list] {
        return list.viewport()->rect().contains(list.visualItemRect(list.currentItem()));
    };
    QTest::keyClick(editor, Qt::Key_PageDown);
    const int page = list.currentRow();
    EXPECT_GT(page, 1);
    EXPECT_TRUE(shown());
    QTest::keyClick(editor, Qt::Key_PageDown);
    EXPECT_GT(list.currentRow(), page);
    EXPECT_TRUE(shown());
    QTest::keyClick(editor, Qt::Key_PageUp);
    QTest::keyClick(editor, Qt::Key_PageUp);
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_TRUE(shown());
    // The typing goes on where it was.
    EXPECT_EQ(view.ActiveCell(), editor);
    EXPECT_EQ(editor->text(), QStringLiteral("a"));
    EXPECT_EQ(editor->cursorPosition(), 1);
}

TEST_F(SuggestionGrid, WithoutThePopUpKeysAreLeftToTheList)
{
    grid.SuggestionWndReference = nullptr;
    EXPECT_FALSE(view.Event_CellKeyDown(rowOf(action), 1, QString(QChar(Keys::Tab)), false));
    EXPECT_FALSE(view.Event_CellKeyDown(rowOf(action), 1, QString(QChar(Keys::Down)), false));
}

} // namespace

#include "AttrGridViewSuggestionTest.moc"
