/*
 * Tests the suggestion pop-up over a plain text editor that owns it: what accepting an option does
 * to the text and caret, where keys and clicks on the list end up, and how the window fits its
 * rows and the screen. The fixture's open() sets the text and caret, then shows a new pop-up. A
 * closed pop-up is destroyed later, from the event loop, so the tests hold it in a QPointer and
 * wait for that to become null before they go on with the same owner.
 */
#include "tools/AutoCompleteSuggestion.h"
#include "support/ScriptedHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <cmath>

namespace {

class AutoCompleteSuggestionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner.resize(300, 100);
        owner.show();
    }

    // A pop-up shown for the owner with the text, the caret at the given place.
    AutoCompleteSuggestion* open(const QString& text, int caret, const QStringList& options)
    {
        owner.setPlainText(text);
        QTextCursor cursor = owner.textCursor();
        // A negative caret stands for the end of the text: -1 with "deck 1 pl" gives position 9.
        cursor.setPosition(caret < 0 ? int(text.size()) : caret);
        owner.setTextCursor(cursor);
        auto* popup = new AutoCompleteSuggestion(&owner);
        popup->Show(10, 10, &owner, options, true, 0);
        return popup;
    }

    static void waitClosed(QPointer<AutoCompleteSuggestion>& popup)
    {
        // The macro runs the event loop while it waits, which lets the pop-up be destroyed. The
        // pointer comes in by reference, so the caller's own QPointer is the one watched.
        QTRY_VERIFY_WITH_TIMEOUT(popup.isNull(), 30000);
    }

    QPlainTextEdit owner;
};

TEST_F(AutoCompleteSuggestionTest, AcceptingReplacesOnlyTheLastWordOfTheWholeText)
{
    // The word replaced is the last of the whole text, wherever the caret is: "deck 1 pl" with the
    // caret at 4 still becomes "deck 1 play", and the caret goes to the end, 11. Where the last
    // word is the option already, in whatever case, text and caret stay as they were. After a
    // trailing space the option is added as a new word.
    const struct
    {
        const char* text;
        int caret;
        const char* result;
        int caretAfter;
    } cases[] = {
        {"deck 1 pl", -1, "deck 1 play", 11}, {"deck 1 play", 3, "deck 1 play", 3},
        {"deck 1 Play", 2, "deck 1 Play", 2}, {"deck 1 ", -1, "deck 1 play", 11},
        {"deck 1 pl", 4, "deck 1 play", 11},
    };
    for (const auto& c : cases) {
        QPointer<AutoCompleteSuggestion> popup = open(QString::fromLatin1(c.text), c.caret, {"play"});
        // With an empty argument Submit takes the option selected in the list, here the only one.
        popup->Submit(QString());
        EXPECT_EQ(popup->option(), QStringLiteral("play")) << c.text;
        EXPECT_EQ(owner.toPlainText(), QString::fromLatin1(c.result)) << c.text;
        EXPECT_EQ(owner.textCursor().position(), c.caretAfter) << c.text;
        EXPECT_FALSE(owner.textCursor().hasSelection()) << c.text;
        // The pop-up is still used after Submit, so it must hide at once but be destroyed only
        // later, when waitClosed() runs the event loop.
        EXPECT_FALSE(popup->isVisible());
        waitClosed(popup);
    }
}

