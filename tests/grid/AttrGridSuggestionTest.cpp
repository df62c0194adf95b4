#include "GridViewTestSupport.h"

#include "grid/AttrGridSuggestion.h"
#include "platform/Keys.h"
#include "support/ScriptedHost.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Lets the event loop run until the condition holds, half a minute at most (a loaded machine
// may take its time).
bool waitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 30000);
}

struct PopUpGrid : GridView
{
    ScriptedHost host;
    ScopedHost scoped{host};
    AttrGridBox::LinePtr action;
    AttrGridBox::LinePtr mode;
    QStringList changes;

    void SetUp() override
    {
        GridView::SetUp();
        host.onUnexpected = [](const QString& what) { ADD_FAILURE() << qPrintable(what); };
        grid.CellValueChanged = [this](int, int, const QString& name, const QString& value) {
            changes << name + "=" + value;
        };
        const auto group = addHeader(QStringLiteral("Parameters"));
        action = addProperty(QStringLiteral("action"), group, 6, QStringLiteral("deck 1 p"));
        action->AutoComplete = true;
        action->ValueList = QStringList{"play", "pause", "Pitch", "loop"};
        mode = addProperty(QStringLiteral("mode"), group, 5, QStringLiteral("loop"));
        mode->AutoComplete = true;
        mode->ValueList = action->ValueList;
        grid.LoadRows(false);
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    AttrGridSuggestion* popup() const { return qobject_cast<AttrGridSuggestion*>(grid.SuggestionWnd()); }
    QStringList options() const
    {
        QStringList texts;
        if (AttrGridSuggestion* p = popup())
            for (int i = 0; i < p->optionList->count(); ++i)
                texts << p->optionList->item(i)->text();
        return texts;
    }
    // Opens the pop-up as a click in the text area of the action cell does.
    void startTyping()
    {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          view.cellRect(rowOf(action), 1).topLeft() + QPoint(4, 4));
    }
    // Runs a choice-mode pop-up from a click on the mode cell, acting on it once it is up.
    void chooseWith(const std::function<void(AttrGridSuggestion&)>& act)
    {
        bool acted = false;
        QTimer::singleShot(0, &view, [&] {
            AttrGridSuggestion* p = popup();
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(p->isVisible());
            EXPECT_FALSE(p->isNonModal());
            acted = true;
            act(*p);
        });
        // A safety net: a pop-up left open would otherwise keep the test waiting.
        QTimer::singleShot(5000, &view, [this] {
            if (AttrGridSuggestion* p = popup())
                p->cancel();
        });
        view.handleCellClick(rowOf(mode), 1, 4, 4, QString());
        EXPECT_TRUE(acted);
    }
};

TEST_F(PopUpGrid, AutocompleteNeverTakesTheKeyboardFromTheCellEditor)
{
    startTyping();
    AttrGridSuggestion* p = popup();
    ASSERT_NE(p, nullptr);
    QLineEdit* editor = view.ActiveCell();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(grid.AutoCompleteMode);
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->isNonModal());
    // A tool window shown without activation, never a grabbing pop-up.
    EXPECT_EQ(p->windowType(), Qt::Tool);
    EXPECT_TRUE(p->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(p->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(p->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(p->optionList->focusPolicy(), Qt::NoFocus);
    QTest::qWait(30);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(QApplication::activeWindow(), &view);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Opened on the last word of the cell's text, just under the cell.
    EXPECT_EQ(options(), (QStringList{"play", "pause", "Pitch"}));
    int x = 0;
    int y = 0;
    view.getCellXY(rowOf(action), 1, x, y);
    EXPECT_EQ(p->y(), y + view.RowHeight());
    EXPECT_EQ(p->x(), x);
    EXPECT_EQ(p->optionList->currentRow(), 0);

    // Typing, where the keyboard is, narrows the options.
    editor->end(false);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("i"));
    EXPECT_EQ(options(), QStringList{"Pitch"});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    // After the blank every entry, none of them highlighted: none is the user's choice yet.
    EXPECT_EQ(options(), (QStringList{"play", "pause", "Pitch", "loop"}));
    EXPECT_EQ(p->optionList->currentRow(), -1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Pa"));
    EXPECT_EQ(options(), QStringList{"pause"});
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->text(), QStringLiteral("deck 1 Pa"));

    // A click on an option completes the word in the open editor; the value is not reported.
    QListWidget* list = p->optionList;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(editor->text(), QStringLiteral("deck 1 pause"));
    EXPECT_EQ(action->Value, QStringLiteral("deck 1 pause"));
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(view.ActiveCell(), editor);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    // The list waits out of sight for the next word, as after Return on an entry: it comes back
    // with the word typed after a blank, and a click there completes that word too.
    QTest::qWait(30);
    ASSERT_EQ(popup(), p);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" lo"));
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(options(), QStringList{"loop"});
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(editor->text(), QStringLiteral("deck 1 pause loop"));
    EXPECT_EQ(editor->cursorPosition(), editor->text().size());
    EXPECT_FALSE(p->isVisible());
    // One Undo of the cell takes back the entry the click wrote, as after a key.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), QStringLiteral("deck 1 pause lo"));
    QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), QStringLiteral("deck 1 pause loop"));

    // The end of the editing commits the completed text and closes the list; the grid's
    // reference then reads none.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(changes, QStringList{"Parameters.action=deck 1 pause loop"});
    EXPECT_TRUE(waitFor([this] { return !grid.SuggestionWnd(); }));
}

