#include "GridViewTestSupport.h"

#include "grid/AttrGridSuggestion.h"
#include "platform/Keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <functional>
#include <vector>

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
    // The values the grid reported, as "name=value"; each step that types clears them.
    QStringList changes;
    void recordChanges()
    {
        grid.CellValueChanged = [this](int, int, const QString& name, const QString& value) {
            changes << name + "=" + value;
        };
    }
    // The action cell opened with its list showing, emptied and typed into; its editor.
    QLineEdit* typeIntoAction(const QString& typed)
    {
        changes.clear();
        popup.setProperty(AttrGridSuggestion::WaitingForEntries, false);
        popup.show();
        view.EditCell(rowOf(action), 1);
        QLineEdit* editor = view.ActiveCell();
        if (!editor) {
            ADD_FAILURE() << "the action cell did not open";
            return nullptr;
        }
        editor->clear();
        QTest::keyClicks(editor, typed);
        return editor;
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
    // After a space, all again, none highlighted: no entry is the user's choice yet.
    EXPECT_EQ(options(), (QStringList{"play", "pause", "Pitch", "loop"}));
    EXPECT_EQ(popup.optionList->currentRow(), -1);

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

    // Out of sight, the list is not the wheel's: it scrolls the grid and moves no entry.
    popup.loadSuggestions({"play", "pause"}, true);
    EXPECT_FALSE(view.Event_MouseWheel(0, 0, 0, 120, false));
    EXPECT_EQ(popup.optionList->currentRow(), 0);
    // Shown, the wheel moves the pop-up's selection instead of scrolling.
    popup.show();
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

// Return on a highlighted entry writes it in and closes the list, the cell staying open; the next
// Return commits the cell. With no entry highlighted (a word not yet begun after a blank) Return
// commits what is typed. Tab completes and the editing goes on.
TEST_F(SuggestionGrid, ReturnWritesTheHighlightedOptionInAndEscapeOnlyClosesTheList)
{
    recordChanges();
    struct Case
    {
        Qt::Key key;
        const char* typed;
        int arrows;          // Down presses before the key; Up presses when negative
        const char* written; // the text after the key
        bool stillEditing;   // else the key committed the text
    };
    action->ValueList = QStringList{"play_pause", "play", "pause", "Pitch", "loop"};
    const Case cases[] = {
        {Qt::Key_Return, "deck 1 play_pa", 0, "deck 1 play_pause", true},
        {Qt::Key_Return, "deck 1 pa", 0, "deck 1 pause", true},
        {Qt::Key_Enter, "P", 1, "play", true},
        // A word typed out whole is highlighted, before longer ones listed first.
        {Qt::Key_Return, "PLAY", 0, "play", true},
        {Qt::Key_Tab, "lo", 0, "loop", true},
        // After a blank no entry is highlighted: Return commits the text as typed.
        {Qt::Key_Return, "deck 1 ", 0, "deck 1 ", false},
        {Qt::Key_Enter, "deck 1 ", 0, "deck 1 ", false},
        // Until the arrows reach one: Down the first, Up from none the last.
        {Qt::Key_Return, "deck 1 ", 1, "deck 1 play_pause", true},
        {Qt::Key_Return, "deck 1 ", -1, "deck 1 loop", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << ", " << c.arrows << " arrows");
        QLineEdit* editor = typeIntoAction(QString::fromLatin1(c.typed));
        ASSERT_NE(editor, nullptr);
        for (int i = 0; i < std::abs(c.arrows); ++i)
            QTest::keyClick(editor, c.arrows > 0 ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(editor, c.key);
        const QString written = QString::fromLatin1(c.written);
        if (c.stillEditing) {
            ASSERT_EQ(view.ActiveCell(), editor);
            EXPECT_EQ(editor->text(), written);
            EXPECT_EQ(editor->cursorPosition(), written.size());
            EXPECT_TRUE(changes.isEmpty());
            if (c.key != Qt::Key_Tab) {
                EXPECT_FALSE(popup.isVisible());
                // The next Return commits the cell.
                QTest::keyClick(editor, c.key);
            } else {
                view.endEditing();
            }
        }
        EXPECT_EQ(view.ActiveCell(), nullptr);
        EXPECT_EQ(changes, QStringList{"Parameters.action=" + written});
    }

    // Escape closes the list and keeps editing what was typed; a second Escape ends the editing.
    QLineEdit* editor = typeIntoAction(QStringLiteral("pl"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(view.ActiveCell(), editor);
    EXPECT_EQ(editor->text(), QStringLiteral("pl"));
    EXPECT_TRUE(changes.isEmpty());
    // With the list closed, Return commits the text as typed.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(view.ActiveCell(), nullptr);
    EXPECT_EQ(changes, QStringList{"Parameters.action=pl"});

    // After Escape, and after Return on an entry, the cell stays open and the list is gone until
    // the typing gives a word it continues: a letter that narrows the word, or the next word
    // after a blank, brings it back. While it is away the keys do what they do in a cell without
    // a list: Tab, Down and Return commit what is typed.
    struct Then
    {
        const char* typed;
        const char* keys;   // after the typed text: "!" Escape, "\n" Return, "v" Down, "\t" Tab,
                            // "^" Home, "<" Left
        const char* text;   // the cell's text then
        QStringList listed; // what the list then shows; empty: it is away
        bool stillEditing;
        int caret = -1; // where the caret then stands in the open cell; -1: not looked at
    };
    const Then thens[] = {
        {"pl", "!a", "pla", {"play_pause", "play"}, true},
        {"pl", "! p", "pl p", {"play_pause", "play", "pause", "Pitch"}, true},
        {"pl", "!x lo", "plx lo", {"loop"}, true},
        {"deck 1 pl", "! ", "deck 1 pl ", {"play_pause", "play", "pause", "Pitch", "loop"}, true},
        {"pl", "!ay_", "play_", {"play_pause"}, true},
        {"pl", "!x", "plx", {}, true},
        {"pl", "!\t", "pl", {}, false},
        {"pl", "!v\n", "pl", {}, false},
        {"pl", "!a\n", "play_pause", {}, true},
        {"pau", "\n lo", "pause lo", {"loop"}, true},
        {"pau", "\n p", "pause p", {"play_pause", "play", "pause", "Pitch"}, true},
        {"pau", "\n\t", "pause", {}, false},
        // The list follows the word at the caret (from the last blank before it up to it), and
        // an entry takes the place of that word alone: every other character stays and the
        // caret goes on after the entry. Typed at the start, a letter the list does not continue
        // takes the list away, the last word's entry with it.
        {"loop_in && loop_out pi", "!^x", "xloop_in && loop_out pi", {}, true, 1},
        {"loop_in && loop_out pi", "!^x\n", "xloop_in && loop_out pi", {}, false},
        {"play pit", "^x", "xplay pit", {}, true, 1},
        {"play pit", "^x\n", "xplay pit", {}, false},
        {"play pit", "^x\t", "xplay pit", {}, false},
        // A word typed at the start, or in the middle, is the one completed.
        {"deck lo", "^pi", "pideck lo", {"Pitch"}, true, 2},
        {"deck lo", "^pi\n", "Pitchdeck lo", {}, true, 5},
        {"deck lo", "^pi\t", "Pitchdeck lo", {}, true, 5},
        {"pa lo", "<<<u", "pau lo", {"pause"}, true, 3},
        {"pa lo", "<<<u\n", "pause lo", {}, true, 5},
        {"pa lo", "<<<u\t", "pause lo", {}, true, 5},
        {"pa lo", "<<<u\n\n", "pause lo", {}, false},
        {"pa lo", "<<<uvv\n", "pause lo", {}, true, 5},
        // Inside a word the characters after the caret stay.
        {"pa lo", "<<<<i\n", "Pitcha lo", {}, true, 5},
        {"pa lo", "<<< p\n", "pa play_pause lo", {}, true, 13},
        {"pa lo", "<<< pvv\t", "pa pause lo", {}, true, 8},
        // After a blank at the caret every entry is offered, none highlighted: Return commits.
        {"pa lo", "<<< ", "pa  lo", {"play_pause", "play", "pause", "Pitch", "loop"}, true, 3},
        {"pa lo", "<<< \n", "pa  lo", {}, false},
    };
    for (const Then& c : thens) {
        SCOPED_TRACE(testing::Message() << c.typed << " then " << c.keys);
        QLineEdit* typed = typeIntoAction(QString::fromLatin1(c.typed));
        ASSERT_NE(typed, nullptr);
        ASSERT_TRUE(popup.isVisible());
        for (const char* k = c.keys; *k; ++k) {
            if (*k == '!')
                QTest::keyClick(typed, Qt::Key_Escape);
            else if (*k == '\n')
                QTest::keyClick(typed, Qt::Key_Return);
            else if (*k == 'v')
                QTest::keyClick(typed, Qt::Key_Down);
            else if (*k == '\t')
                QTest::keyClick(typed, Qt::Key_Tab);
            else if (*k == '^')
                QTest::keyClick(typed, Qt::Key_Home);
            else if (*k == '<')
                QTest::keyClick(typed, Qt::Key_Left);
            else
                QTest::keyClicks(typed, QString(QLatin1Char(*k)));
            if (!view.ActiveCell())
                break;
        }
        const QString text = QString::fromLatin1(c.text);
        if (c.stillEditing) {
            ASSERT_EQ(view.ActiveCell(), typed);
            EXPECT_EQ(typed->text(), text);
            if (c.caret >= 0) {
                EXPECT_EQ(typed->cursorPosition(), c.caret);
            }
            EXPECT_TRUE(changes.isEmpty());
            EXPECT_EQ(popup.isVisible(), !c.listed.isEmpty());
            if (!c.listed.isEmpty()) {
                EXPECT_EQ(options(), c.listed);
            }
            view.endEditing();
        } else {
            EXPECT_EQ(view.ActiveCell(), nullptr);
            EXPECT_EQ(changes, QStringList{"Parameters.action=" + text});
        }
    }
}

// A cell of Qt's own item view whose editor is a line edit with a completer.
class CompleterDelegate : public QStyledItemDelegate
{
public:
    explicit CompleterDelegate(const QStringList& entries) : mEntries(entries) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        auto* completer = new QCompleter(mEntries, editor);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        editor->setCompleter(completer);
        return editor;
    }

private:
    QStringList mEntries;
};

// A cell of Qt's own item view edited through a line edit with a completer is the reference:
// the grid's action cell, opened by a click with its own list beside it, is given the same keys
// and clicks, and after each step the two must show the same: the cell's text, whether it is
// still open, whether the list shows, and what was committed. (The completer highlights nothing
// by itself, so Down reaches the entry the grid's list highlights: the reference takes one Down
// more before Return.) Return on an entry, or a click on it, writes it in and the cell stays
// open; the next letters go after it, and the list shows again for a word it continues, also
// after Escape took it away; a Return with the list away commits the cell.
TEST_F(SuggestionGrid, ReturnOnTheListActsAsInACellOfQtsOwnWithACompleter)
{
    recordChanges();
    QTableWidget table(1, 1);
    CompleterDelegate delegate(action->ValueList);
    table.setItemDelegate(&delegate);
    table.setItem(0, 0, new QTableWidgetItem());
    QStringList referenceChanges;
    QObject::connect(&table, &QTableWidget::itemChanged,
                     [&](QTableWidgetItem* item) { referenceChanges << item->text(); });
    table.show();
    // A step's keys: letters are typed, "v" is Down, "\n" Return, "!" Escape, "<" Backspace, "^"
    // Home, "(" Left, and a digit a click on that entry of the list showing.
    const auto clickEntry = [](QAbstractItemView& list, int entry) {
        const QModelIndex index = list.model()->index(entry, 0);
        ASSERT_TRUE(index.isValid()) << "no entry " << entry;
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
    };
    const auto keyOf = [](QChar c) {
        switch (c.unicode()) {
        case '\n':
            return Qt::Key_Return;
        case 'v':
            return Qt::Key_Down;
        case '!':
            return Qt::Key_Escape;
        case '<':
            return Qt::Key_Backspace;
        case '^':
            return Qt::Key_Home;
        case '(':
            return Qt::Key_Left;
        default:
            return Qt::Key_unknown;
        }
    };
    // A key where Qt sends it: to the completer's list while it shows, else to the cell editor.
    QPointer<QLineEdit> cell;
    const auto referenceKeys = [&](const QString& keys) {
        for (const QChar c : keys) {
            QWidget* shown = QApplication::activePopupWidget();
            QWidget* target = shown ? shown : cell.data();
            ASSERT_NE(target, nullptr);
            if (c.isDigit()) {
                ASSERT_TRUE(cell && cell->completer()->popup()->isVisible());
                ASSERT_NO_FATAL_FAILURE(clickEntry(*cell->completer()->popup(), c.digitValue()));
            } else if (keyOf(c) != Qt::Key_unknown) {
                QTest::keyClick(target, keyOf(c));
            } else {
                QTest::keyClicks(target, QString(c));
            }
            // The view commits a cell after the key, from its event queue.
            QCoreApplication::processEvents();
        }
    };
    AttrGridSuggestion* list = nullptr;
    const auto gridKeys = [&](const QString& keys) {
        for (const QChar c : keys) {
            QLineEdit* editor = view.ActiveCell();
            ASSERT_NE(editor, nullptr);
            if (c.isDigit()) {
                ASSERT_TRUE(list && list->isVisible());
                ASSERT_NO_FATAL_FAILURE(clickEntry(*list->optionList, c.digitValue()));
            } else if (keyOf(c) != Qt::Key_unknown) {
                QTest::keyClick(editor, keyOf(c));
            } else {
                QTest::keyClicks(editor, QString(c));
            }
        }
    };
    struct Step
    {
        const char* grid;
        const char* reference; // the same keys but for the one more Down before Return
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"Return on the first, a letter", {{"pa", "pa"}, {"\n", "v\n"}, {"x", "x"}, {"\n", "\n"}}},
        {"Return on the second, a letter", {{"p", "p"}, {"v\n", "vv\n"}, {"s", "s"}, {"\n", "\n"}}},
        {"Return, letters", {{"lo", "lo"}, {"\n", "v\n"}, {"op", "op"}, {"\n", "\n"}}},
        {"Return, letters in another case", {{"pi", "pi"}, {"\n", "v\n"}, {"tch", "tch"}, {"\n", "\n"}}},
        // A click accepts as Return does; the list comes back for what it continues.
        {"a click, a letter", {{"p", "p"}, {"1", "1"}, {"x", "x"}, {"\n", "\n"}}},
        {"a click, Backspace, a click", {{"pa", "pa"}, {"0", "0"}, {"<", "<"}, {"0", "0"}, {"\n", "\n"}}},
        {"a click, Return", {{"l", "l"}, {"0", "0"}, {"\n", "\n"}}},
        // Escape takes the list away; a letter that narrows the word brings it back.
        {"Escape, a letter", {{"p", "p"}, {"!", "!"}, {"a", "a"}, {"\n", "v\n"}, {"\n", "\n"}}},
        {"Escape, Backspace", {{"pau", "pau"}, {"!", "!"}, {"<", "<"}, {"!", "!"}, {"\n", "\n"}}},
        {"Escape, a letter it does not continue", {{"p", "p"}, {"!", "!"}, {"x", "x"}, {"\n", "\n"}}},
        {"Escape, letters, a click", {{"p", "p"}, {"!", "!"}, {"i", "i"}, {"0", "0"}, {"\n", "\n"}}},
        // Typed at the start or in the middle: the entry accepted before stays whole.
        {"a click, Home, a letter", {{"p", "p"}, {"1", "1"}, {"^x", "^x"}, {"\n", "\n"}}},
        {"Return, Left, a letter", {{"lo", "lo"}, {"\n", "v\n"}, {"((x", "((x"}, {"\n", "\n"}}},
        {"Escape, Left, a letter", {{"pa", "pa"}, {"!", "!"}, {"(p", "(p"}, {"\n", "\n"}}},
    };
    // What the user sees after each step: the cell's text, whether it is still open, whether
    // the list shows, and what was committed.
    struct Seen
    {
        QString text;
        bool open = false;
        bool listShown = false;
        QStringList committed;
        int caret = -1; // in the open cell
        bool operator==(const Seen& o) const
        {
            return text == o.text && open == o.open && listShown == o.listShown && committed == o.committed &&
                   caret == o.caret;
        }
    };
    const auto print = [](const Seen& seen) {
        return QStringLiteral("\"%1\"%2%3 committed: %4, caret %5")
            .arg(seen.text, seen.open ? QStringLiteral(", open") : QString(),
                 seen.listShown ? QStringLiteral(", list") : QString(), seen.committed.join(QLatin1Char('|')))
            .arg(seen.caret)
            .toStdString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference, step by step, before the grid's cell takes the keyboard (which would
        // end the reference's editing).
        table.item(0, 0)->setText(QString());
        referenceChanges.clear();
        table.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&table));
        table.setFocus();
        table.editItem(table.item(0, 0));
        cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(cell, nullptr);
        QPointer<QAbstractItemView> completerList = cell->completer()->popup();
        const auto referenceSeen = [&] {
            const bool open = cell && cell->isVisible();
            return Seen{open ? cell->text() : table.item(0, 0)->text(), open,
                        completerList && completerList->isVisible(), referenceChanges,
                        open ? cell->cursorPosition() : -1};
        };
        std::vector<Seen> reference;
        for (const Step& step : c.steps) {
            ASSERT_NO_FATAL_FAILURE(referenceKeys(QString::fromLatin1(step.reference)));
            reference.push_back(referenceSeen());
        }
        table.closePersistentEditor(table.item(0, 0));

        // The grid's cell, emptied and opened by a click with its list beside it, given the same
        // keys and clicks.
        action->Value.clear();
        grid.SetCellText(rowOf(action), 1, QString());
        changes.clear();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          view.cellRect(rowOf(action), 1).topLeft() + QPoint(4, 4));
        QLineEdit* editor = view.ActiveCell();
        ASSERT_NE(editor, nullptr);
        list = qobject_cast<AttrGridSuggestion*>(grid.SuggestionWnd());
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isNonModal());
        QPointer<AttrGridSuggestion> alive(list);
        const auto gridSeen = [&] {
            QStringList committed;
            for (const QString& change : changes)
                committed << change.section(QLatin1Char('='), 1);
            QLineEdit* open = view.ActiveCell();
            return Seen{open ? open->text() : grid.CellText(rowOf(action), 1), open == editor,
                        alive && alive->isVisible(), committed,
                        open == editor ? editor->cursorPosition() : -1};
        };
        std::vector<Seen> seen;
        for (const Step& step : c.steps) {
            ASSERT_NO_FATAL_FAILURE(gridKeys(QString::fromLatin1(step.grid)));
            seen.push_back(gridSeen());
            if (!view.ActiveCell())
                break;
        }

        ASSERT_EQ(seen.size(), reference.size());
        for (size_t step = 0; step < reference.size(); ++step)
            EXPECT_TRUE(seen[step] == reference[step])
                << "step " << step << " (\"" << c.steps[step].grid << "\"): the grid " << print(seen[step])
                << ", Qt " << print(reference[step]);
        // Each case ends with the cell committed by Return, the list closed with it.
        EXPECT_FALSE(seen.back().open);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !alive; }, 30000));
    }
}

// A cell emptied matches no entry, as in Qt's completer: the list goes out of sight, so Return
// commits the empty cell (never the first of all entries), and the next word typed brings the
// list back.
TEST_F(SuggestionGrid, AnEmptiedCellHidesTheListAndReturnCommitsItEmpty)
{
    recordChanges();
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
        QLineEdit* editor = typeIntoAction(QString::fromLatin1(c.typed));
        ASSERT_NE(editor, nullptr);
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