TEST_F(AutoCompleteSuggestionTest, KeysAcceptCancelOrGoOnIntoTheOwner)
{
    // Backspace and Delete edit the owner at once, as with no list (the caret stands before the
    // last letter for Delete); the list stays for its owner to reload or close.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int caret;
        const char* result;
        bool stays;
    } cases[] = {
        {Qt::Key_Return, {}, -1, "deck 1 play", false},
        {Qt::Key_Enter, {}, -1, "deck 1 play", false},
        {Qt::Key_Tab, {}, -1, "deck 1 play", false},
        {Qt::Key_Escape, {}, -1, "deck 1 pl", false},
        {Qt::Key_Backspace, {}, -1, "deck 1 p", true},
        {Qt::Key_Backspace, Qt::ShiftModifier, -1, "deck 1 p", true},
        {Qt::Key_Backspace, Qt::ControlModifier, -1, "deck 1 ", true},
        {Qt::Key_Delete, {}, 8, "deck 1 p", true},
        {Qt::Key_Delete, {}, -1, "deck 1 pl", true},
    };
    for (const auto& c : cases) {
        QPointer<AutoCompleteSuggestion> popup =
            open(QStringLiteral("deck 1 pl"), c.caret, {"play", "play_pause"});
        // The first row is selected on opening, which is why the accepting keys below give "play"
        // and not "play_pause".
        ASSERT_EQ(popup->optionList()->currentRow(), 0);
        QTest::keyClick(popup->optionList(), c.key, c.modifiers);
        EXPECT_EQ(owner.toPlainText(), QString::fromLatin1(c.result)) << int(c.key);
        EXPECT_EQ(popup->isVisible(), c.stays) << int(c.key);
        // The editing keys leave the pop-up open, so it is closed here. A pop-up that a key has
        // closed may not be destroyed yet, in which case cancel() has to bear being called on it.
        if (popup)
            popup->cancel();
        waitClosed(popup);
    }

    // Down moves the selection; a letter, and a space alike, is typed into the owner and the
    // pop-up stays.
    QPointer<AutoCompleteSuggestion> popup = open(QStringLiteral("deck 1 pl"), -1, {"play", "play_pause"});
    QTest::keyClick(popup->optionList(), Qt::Key_Down);
    EXPECT_EQ(popup->optionList()->currentRow(), 1);
    QTest::keyClick(popup->optionList(), Qt::Key_Space);
    EXPECT_EQ(owner.toPlainText(), QStringLiteral("deck 1 pl "));
    EXPECT_TRUE(popup->isVisible());
    popup->cancel();
    waitClosed(popup);
    popup = open(QStringLiteral("deck 1 pl"), -1, {"play", "play_pause"});
    QTest::keyClick(popup->optionList(), Qt::Key_Down);
    QTest::keyClick(popup->optionList(), Qt::Key_A);
    EXPECT_EQ(owner.toPlainText(), QStringLiteral("deck 1 pla"));
    EXPECT_TRUE(popup->isVisible());
    // Typing the letter left the second row selected, and the last word has grown to "pla", so
    // Submit replaces those three letters by "play_pause".
    popup->Submit(QString());
    EXPECT_EQ(owner.toPlainText(), QStringLiteral("deck 1 play_pause"));
    // A second acceptance does nothing.
    popup->Submit(QStringLiteral("stop"));
    EXPECT_EQ(owner.toPlainText(), QStringLiteral("deck 1 play_pause"));
    waitClosed(popup);
}

TEST_F(AutoCompleteSuggestionTest, SizesToItsOptionsAndKeepsInsideTheScreen)
{
    QPointer<AutoCompleteSuggestion> popup = open(QStringLiteral("x"), -1, {});
    EXPECT_EQ(popup->optionList()->count(), 0);
    EXPECT_EQ(popup->optionList()->currentRow(), -1);
    // The 4 is what the window adds around its rows: none gives 4, three give 3 * RowHeight() + 4.
    EXPECT_EQ(popup->height(), 4);
    popup->loadSuggestions({"a", "b", "c"}, true);
    EXPECT_EQ(popup->height(), 3 * popup->RowHeight() + 4);
    EXPECT_EQ(popup->width(), 64);
    popup->cancel();
    waitClosed(popup);

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    auto* edge = new AutoCompleteSuggestion(&owner);
    popup = edge;
    QStringList many;
    for (int i = 0; i < 200; ++i)
        many << QStringLiteral("option %1").arg(i);
    // Only the last 101 pixels of the screen lie below this top, as QRect::bottom() is top +
    // height - 1. The 200 rows do not fit, so the height is cut to 99, which ends 2 pixels above
    // the lower edge; likewise the window is moved left to end 2 pixels before the right edge.
    const int top = area.bottom() - 100;
    edge->Show(area.right() - 5, top, &owner, many, true, 0);
    EXPECT_EQ(edge->height(), area.top() + area.height() - top - 2);
    EXPECT_EQ(edge->x() + edge->width(), area.left() + area.width() - 2);
    EXPECT_EQ(AutoCompleteSuggestion::GetScreen(area.left() + 1, area.top() + 1), 0);
    edge->cancel();
    waitClosed(popup);
}