// An accepted entry, by the list's Return or a click, takes the place of the word at the caret
// alone (from the last blank before the caret up to it): every other character stays as it was,
// the characters after the caret too, and the caret goes on after the entry.
TEST_F(PopUpGrid, AutocompleteSubmissionRewritesOnlyTheWordAtTheCaret)
{
    struct Case
    {
        const char* value;
        const char* keys; // typed in the open cell first: "^" Home, "<" Left, else letters
        const char* option;
        bool click; // else the list's Return
        const char* result;
        int caret; // after the entry; -1: at the end
    };
    const Case cases[] = {
        {"deck 1 pa", "", "pause", false, "deck 1 pause", -1}, // a partly typed word is completed
        {"deck 1 ", "", "loop", false, "deck 1 loop", -1},     // after a blank the option is added
        {"deck 1 PLAY", "", "play", false, "deck 1 PLAY", -1}, // the word is the option already
        {"lo", "", "loop", false, "loop", -1},
        {"lo", "", "loop", true, "loop", -1},
        // Typed at the start, before the first word: the last word stays.
        {"loop_in && loop_out", "^p", "pause", false, "pauseloop_in && loop_out", 5},
        {"loop_in && loop_out", "^p", "Pitch", true, "Pitchloop_in && loop_out", 5},
        // In the middle, after a blank and inside a word.
        {"deck 1 lo", "<<< pa", "pause", true, "deck 1 pause lo", 12},
        {"deck 1 lo", "<<< pa", "pause", false, "deck 1 pause lo", 12},
        {"deck 1 lo", "<<<<p", "Pitch", true, "deck Pitch1 lo", 10},
        {"pa lo", "<<<u", "pause", false, "pause lo", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " then " << c.keys << ", " << c.option);
        action->Value = QString::fromLatin1(c.value);
        grid.SetCellText(rowOf(action), 1, action->Value);
        startTyping();
        AttrGridSuggestion* p = popup();
        ASSERT_NE(p, nullptr);
        QLineEdit* editor = view.ActiveCell();
        ASSERT_NE(editor, nullptr);
        for (const char* k = c.keys; *k; ++k) {
            if (*k == '^')
                QTest::keyClick(editor, Qt::Key_Home);
            else if (*k == '<')
                QTest::keyClick(editor, Qt::Key_Left);
            else
                QTest::keyClicks(editor, QString(QLatin1Char(*k)));
        }
        QListWidget* list = p->optionList;
        const QList<QListWidgetItem*> found =
            list->findItems(QString::fromLatin1(c.option), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found[0]);
        if (c.click)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
        else
            QTest::keyClick(list, Qt::Key_Return); // the list's own confirming key
        const QString result = QString::fromLatin1(c.result);
        ASSERT_EQ(view.ActiveCell(), editor);
        EXPECT_EQ(editor->text(), result);
        EXPECT_EQ(editor->cursorPosition(), c.caret < 0 ? result.size() : c.caret);
        EXPECT_EQ(action->Value, result);
        view.endEditing();
        EXPECT_TRUE(waitFor([&] { return !grid.SuggestionWnd(); }));
    }
}

// A cell that opens on no word yet, empty or after a blank, offers every entry with none of
// them highlighted: Return commits the cell as it stands, never an entry the user did not choose.
// An entry reached with the arrows (Up from none: the last) is written in by Return, and the
// cell stays open.
TEST_F(PopUpGrid, ACellOpenedOnNoWordHighlightsNoEntry)
{
    const struct
    {
        const char* value;
        int arrows;       // Down presses; Up presses when negative
        const char* text; // the cell's text after Return
        bool committed;
    } cases[] = {
        {"", 0, "", true},
        {"deck 1 ", 0, "deck 1 ", true},
        {"", 1, "play", false},
        {"deck 1 ", 2, "deck 1 pause", false},
        {"deck 1 ", -1, "deck 1 loop", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.value << "\", " << c.arrows << " arrows");
        action->Value = QString::fromLatin1(c.value);
        grid.SetCellText(rowOf(action), 1, action->Value);
        changes.clear();
        startTyping();
        QPointer<AttrGridSuggestion> p = popup();
        ASSERT_NE(p, nullptr);
        QLineEdit* editor = view.ActiveCell();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(options(), (QStringList{"play", "pause", "Pitch", "loop"}));
        EXPECT_EQ(p->optionList->currentRow(), -1);
        for (int i = 0; i < std::abs(c.arrows); ++i)
            QTest::keyClick(editor, c.arrows > 0 ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(editor, Qt::Key_Return);
        if (c.committed) {
            EXPECT_EQ(view.ActiveCell(), nullptr);
            EXPECT_EQ(changes, QStringList{"Parameters.action=" + QString::fromLatin1(c.text)});
        } else {
            ASSERT_EQ(view.ActiveCell(), editor);
            EXPECT_EQ(editor->text(), QString::fromLatin1(c.text));
            EXPECT_TRUE(changes.isEmpty());
            EXPECT_TRUE(!p || !p->isVisible());
            view.endEditing();
        }
        EXPECT_EQ(grid.CellText(rowOf(action), 1), QString::fromLatin1(c.text));
        EXPECT_TRUE(waitFor([&] { return !grid.SuggestionWnd(); }));
    }
}

TEST_F(PopUpGrid, ChoiceModeReturnEscapeAndTheCancelledList)
{
    mode->Value.clear();
    grid.SetCellText(rowOf(mode), 1, QString());
    // Return takes the selected option, moved with the arrows of the list, which has the keyboard.
    chooseWith([this](AttrGridSuggestion& p) {
        EXPECT_TRUE(waitFor([&p] { return QApplication::focusWidget() == p.optionList; }));
        EXPECT_EQ(options(), (QStringList{"play", "pause", "Pitch", "loop"}));
        QTest::keyClick(p.optionList, Qt::Key_Down);
        QTest::keyClick(p.optionList, Qt::Key_X); // swallowed
        QTest::keyClick(p.optionList, Qt::Key_Return);
    });
    EXPECT_EQ(mode->Value, QStringLiteral("pause"));
    EXPECT_EQ(changes, QStringList{"Parameters.mode=pause"});
    EXPECT_EQ(grid.LastValue, QStringLiteral("Parameters.mode="));
    // The current text offers the options that start with it.
    chooseWith([this](AttrGridSuggestion& p) {
        EXPECT_EQ(options(), QStringList{"pause"});
        QTest::keyClick(p.optionList, Qt::Key_Escape);
    });

    // Escape cancels: the List keeps its value instead of being emptied.
    EXPECT_EQ(mode->Value, QStringLiteral("pause"));
    EXPECT_EQ(grid.CellText(rowOf(mode), 1), QStringLiteral("pause"));
    EXPECT_EQ(changes, (QStringList{"Parameters.mode=pause", "Parameters.mode=pause"}));

    // With the mouse below the last row nothing is selected, and Return submits the empty entry;
    // the second Return submits nothing more.
    mode->Value = QStringLiteral("p");
    grid.SetCellText(rowOf(mode), 1, mode->Value);
    chooseWith([](AttrGridSuggestion& p) {
        QListWidget* list = p.optionList;
        const auto moveTo = [list](QPoint at) {
            QMouseEvent move(QEvent::MouseMove, QPointF(at), list->viewport()->mapToGlobal(QPointF(at)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &move);
        };
        moveTo(list->visualItemRect(list->item(1)).center());
        EXPECT_EQ(list->currentRow(), 1);
        moveTo(QPoint(5, list->visualItemRect(list->item(list->count() - 1)).bottom() + 3));
        EXPECT_EQ(list->currentRow(), -1);
        QTest::keyClick(list, Qt::Key_Return);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_TRUE(p.submitted());
    });
    EXPECT_EQ(mode->Value, QString());

    // Backspace and Delete cancel too.
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        mode->Value = QStringLiteral("loop");
        grid.SetCellText(rowOf(mode), 1, mode->Value);
        chooseWith([key](AttrGridSuggestion& p) { QTest::keyClick(p.optionList, key); });
        EXPECT_EQ(mode->Value, QStringLiteral("loop"));
    }
    // So does the list losing the keyboard in choice mode.
    chooseWith([](AttrGridSuggestion& p) {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(p.optionList, &out);
        EXPECT_FALSE(p.isVisible());
        EXPECT_FALSE(p.submitted());
    });
    EXPECT_EQ(mode->Value, QStringLiteral("loop"));
}

// A long list of choices moves as a list does: End and Home go to its ends, the page keys by
// what it shows, and the entry they reach is shown and taken by Return.
TEST_F(PopUpGrid, ALongListMovesByItsEndsAndPages)
{
    QStringList actions;
    for (int i = 0; i < 300; ++i)
        actions << QStringLiteral("action_%1").arg(i, 3, 10, QLatin1Char('0'));
    mode->ValueList = actions;
    const struct
    {
        std::vector<Qt::Key> keys;
        int row; // -1: past the first page, short of the end
    } rows[] = {
        {{Qt::Key_End}, 299},     {{Qt::Key_End, Qt::Key_Home}, 0},    {{Qt::Key_End, Qt::Key_Up}, 298},
        {{Qt::Key_PageDown}, -1}, {{Qt::Key_End, Qt::Key_PageUp}, -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.keys.size()) + " keys");
        mode->Value.clear();
        grid.SetCellText(rowOf(mode), 1, QString());
        int reached = -2;
        bool shown = false;
        chooseWith([&](AttrGridSuggestion& p) {
            QListWidget* list = p.optionList;
            EXPECT_TRUE(waitFor([list] { return QApplication::focusWidget() == list; }));
            QTest::keyClick(list, Qt::Key_Down);
            for (const Qt::Key key : r.keys)
                QTest::keyClick(list, key);
            reached = list->currentRow();
            shown =
                reached >= 0 && list->viewport()->rect().contains(list->visualItemRect(list->item(reached)));
            QTest::keyClick(list, Qt::Key_Return);
        });
        EXPECT_TRUE(shown) << reached;
        if (r.row >= 0) {
            EXPECT_EQ(reached, r.row);
        } else {
            EXPECT_GT(reached, 1);
            EXPECT_LT(reached, 298);
        }
        if (reached >= 0)
            EXPECT_EQ(mode->Value, actions.at(reached));
    }
}