// Typed on at once: the options the typing left replace the first ones before the window has
// grown, and the window grows only to the rows it now holds.
TEST_F(AutoCompleteSuggestionTest, ALoadBeforeTheWindowHasGrownSetsTheHeightItGrowsTo)
{
    QStringList many;
    for (int i = 0; i < 200; ++i)
        many << QStringLiteral("option %1").arg(i);
    QPointer<AutoCompleteSuggestion> popup = open(QStringLiteral("o"), -1, many);
    // No event loop runs between the two loads, so the growth begun for 200 rows has not finished.
    // Once Timer2 stops, the height must be that of the 3 rows now held.
    popup->loadSuggestions({"beat_juggle", "beat_tap", "beatlock"}, true);
    QTRY_VERIFY_WITH_TIMEOUT(!popup->Timer2().isActive(), 30000);
    EXPECT_EQ(popup->height(), 3 * popup->RowHeight() + 4);
    popup->cancel();
    waitClosed(popup);
}

TEST_F(AutoCompleteSuggestionTest, AClickAcceptsTheRowAndAMoveBelowTheRowsSelectsNone)
{
    QPointer<AutoCompleteSuggestion> popup = open(QStringLiteral("go pl"), -1, {"play", "pause"});
    // Two rows end well above y = 200, so this point is on no row and the selection is emptied
    // instead of staying on the last one.
    popup->optionList_MouseMove(QPoint(5, 200));
    EXPECT_TRUE(popup->optionList()->selectedItems().isEmpty());
    // RowHeight() + 3 lies in the second row, which has index 1.
    popup->optionList_MouseMove(QPoint(5, popup->RowHeight() + 3));
    EXPECT_EQ(popup->optionList()->currentRow(), 1);
    // The last word "pl" is replaced even though "pause" does not begin with it.
    popup->optionList_CellClick(1);
    EXPECT_EQ(owner.toPlainText(), QStringLiteral("go pause"));
    waitClosed(popup);
}

} // namespace

// At every system font size a user picks, each option's row is at least as tall as a line of
// the list's font, so that no two options are drawn over each other.
TEST_F(AutoCompleteSuggestionTest, RowsHoldALineOfTheFontAtEverySize)
{
    const QFont saved = QApplication::font();
    for (const int points : {8, 12, 16, 20}) {
        QFont sized = saved;
        sized.setPointSize(points);
        // The font is changed before open() creates the pop-up, so the list is built with the size
        // under test.
        QApplication::setFont(sized);
        QPointer<AutoCompleteSuggestion> popup = open(QStringLiteral("x"), -1, {"play", "pause", "stop"});
        QListWidget& list = *popup->optionList();
        const QFontMetricsF metrics(list.font());
        for (int i = 0; i < list.count(); ++i)
            EXPECT_GE(list.visualItemRect(list.item(i)).height(), metrics.height())
                << points << " points, row " << i;
        // Rows are whole pixels high while the font's height may have a fraction, so each of the
        // three lines is rounded up before the 4 is added.
        EXPECT_GE(popup->height(), 3 * std::ceil(metrics.height()) + 4) << points << " points";
        popup->cancel();
        waitClosed(popup);
    }
    // The application font is shared by the whole test program, so later tests need the old one
    // back. The loop uses EXPECT and not ASSERT, so a failed check there still gets here.
    QApplication::setFont(saved);
}