TEST_F(PopUpGrid, OpeningAgainLeavesOneNewerPopUp)
{
    startTyping();
    QPointer<AttrGridSuggestion> first = popup();
    ASSERT_TRUE(first);
    EXPECT_TRUE(view.handleCellClick(rowOf(action), 1, 4, 4, QString()));
    QPointer<AttrGridSuggestion> second = popup();
    ASSERT_TRUE(second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_FALSE(first && first->isVisible());
    EXPECT_TRUE(waitFor([&] { return !first; }));
    EXPECT_TRUE(second->isVisible());
    // Without completion the line edits in place and opens nothing.
    view.endEditing();
    EXPECT_TRUE(waitFor([&] { return !second; }));
    action->AutoComplete = false;
    startTyping();
    EXPECT_EQ(grid.SuggestionWnd(), nullptr);
    EXPECT_FALSE(grid.AutoCompleteMode);
    EXPECT_NE(view.ActiveCell(), nullptr);
}

// At a large system font the entries' rows are as tall as the list's font needs: no entry
// stands over the next.
TEST_F(PopUpGrid, EntriesKeepTheirRowsAtALargeSystemFont)
{
    const QFont saved = QApplication::font();
    QFont large = saved;
    large.setPointSize(20);
    QApplication::setFont(large);
    {
        auto* p = new AttrGridSuggestion(&view);
        QPointer<AttrGridSuggestion> guard(p);
        p->Show(10, 20, view.RowHeight(), &view, {"play", "pause", "Pitch"}, 1, true, 0, true);
        const QFontMetricsF metrics(p->optionList->font());
        ASSERT_EQ(p->optionList->count(), 3);
        for (int i = 0; i < p->optionList->count(); ++i)
            EXPECT_GE(p->optionList->visualItemRect(p->optionList->item(i)).height(), metrics.height()) << i;
        EXPECT_GE(p->height(), 3 * metrics.height());
        delete guard.data();
    }
    QApplication::setFont(saved);
}

TEST_F(PopUpGrid, PopUpStaysInsideTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QStringList entries{"a", "a much longer entry than the others", "mid entry"};
    auto* p = new AttrGridSuggestion(&view);
    QPointer<AttrGridSuggestion> guard(p);
    p->Show(area.right() - 10, area.top() + 20, 18, &view, entries, 1, true, 0, true);
    const QFontMetricsF metrics(p->font());
    const int wide = static_cast<int>(std::ceil(metrics.horizontalAdvance(entries[1]))) + 10;
    EXPECT_EQ(p->width(), std::max(64, wide));
    EXPECT_EQ(p->DefaultLeft, area.right() - 10);
    EXPECT_EQ(p->x() + p->width(), area.left() + area.width() - 2); // 2 pixels inside the right edge
    EXPECT_EQ(p->y(), area.top() + 38);
    EXPECT_EQ(p->height(), 3 * AttrGridSuggestion::RowHeight() + 4);
    EXPECT_EQ(p->ListHeight, p->height());

    // A window lower than the height it may reach grows to it 5 pixels a tick, then stops.
    p->resize(p->width(), 20);
    p->Timer2->start();
    QTest::qWait(15);
    EXPECT_LT(p->height(), p->ListHeight);
    EXPECT_TRUE(waitFor([&] { return !p->Timer2->isActive(); }));
    EXPECT_EQ(p->height(), p->ListHeight);

    // Short entries still make the window 64 wide.
    p->loadSuggestions({"a"}, true);
    EXPECT_EQ(p->width(), 64);

    // Too many rows for the space below: the window ends 2 pixels above the usable bottom and
    // widens by 17 for its scroll bar.
    QStringList many;
    for (int i = 0; i < 200; ++i)
        many << QStringLiteral("entry %1").arg(i);
    p->loadSuggestions(many, true);
    int widest = 64;
    for (const QString& entry : many)
        widest = std::max(widest, static_cast<int>(std::ceil(metrics.horizontalAdvance(entry))) + 10);
    EXPECT_EQ(p->width(), widest + 17);
    EXPECT_EQ(p->y() + p->height(), area.top() + area.height() - 2);
    EXPECT_EQ(p->x() + p->width(), area.left() + area.width() - 2);
    EXPECT_TRUE(waitFor([&] { return p->optionList->verticalScrollBar()->isVisible(); }));
    p->cancel();
    EXPECT_TRUE(waitFor([&] { return !guard; }));
}

// A list opened low on the screen and loaded again as the typing narrows or widens it: each
// time it lies against its cell, below it where it fits whole, else on the side with more room,
// and never leaves the screen.
TEST_F(PopUpGrid, AReloadedListStaysAgainstItsCell)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int rowHeight = 18;
    const auto entries = [](int n) {
        QStringList list;
        for (int i = 0; i < n; ++i)
            list << QStringLiteral("entry %1").arg(i);
        return list;
    };
    const int many = area.height() / AttrGridSuggestion::RowHeight() / 2 + 5;
    for (const int cellTop : {area.top() + 20, area.top() + area.height() / 2, area.bottom() - 60}) {
        auto* p = new AttrGridSuggestion(&view);
        QPointer<AttrGridSuggestion> guard(p);
        p->Show(area.left() + 40, cellTop, rowHeight, &view, entries(many), 1, true, 0, true);
        for (const int n : {many, 2, 1, many, 3, 4 * many}) {
            SCOPED_TRACE(QStringLiteral("cell at %1, %2 entries").arg(cellTop).arg(n).toStdString());
            if (n != many || p->optionList->count() != many)
                p->loadSuggestions(entries(n), true);
            const QRect list = p->geometry();
            EXPECT_TRUE(list.top() == cellTop + rowHeight || list.bottom() + 1 == cellTop)
                << list.top() << ".." << list.bottom();
            EXPECT_TRUE(area.contains(list));
            const int wanted = n * AttrGridSuggestion::RowHeight() + 4;
            const int below = area.top() + area.height() - (cellTop + rowHeight) - 2;
            if (wanted <= below)
                EXPECT_EQ(list.top(), cellTop + rowHeight) << "a list that fits below opens below";
        }
        p->cancel();
        EXPECT_TRUE(waitFor([&] { return !guard; }));
    }
}

TEST(AttrGridSuggestion, GetScreenFindsTheScreenOfAPoint)
{
    const QList<QRect> screens{QRect(0, 0, 1000, 800), QRect(1000, 0, 800, 600), QRect(1000, 600, 800, 600)};
    const struct
    {
        int x, y, screen;
    } cases[] = {
        {10, 10, 0},    {999, 799, 0},   {1000, 0, 1},
        {1500, 700, 2}, {1500, 1300, 2}, // below every screen: the last one whose columns hold x
        {500, 900, 0},  {-50, 10, 0},    // on no column at all: the first screen
        {1799, 599, 1}, {1800, 10, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AttrGridSuggestion::GetScreen(screens, c.x, c.y), c.screen) << c.x << "," << c.y;
}

TEST_F(PopUpGrid, ScreenshotOfThePopUpOverTheGrid)
{
    // With VEXLOR_GRID_POPUP_SCREENSHOT=<file.png> (and a real display, e.g. under Xvfb) the
    // whole screen is saved with the pop-up open under the cell being edited.
    const QByteArray file = qgetenv("VEXLOR_GRID_POPUP_SCREENSHOT");
    view.move(40, 40);
    startTyping();
    AttrGridSuggestion* p = popup();
    ASSERT_NE(p, nullptr);
    // The last word taken back to the blank before it: every entry continues it. (An emptied cell
    // shows no list.)
    QTest::keyClick(view.ActiveCell(), Qt::Key_End);
    QTest::keyClick(view.ActiveCell(), Qt::Key_Backspace);
    ASSERT_EQ(view.ActiveCell()->text(), QStringLiteral("deck 1 "));
    QTest::qWait(100);
    EXPECT_EQ(options(), (QStringList{"play", "pause", "Pitch", "loop"}));
    EXPECT_EQ(p->optionList->currentRow(), -1);
    // Reloaded before the growing timer's first tick, the list keeps its full height.
    EXPECT_EQ(p->height(), 4 * AttrGridSuggestion::RowHeight() + 4);
    EXPECT_GT(p->geometry().top(),
              view.viewport()->mapToGlobal(view.cellRect(rowOf(action), 1).topLeft()).y());
    if (file.isEmpty())
        return;
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    ASSERT_TRUE(screen.save(QString::fromLocal8Bit(file)));
}

} // namespace

// What was typed matches nothing the list holds: the list goes out of sight, and the typing goes
// on in the cell; it never stays open and empty. A word it continues brings it back.
TEST_F(PopUpGrid, AListThatMatchesNothingCloses)
{
    for (const char* typed : {"vo", "playq", "q"}) {
        SCOPED_TRACE(typed);
        startTyping();
        QLineEdit* editor = view.ActiveCell();
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(popup(), nullptr);
        ASSERT_TRUE(popup()->isVisible());
        editor->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
        EXPECT_EQ(editor->text(), QString::fromLatin1(typed));
        EXPECT_TRUE(waitFor([this] { return !popup() || !popup()->isVisible(); }))
            << "the list stays open holding " << options().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(view.ActiveCell(), editor);
        // Typing on goes into the cell; Tab completes nothing.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        EXPECT_EQ(editor->text(), QString::fromLatin1(typed) + QLatin1Char('x'));
        EXPECT_TRUE(!popup() || !popup()->isVisible());
        // The next word the list continues shows it again.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" pa"));
        EXPECT_TRUE(waitFor([this] { return popup() && popup()->isVisible(); }));
        EXPECT_EQ(options(), QStringList{"pause"});
        EXPECT_EQ(QApplication::focusWidget(), editor);
        // Escape closes it, a second one ends the typing.
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_TRUE(waitFor([this] { return !popup() || !popup()->isVisible(); }));
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_TRUE(waitFor([this] { return !view.ActiveCell(); }));
    }
}

namespace {

// The typing grid with a text row under the action row for Tab to move on to; Tab completes
// while the list has entries, as the main window asks.
struct TabGrid : PopUpGrid
{
    AttrGridBox::LinePtr next;

    void SetUp() override
    {
        PopUpGrid::SetUp();
        action->ValueList = QStringList{"cue", "play", "play_n_loop", "pause", "loop"};
        next = addProperty(QStringLiteral("rightclick"), action->Parent, 3);
        const auto at = std::find(grid.Lines.begin(), grid.Lines.end(), action) + 1;
        std::rotate(at, grid.Lines.end() - 1, grid.Lines.end());
        grid.LoadRows(false);
        grid.ShouldTriggerAutocomplete = [](const QString& key, bool hasOptions) {
            return key == QString(QChar(Keys::Tab)) && hasOptions;
        };
    }

    // A key pressed where the keyboard is.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key, modifiers);
    }

    // A click on the action cell holding "cue", its text selected with Ctrl+A and typed over.
    void typeOverCue(const char* typed)
    {
        action->Value = QStringLiteral("cue");
        grid.SetCellText(rowOf(action), 1, action->Value);
        startTyping();
        ASSERT_NE(view.ActiveCell(), nullptr);
        ASSERT_EQ(QApplication::focusWidget(), view.ActiveCell());
        press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
    }
};

// Tab takes the highlighted entry, and the typing goes on while the list offers more than what
// the cell then holds. A list left offering only that goes out of sight, as one with nothing to
// offer does, so the next Tab moves on to the row below as Tab does then.
TEST_F(TabGrid, TabLeavesTheCellOnceTheListOffersOnlyWhatItHolds)
{
    const struct
    {
        const char* typed;
        int downs; // arrow presses before the Tabs
        int tabs;
        const char* text; // the action cell's text after them
        bool listShown;
        bool stillTyping; // the keyboard is still in the action cell; else in the row below's
    } cases[] = {
        {"pl", 1, 1, "play_n_loop", false, true},
        {"pl", 1, 2, "play_n_loop", false, false},
        {"deck 1 pa", 0, 2, "deck 1 pause", false, false},
        // The list's own spelling is something else to offer.
        {"PAUSE", 0, 1, "pause", false, true},
        {"PAUSE", 0, 2, "pause", false, false},
        // Typed out whole, the entry is not offered either.
        {"play_n_loop", 0, 1, "play_n_loop", false, false},
        // A word the list does not continue: Tab moves on.
        {"zz", 0, 1, "zz", false, false},
        // The completed word begins another entry too: the list stays and Tab completes again.
        {"pl", 0, 1, "play", true, true},
        {"pl", 0, 2, "play", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << ", " << c.downs << " Down, " << c.tabs << " Tab");
        ASSERT_NO_FATAL_FAILURE(typeOverCue(c.typed));
        changes.clear();
        for (int i = 0; i < c.downs; ++i)
            press(Qt::Key_Down);
        for (int i = 0; i < c.tabs; ++i)
            press(Qt::Key_Tab);
        EXPECT_EQ(popup() && popup()->isVisible(), c.listShown)
            << options().join(QLatin1Char('|')).toStdString();
        ASSERT_NE(view.ActiveCell(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), view.ActiveCell());
        if (c.stillTyping) {
            EXPECT_EQ(view.EditRow(), rowOf(action));
            EXPECT_EQ(view.ActiveCell()->text(), QString::fromLatin1(c.text));
            EXPECT_TRUE(changes.isEmpty());
        } else {
            EXPECT_EQ(view.EditRow(), rowOf(next));
            EXPECT_EQ(grid.CellText(rowOf(action), 1), QString::fromLatin1(c.text));
            EXPECT_EQ(changes, QStringList{"Parameters.action=" + QString::fromLatin1(c.text)});
        }
        view.endEditing();
    }

    // The typing goes on as before: a letter taken back brings the list back, and Return takes
    // its entry.
    ASSERT_NO_FATAL_FAILURE(typeOverCue("pl"));
    press(Qt::Key_Down);
    press(Qt::Key_Tab);
    ASSERT_FALSE(popup() && popup()->isVisible());
    changes.clear();
    press(Qt::Key_Backspace);
    EXPECT_TRUE(popup() && popup()->isVisible());
    EXPECT_EQ(options(), QStringList{"play_n_loop"});
    // Return writes it in and the typing goes on; the next Return commits the cell.
    press(Qt::Key_Return);
    ASSERT_NE(view.ActiveCell(), nullptr);
    EXPECT_EQ(view.ActiveCell()->text(), QStringLiteral("play_n_loop"));
    EXPECT_TRUE(changes.isEmpty());
    press(Qt::Key_Return);
    EXPECT_EQ(view.ActiveCell(), nullptr);
    EXPECT_EQ(changes, QStringList{"Parameters.action=play_n_loop"});
}

} // namespace
