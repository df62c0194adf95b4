#include "HighlightCheck.h"
#include "NestedGroups.h"
#include "QtFieldBeside.h"
#include "ShownEditorTest.h"
#include "editor/CharSelection.h"
#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "editor/HighlightDefinition.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "platform/Host.h"
#include "platform/Keys.h"
#include "platform/TextFile.h"
#include "platform/Ticks.h"
#include "support/ChangedSpan.h"
#include "support/LinesShown.h"
#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// An editor shown at a fixed size with the scripted host and a clock the test moves.
class InputTest : public ShownEditorTest
{
protected:
    void TearDown() override
    {
        CodeEditField::DragRunner = {};
        ShownEditorTest::TearDown();
    }

    void placeCaret(int offset) { editor->changeSelection(offset, 0, false); }
    void type(const QString& text)
    {
        for (QChar c : text) {
            wait(1);
            QTest::keyClicks(editor.get(), QString(c));
        }
    }

    // A point on the left half of the character at an offset, halfway down its row.
    QPoint pointAt(int offset)
    {
        int x = 0;
        int y = 0;
        editor->XYAtCharPos(offset, x, y);
        return QPoint(x + 1, y - editor->TextHeight() / 2);
    }
    void click(const QPoint& p, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseClick(editor.get(), Qt::LeftButton, mods, p);
    }
    void drag(const QPoint& p)
    {
        QMouseEvent move(QEvent::MouseMove, p, editor->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(editor.get(), &move);
    }
    QString selected() { return editor->SelText(); }
    // A key that types text, as the platform delivers it: one event with the whole text (a
    // character beyond the Basic Multilingual Plane is a surrogate pair in one event).
    void typeKey(const QString& text)
    {
        wait(1);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(editor.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(editor.get(), &release);
    }
    // A mouse event of the left button at a point.
    void mouse(QEvent::Type type, const QPoint& p)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, p, editor->mapToGlobal(p), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(editor.get(), &event);
    }
};

QString numberedLines(int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        text += QStringLiteral("line %1").arg(i, 3, 10, QLatin1Char('0'));
        if (i + 1 < count)
            text += QLatin1Char('\n');
    }
    return text;
}

} // namespace

// ---- Typing and undo groups.

TEST_F(InputTest, KeystrokesWithinThreeSecondsAreOneUndoStep)
{
    setText(QString());
    type(QStringLiteral("a"));
    wait(60);
    type(QStringLiteral("b"));
    wait(60);
    type(QStringLiteral("c"));
    EXPECT_EQ(editor->Text(), QStringLiteral("abc"));
    editor->Undo();
    EXPECT_EQ(editor->Text(), QString());
}

// The clock reads 0 in its first tick, when the first keys of a session start it.
TEST_F(InputTest, KeystrokesInTheClocksFirstTickAreOneUndoStep)
{
    setText(QString());
    setTicks(0);
    QTest::keyClicks(editor.get(), QStringLiteral("abc"));
    EXPECT_EQ(editor->Text(), QStringLiteral("abc"));
    editor->Undo();
    EXPECT_EQ(editor->Text(), QString());
}

TEST_F(InputTest, AGroupClosesThreeSecondsAfterItsFirstKeyEvenWhileTypingGoesOn)
{
    setText(QString());
    type(QStringLiteral("a"));
    wait(100);
    type(QStringLiteral("b"));
    wait(100); // 200 ticks after the first key
    type(QStringLiteral("c"));
    editor->Undo();
    EXPECT_EQ(editor->Text(), QStringLiteral("ab"));
    editor->Undo();
    EXPECT_EQ(editor->Text(), QString());
}

TEST_F(InputTest, TypingDeletingAndTypingAgainAreThreeUndoSteps)
{
    setText(QString());
    type(QStringLiteral("ab"));
    key(Qt::Key_Backspace);
    type(QStringLiteral("c"));
    EXPECT_EQ(editor->Text(), QStringLiteral("ac"));
    editor->Undo();
    EXPECT_EQ(editor->Text(), QStringLiteral("a"));
    editor->Undo();
    EXPECT_EQ(editor->Text(), QStringLiteral("ab"));
    editor->Undo();
    EXPECT_EQ(editor->Text(), QString());
}

TEST_F(InputTest, ArrowKeysCloseTheGroupAndPageKeysDoNot)
{
    setText(QString());
    type(QStringLiteral("a"));
    // The page key of the key model itself (this platform's Page Down moves the caret).
    wait(1);
    editor->Event_KeyDown(QString(QChar(Keys::PageDown)));
    type(QStringLiteral("b"));
    key(Qt::Key_Left);
    type(QStringLiteral("c"));
    EXPECT_EQ(editor->Text(), QStringLiteral("acb"));
    editor->Undo();
    EXPECT_EQ(editor->Text(), QStringLiteral("ab"));
    editor->Undo();
    EXPECT_EQ(editor->Text(), QString());
}

TEST_F(InputTest, OpeningBracketsCloseThemselvesAndAnglesAndQuotesDoNot)
{
    editor->AutoCloseBrackets = true;
    const struct
    {
        QString key;
        QString text;
        int caret;
    } cases[] = {
        {QStringLiteral("("), QStringLiteral("()"), 1},  {QStringLiteral("["), QStringLiteral("[]"), 1},
        {QStringLiteral("{"), QStringLiteral("{}"), 1},  {QStringLiteral("<"), QStringLiteral("<"), 1},
        {QStringLiteral("\""), QStringLiteral("\""), 1},
    };
    for (const auto& c : cases) {
        setText(QString());
        type(c.key);
        EXPECT_EQ(editor->Text(), c.text) << c.key.toStdString();
        EXPECT_EQ(editor->CaretPos(), c.caret) << c.key.toStdString();
    }
    editor->Undo();

    setText(QStringLiteral("x abc y"));
    editor->changeSelection(2, 3, false);
    type(QStringLiteral("("));
    EXPECT_EQ(editor->Text(), QStringLiteral("x ( y")) << "a selection is replaced by the bracket alone";
    EXPECT_EQ(editor->CaretPos(), 3);
}

TEST_F(InputTest, EscapeFunctionKeysAndCommandLettersAreLeftToTheFramework)
{
    setText(QStringLiteral("abc"));
    placeCaret(1);
    type(QStringLiteral("x"));
    const int group = editor->CurrentUndoEventID();
    ASSERT_NE(group, 0);
    EXPECT_FALSE(editor->HandleKeyDown(QString(QChar(Keys::Escape))));
    EXPECT_FALSE(editor->HandleKeyDown(QString(QChar(Keys::FunctionKey))));
    key(Qt::Key_Escape);
    key(Qt::Key_F1);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(editor->Text(), QStringLiteral("axbc"));
    EXPECT_EQ(editor->CaretPos(), 2);
    EXPECT_EQ(editor->CurrentUndoEventID(), group);
}

TEST_F(InputTest, CommandBackspaceIsADeletionAndCommandLeftACaretCommand)
{
    setText(QStringLiteral("one two"));
    placeCaret(5);
    key(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(editor->Text(), QStringLiteral("one wo"));
    key(Qt::Key_Home);
    EXPECT_EQ(editor->CaretPos(), 0);
}

// ---- Deletion.

TEST_F(InputTest, OptionBackspaceAndOptionDeleteRemoveWords)
{
    const struct
    {
        int caret;
        Qt::Key key;
        QString result;
        int caretAfter;
    } cases[] = {
        {10, Qt::Key_Backspace, QStringLiteral("alpha "), 6},
        {6, Qt::Key_Backspace, QStringLiteral("beta"), 0},
        {5, Qt::Key_Delete, QStringLiteral("alpha"), 5},
        {10, Qt::Key_Delete, QStringLiteral("alpha beta"), 10},
    };
    for (const auto& c : cases) {
        setText(QStringLiteral("alpha beta"));
        placeCaret(c.caret);
        key(c.key, Qt::AltModifier);
        EXPECT_EQ(editor->Text(), c.result) << c.caret;
        EXPECT_EQ(editor->CaretPos(), c.caretAfter) << c.caret;
    }
}

TEST_F(InputTest, BackspaceAtTheStartAndDeleteAtTheEndChangeNothing)
{
    setText(QStringLiteral("ab"));
    key(Qt::Key_Backspace);
    placeCaret(2);
    key(Qt::Key_Delete);
    EXPECT_EQ(editor->Text(), QStringLiteral("ab"));
    EXPECT_FALSE(editor->CanUndo());
    EXPECT_EQ(host.beeps, 0);
}

TEST_F(InputTest, ALineBreakOfTwoCharactersIsDeletedWhole)
{
    setText(QStringLiteral("a\r\nb"));
    placeCaret(3);
    key(Qt::Key_Backspace);
    EXPECT_EQ(editor->Text(), QStringLiteral("ab"));
    setText(QStringLiteral("a\r\nb"));
    placeCaret(1);
    key(Qt::Key_Delete);
    EXPECT_EQ(editor->Text(), QStringLiteral("ab"));
}

// ---- Caret motion.

TEST_F(InputTest, ShiftArrowsMoveTheEndAwayFromTheCaret)
{
    setText(QStringLiteral("0123456789abcdefghij"));
    placeCaret(10);
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(editor->SelStart(), 10);
    EXPECT_EQ(editor->SelLength(), 3);
    EXPECT_EQ(editor->CaretPos(), 10);
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(editor->SelStart(), 10);
    EXPECT_EQ(editor->SelLength(), 2);

    placeCaret(10);
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(editor->SelStart(), 9);
    EXPECT_EQ(editor->SelLength(), 1);
    EXPECT_EQ(editor->CaretPos(), 10);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(editor->SelStart(), 10);
    EXPECT_EQ(editor->SelLength(), 0);
}

TEST_F(InputTest, ArrowsWithoutShiftCollapseASelection)
{
    // Left and Right stop at the selection's ends; Up and Down go on a line from them.
    setText(QStringLiteral("abcd\nabcd\nabcd"));
    const struct
    {
        Qt::Key key;
        int caret;
    } cases[] = {{Qt::Key_Left, 6}, {Qt::Key_Right, 8}, {Qt::Key_Up, 1}, {Qt::Key_Down, 13}};
    for (const auto& c : cases) {
        editor->changeSelection(6, 2, false);
        key(c.key);
        EXPECT_EQ(editor->SelLength(), 0);
        EXPECT_EQ(editor->CaretPos(), c.caret) << c.key;
    }
}

TEST_F(InputTest, WordAndLineMotions)
{
    setText(QStringLiteral("width 120\r\nnext line"));
    const struct
    {
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int to;
    } cases[] = {
        {9, Qt::Key_Left, Qt::AltModifier, 6},      // to the start of the number
        {0, Qt::Key_Right, Qt::AltModifier, 5},     // just after the word
        {6, Qt::Key_Left, Qt::AltModifier, 0},      // over the space to the word's start
        {9, Qt::Key_Left, Qt::ControlModifier, 6},  // Ctrl moves by words as Alt does
        {0, Qt::Key_Right, Qt::ControlModifier, 5}, //
        {3, Qt::Key_Home, Qt::NoModifier, 0},       // line start
        {3, Qt::Key_End, Qt::NoModifier, 9},        // line end before a two-character delimiter
        {14, Qt::Key_Home, Qt::NoModifier, 11},     // the second line's start
        {14, Qt::Key_Home, Qt::ControlModifier, 0}, // the text's start
        {3, Qt::Key_End, Qt::ControlModifier, 20},  // the text's end
        {3, Qt::Key_Up, Qt::NoModifier, 0},         // first line: the start of the text
        {13, Qt::Key_Down, Qt::NoModifier, 20},     // last line: the end of the text
    };
    for (const auto& c : cases) {
        placeCaret(c.from);
        editor->updateDesiredColumn(-1);
        key(c.key, c.mods);
        EXPECT_EQ(editor->CaretPos(), c.to) << c.from << " key " << c.key;
    }
}

// A run of blanks is one word stop, as in the platform's own editors: an indentation is passed
// in one move, and stops there even before a word; elsewhere a word after blanks goes with
// them, as it does after a single blank.
TEST_F(InputTest, ARunOfBlanksIsOneWordStop)
{
    setText(QStringLiteral("            <button x=\"1\"/>\n    a  b\t\tc"));
    const struct
    {
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int selStart, selLength;
    } cases[] = {
        {0, Qt::Key_Right, Qt::ControlModifier, 12, 0}, // over the indentation to the tag
        {12, Qt::Key_Left, Qt::ControlModifier, 0, 0},  // back to the line's start
        {0, Qt::Key_Right, Qt::AltModifier, 12, 0},     // Alt moves as Ctrl does
        {0, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, 0, 12},
        {12, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, 0, 12},
        {28, Qt::Key_Right, Qt::ControlModifier, 32, 0}, // an indentation before a word
        {32, Qt::Key_Right, Qt::ControlModifier, 33, 0}, // then the word
        {33, Qt::Key_Right, Qt::ControlModifier, 36, 0}, // two blanks pass as one, with a word
        {36, Qt::Key_Right, Qt::ControlModifier, 39, 0}, // tabs too
        {39, Qt::Key_Left, Qt::ControlModifier, 38, 0},  // the word's start, as before
        {38, Qt::Key_Left, Qt::ControlModifier, 35, 0},  // the tabs and the word before them
        {32, Qt::Key_Left, Qt::ControlModifier, 28, 0},  // a line's blanks stop at its start
        {27, Qt::Key_Right, Qt::ControlModifier, 28, 0}, // the line end is still a stop
    };
    for (const auto& c : cases) {
        placeCaret(c.from);
        key(c.key, c.mods);
        EXPECT_EQ(editor->SelStart(), c.selStart) << c.from << " key " << c.key;
        EXPECT_EQ(editor->SelLength(), c.selLength) << c.from << " key " << c.key;
    }
}

TEST_F(InputTest, ShiftCommandRightFromAnEarlierLineEndsThatLinesText)
{
    setText(QStringLiteral("first\nsecond"));
    placeCaret(9);
    editor->changeSelection(2, 7, false); // caret at the right end
    key(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(editor->SelStart(), 5);
    EXPECT_EQ(editor->SelLength(), 4);
    EXPECT_EQ(editor->CaretPos(), 9);
}

TEST_F(InputTest, VerticalMotionKeepsTheRememberedColumnAcrossShortLines)
{
    setText(QStringLiteral("long line here\nab\nlong line here"));
    placeCaret(10);
    editor->updateDesiredColumn(-1);
    key(Qt::Key_Down);
    EXPECT_EQ(editor->CaretPos(), 17) << "the end of the short line";
    key(Qt::Key_Down);
    EXPECT_EQ(editor->CaretPos(), 28);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(editor->CaretPos(), 10);
}

TEST_F(InputTest, CommandUpAndDownReachTheEndsOfTheTextWithTheCaretOffScreen)
{
    setText(numberedLines(500));
    const int length = editor->TextLength();
    // Caret far below the view.
    placeCaret(editor->lines()->getLine(300)->Offset() + 2);
    editor->setScrollPosition(0);
    key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(editor->CaretPos(), 0);
    EXPECT_EQ(editor->ScrollPosition(), 0);
    // Caret far above the view.
    placeCaret(editor->lines()->getLine(10)->Offset() + 2);
    editor->setScrollPosition(400);
    key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(editor->CaretPos(), length);
    EXPECT_GT(editor->ScrollPosition(), 400);
}

// The key model's own page, home and end keys scroll the view and leave the caret; this
// platform's keys of those names reach the editor as caret motions (below).
TEST_F(InputTest, PageKeysScrollWithoutMovingTheCaret)
{
    setText(numberedLines(100));
    placeCaret(3);
    const int page = editor->MaxVisibleLines();
    const auto modelKey = [this](char16_t k) { editor->Event_KeyDown(QString(QChar(k))); };
    modelKey(Keys::PageDown);
    EXPECT_EQ(editor->ScrollPosition(), page);
    EXPECT_EQ(editor->CaretPos(), 3);
    modelKey(Keys::End);
    EXPECT_EQ(editor->ScrollPosition(), 100 - page) << "the last full page";
    modelKey(Keys::PageUp);
    EXPECT_EQ(editor->ScrollPosition(), 100 - 2 * page);
    modelKey(Keys::Home);
    EXPECT_EQ(editor->ScrollPosition(), 0);
    EXPECT_EQ(editor->CaretPos(), 3);
}

// This platform's editing keys: Home and End to the line's ends, Ctrl with them to the text's
// ends, Ctrl with the arrows by words, the page keys move the caret by a page; Shift extends.
TEST_F(InputTest, PlatformEditingKeysMoveTheCaretAndShiftExtends)
{
    setText(numberedLines(100));
    const int page = editor->MaxVisibleLines();
    const int length = editor->TextLength();
    const int line5 = editor->lines()->getLine(5)->Offset();
    const int line5End = line5 + editor->lines()->getLine(5)->Length() - 1;
    const int line6 = editor->lines()->getLine(6)->Offset();
    const struct
    {
        const char* what;
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int selStart, selLength;
    } cases[] = {
        {"End", line5 + 2, Qt::Key_End, Qt::NoModifier, line5End, 0},
        {"Home", line5 + 2, Qt::Key_Home, Qt::NoModifier, line5, 0},
        {"Shift+End", line5 + 2, Qt::Key_End, Qt::ShiftModifier, line5 + 2, line5End - line5 - 2},
        {"Shift+Home", line5 + 2, Qt::Key_Home, Qt::ShiftModifier, line5, 2},
        {"Ctrl+Home", line5 + 2, Qt::Key_Home, Qt::ControlModifier, 0, 0},
        {"Ctrl+End", line5 + 2, Qt::Key_End, Qt::ControlModifier, length, 0},
        {"Ctrl+Shift+End", line5 + 2, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, line5 + 2,
         length - line5 - 2},
        {"Ctrl+Right", line6, Qt::Key_Right, Qt::ControlModifier, line6 + 4, 0},
        {"Ctrl+Shift+Left", line6 + 4, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, line6, 4},
        {"Page Down", 0, Qt::Key_PageDown, Qt::NoModifier, editor->lines()->getLine(page - 1)->Offset(), 0},
        {"Page Up", editor->lines()->getLine(page)->Offset(), Qt::Key_PageUp, Qt::NoModifier,
         editor->lines()->getLine(1)->Offset(), 0},
        {"Shift+Page Down", 0, Qt::Key_PageDown, Qt::ShiftModifier, 0,
         editor->lines()->getLine(page - 1)->Offset()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        editor->setScrollPosition(0);
        placeCaret(c.from);
        editor->updateDesiredColumn(-1);
        key(c.key, c.mods);
        EXPECT_EQ(editor->SelStart(), c.selStart);
        EXPECT_EQ(editor->SelLength(), c.selLength);
    }
    // Typing after End goes at the line's end.
    placeCaret(line5);
    key(Qt::Key_End);
    type(QStringLiteral("!"));
    EXPECT_EQ(editor->Text().mid(line5, 10), QStringLiteral("line 005!\n"));
}

// Home and End reach the line's ends with a selection too, and Shift with them extends from the
// selection's fixed end, as in Qt's own text fields.
TEST_F(InputTest, HomeAndEndWithASelectionReachTheLinesEnds)
{
    setText(QStringLiteral("first line\n  <button name=\"play\" action=\"play_pause\"/>\nlast"));
    const int line = 11;
    const int lineEnd = line + 43;
    // End, Shift+Left five times, Home: the line's start, nothing selected.
    placeCaret(line + 3);
    key(Qt::Key_End);
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(editor->SelLength(), 5);
    key(Qt::Key_Home);
    EXPECT_EQ(editor->SelStart(), line);
    EXPECT_EQ(editor->SelLength(), 0);
    // A word Find selected: Home goes to the line's start, and Shift+End then takes the line.
    const int word = editor->Find(QStringLiteral("action"), false, false, false, 0);
    ASSERT_EQ(word, line + 22);
    key(Qt::Key_Home);
    EXPECT_EQ(editor->SelStart(), line);
    EXPECT_EQ(editor->SelLength(), 0);
    key(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(editor->SelStart(), line);
    EXPECT_EQ(editor->SelLength(), lineEnd - line);
    // End with a word selected: the line's end.
    editor->Find(QStringLiteral("action"), false, false, false, 0);
    key(Qt::Key_End);
    EXPECT_EQ(editor->SelStart(), lineEnd);
    EXPECT_EQ(editor->SelLength(), 0);
    // Shift+Home with a word selected: from the word's start (the fixed end) to the line's start.
    editor->Find(QStringLiteral("action"), false, false, false, 0);
    key(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(editor->SelStart(), line);
    EXPECT_EQ(editor->SelLength(), word - line);
}

// Up and Down land on whole characters: never between the halves of a surrogate pair nor inside
// an emoji sequence, so typing there keeps the character whole.
TEST_F(InputTest, UpAndDownNeverLandInsideACharacter)
{
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString above = QStringLiteral("<panel name=\"a plain line above it, longer\"/>");
    const QString middle = QStringLiteral("  <textzone text=\"aQ") + family + QStringLiteral("Rb\"/>");
    const QString below = QStringLiteral("  <panel name=\"a plain line below it, longer\"/>");
    const QString text = above + QLatin1Char('\n') + middle + QLatin1Char('\n') + below;
    const int middleStart = static_cast<int>(above.size()) + 1;
    const int familyStart = middleStart + static_cast<int>(middle.indexOf(family));
    const int familyEnd = familyStart + static_cast<int>(family.size());
    const int belowStart = middleStart + static_cast<int>(middle.size()) + 1;
    for (const bool up : {true, false}) {
        const int from = up ? belowStart : 0;
        for (int column = 0; column <= below.size(); ++column) {
            setText(text);
            placeCaret(from + column);
            editor->updateDesiredColumn(-1);
            key(up ? Qt::Key_Up : Qt::Key_Down);
            const int caret = editor->CaretPos();
            EXPECT_FALSE(caret > familyStart && caret < familyEnd)
                << (up ? "Up" : "Down") << " from column " << column << " landed at " << caret - middleStart;
            type(QStringLiteral("3"));
            EXPECT_TRUE(editor->Text().contains(family)) << (up ? "Up" : "Down") << " from column " << column;
        }
    }
}

TEST_F(InputTest, SelectLineOutOfRangeBeeps)
{
    setText(QStringLiteral("a\nbc\n"));
    editor->SelectLine(-1, true);
    editor->SelectLine(editor->LineCount(), true);
    EXPECT_EQ(host.beeps, 2);
    editor->SelectLine(1, true);
    EXPECT_EQ(selected(), QStringLiteral("bc"));
}

// ---- Scanners.

TEST_F(InputTest, ScannersReturnTheirOffsets)
{
    setText(QStringLiteral("ab cd_e-f"));
    const int length = editor->TextLength();
    EXPECT_EQ(editor->nextNonAlpha(0), 2);
    EXPECT_EQ(editor->nextNonAlpha(3), 7) << "the underscore is a word character";
    EXPECT_EQ(editor->nextNonAlpha(length - 1), length);
    EXPECT_EQ(editor->nextAlpha(-1), 0) << "a scan from -1 tests offset 0 first";
    EXPECT_EQ(editor->nextAlpha(7), 8);
    EXPECT_EQ(editor->previousNonAlpha(2), 0);
    EXPECT_EQ(editor->previousNonAlpha(3), 0) << "the character before the offset is skipped";
    EXPECT_EQ(editor->previousNonAlpha(5), 3);
    EXPECT_EQ(editor->previousAlpha(1), 0);
    EXPECT_EQ(editor->previousAlpha(2), 1);
    EXPECT_EQ(editor->nextNonWhitespace(1, 3), 3) << "stops at the limit";
    EXPECT_EQ(editor->nextNonWhitespace(1, -1), 3);
    EXPECT_EQ(editor->previousNonWhitespace(4), 2);
    EXPECT_EQ(editor->previousCharInSet(6, QStringLiteral("[^\\w\\.]")), 3);
    EXPECT_EQ(editor->nextCharInSet(3, QStringLiteral("[^\\w\\.]")), 7);

    EXPECT_TRUE(editor->IsBlockChar(QStringLiteral("}")));
    EXPECT_FALSE(editor->IsBlockChar(QStringLiteral("<")));
    EXPECT_FALSE(editor->IsBlockChar(QString()));
    EXPECT_TRUE(CodeEditField::IsAlpha(QStringLiteral("_")));
    EXPECT_TRUE(CodeEditField::IsAlpha(QStringLiteral("a-")));
    EXPECT_TRUE(CodeEditField::IsWhitespace(QStringLiteral("\t")));
    EXPECT_EQ(CodeEditField::Reverse(QStringLiteral("abcd")), QStringLiteral("dcba"));
    EXPECT_EQ(CodeEditField::Reverse(QStringLiteral("a")), QStringLiteral("a"));
}

// ---- Brackets.

TEST_F(InputTest, BracketsMatchWithNestingOfTheirOwnKind)
{
    setText(QStringLiteral("(a(b)c)"));
    const struct
    {
        bool forward;
        int offset;
        int match;
    } cases[] = {{true, 0, 6}, {true, 2, 4}, {false, 6, 0}, {false, 4, 2}};
    for (const auto& c : cases) {
        QString partner;
        const QString bracket = c.forward ? QStringLiteral("(") : QStringLiteral(")");
        const int m = c.forward ? editor->NextBlockChar(bracket, c.offset, partner)
                                : editor->PreviousBlockChar(bracket, c.offset, partner);
        EXPECT_EQ(m, c.match) << c.offset;
        EXPECT_EQ(partner, c.forward ? QStringLiteral(")") : QStringLiteral("("));
    }
    setText(QStringLiteral("(a[b]\"(\")c)"));
    QString partner;
    EXPECT_EQ(editor->NextBlockChar(QStringLiteral("("), 0, partner), 10)
        << "square brackets are ignored and a quoted bracket counts";
    EXPECT_EQ(editor->NextBlockChar(QStringLiteral("["), 2, partner), 4);
    setText(QStringLiteral("a("));
    EXPECT_EQ(editor->NextBlockChar(QStringLiteral("("), 1, partner), -1);
    setText(QStringLiteral(")a"));
    EXPECT_EQ(editor->PreviousBlockChar(QStringLiteral(")"), 0, partner), -1);
}

TEST_F(InputTest, MovingOverABracketMarksItsPartner)
{
    setText(QStringLiteral("(a(b)c)"));
    QStringList matched;
    editor->BlockCharsMatched = [&](const QString& open, int o, const QString& close, int c) {
        matched << QStringLiteral("%1%2%3%4").arg(open).arg(o).arg(close).arg(c);
    };
    placeCaret(0);
    key(Qt::Key_Right);
    int x = 0;
    int y = 0;
    editor->XYAtCharPos(6, x, y);
    EXPECT_EQ(editor->blockRingX(), x);
    EXPECT_EQ(editor->blockRingY(), y);
    QImage image(editor->size(), QImage::Format_RGB32);
    editor->render(&image);
    EXPECT_EQ(editor->blockRingX(), -1) << "the ring is drawn once";

    editor->HighlightMatchingBracketsMode = 1;
    placeCaret(5);
    key(Qt::Key_Left); // onto the closing bracket at 4
    ASSERT_TRUE(editor->matchingBlockHighlight());
    EXPECT_EQ(editor->matchingBlockHighlight()->Offset(), 2);
    EXPECT_EQ(matched, QStringList({QStringLiteral("(0)6"), QStringLiteral("(2)4")}));
    key(Qt::Key_Left); // over "b": nothing
    EXPECT_EQ(matched.size(), 2);
}

TEST_F(InputTest, TypingAnUnmatchedClosingBracketBeepsOnce)
{
    setText(QStringLiteral("ab"));
    placeCaret(2);
    type(QStringLiteral(")"));
    EXPECT_EQ(host.beeps, 1);
    type(QStringLiteral("("));
    EXPECT_EQ(host.beeps, 1) << "an unmatched opening bracket is silent";
    editor->AutoCloseBrackets = true;
    type(QStringLiteral("["));
    EXPECT_EQ(host.beeps, 1);
}

TEST_F(InputTest, TheRingIsPaintedOverTheFrame)
{
    editor->setBackColor(Qt::white);
    setText(QStringLiteral("(abc)"));
    placeCaret(0);
    key(Qt::Key_Right);
    const int x = editor->blockRingX();
    const int y = editor->blockRingY();
    QImage image(editor->size(), QImage::Format_RGB32);
    editor->render(&image);
    // VEXLOR_EDITOR_INPUT_PICTURES=<folder> keeps the pictures for a look.
    const QString folder = qEnvironmentVariable("VEXLOR_EDITOR_INPUT_PICTURES");
    if (!folder.isEmpty())
        image.save(folder + QStringLiteral("/bracket-ring.png"));
    int blue = 0;
    for (int yy = std::max(0, y - 25); yy < std::min(image.height(), y + 8); ++yy)
        for (int xx = std::max(0, x - 15); xx < std::min(image.width(), x + 25); ++xx)
            if (image.pixelColor(xx, yy) == QColor(0x44, 0x44, 0xFF))
                ++blue;
    EXPECT_GT(blue, 10);
}

// ---- Find.

TEST_F(InputTest, FindSelectsLiterallyAndWrapsOnceWithOneBeep)
{
    setText(QStringLiteral("a.b a\\d (x) A.B a.b"));
    const struct
    {
        QString what;
        bool ignoreCase;
        bool wrap;
        int start;
        int result;
        int beeps;
    } cases[] = {
        {QString(), false, true, 0, -1, 0},
        {QStringLiteral("a.b"), false, false, 0, 0, 0},
        {QStringLiteral("a.b"), false, false, 1, 16, 0},
        {QStringLiteral("A.B"), false, false, 1, 12, 0},
        {QStringLiteral("A.B"), true, false, 1, 12, 0},
        {QStringLiteral("a.b"), true, false, 1, 12, 0},
        {QStringLiteral("a\\d"), false, false, 0, 4, 0},
        {QStringLiteral("(x)"), false, false, 0, 8, 0},
        {QStringLiteral("a.b"), false, false, 17, -1, 0},
        {QStringLiteral("a.b"), false, true, 17, 0, 1},
        {QStringLiteral("a.b"), false, true, 100, 0, 1},
        {QStringLiteral("zzz"), false, true, 0, -1, 1},
    };
    for (const auto& c : cases) {
        placeCaret(0);
        host.beeps = 0;
        EXPECT_EQ(editor->Find(c.what, c.ignoreCase, c.wrap, true, c.start), c.result)
            << c.what.toStdString();
        EXPECT_EQ(host.beeps, c.beeps) << c.what.toStdString();
        if (c.result >= 0) {
            EXPECT_EQ(editor->SelLength(), c.what.size());
        }
    }
}

// The text is searched in place, in growing pieces and on both sides of the buffer's gap: an
// occurrence across any of these borders is found where a search of the whole text finds it.
TEST_F(InputTest, FindInALongTextMatchesASearchOfTheWholeText)
{
    const QString needle = QStringLiteral("Needle");
    const int places[] = {3, 16'380, 16'384, 49'148, 49'150, 114'685, 199'994};
    for (const int place : places) {
        QString text(200'000, QLatin1Char('x'));
        text.replace(place, needle.size(), needle);
        text[150'000] = QChar(0xD83D); // a pair that a piece's border may cut
        text[150'001] = QChar(0xDE00);
        setText(text);
        // An edit inside the occurrence leaves the buffer's gap in its middle.
        editor->TextStorage()->insert(place + 3, QStringLiteral("d"));
        editor->TextStorage()->remove(place + 3, 1);
        for (const bool ignoreCase : {false, true}) {
            const QString what = ignoreCase ? needle.toUpper() : needle;
            EXPECT_EQ(editor->Find(what, ignoreCase, false, false, 0), place) << place;
            EXPECT_EQ(editor->SelLength(), needle.size());
            EXPECT_EQ(editor->Find(what, ignoreCase, false, false, place + 1), -1) << place;
        }
    }
    EXPECT_EQ(editor->Find(QString(QChar(0xDE00)), false, false, false, 0), -1);
    EXPECT_EQ(editor->Find(QStringLiteral("x\U0001F600x"), false, false, false, 0), 149'999);
}

TEST_F(InputTest, FindFromTheSelectionStepsThroughTheOccurrences)
{
    setText(QStringLiteral("x ab ab x"));
    EXPECT_EQ(editor->Find(QStringLiteral("ab"), false, true, false, -1), 2);
    EXPECT_EQ(editor->Find(QStringLiteral("ab"), false, true, false, -1), 5);
    EXPECT_EQ(host.beeps, 0);
    EXPECT_EQ(editor->Find(QStringLiteral("ab"), false, true, false, -1), 2);
    EXPECT_EQ(host.beeps, 1);

    setText(QStringLiteral("only"));
    editor->changeSelection(0, 4, false);
    EXPECT_EQ(editor->Find(QStringLiteral("only"), false, true, false, -1), 0);
    EXPECT_EQ(host.beeps, 2);
    setText(QString());
    EXPECT_EQ(editor->Find(QStringLiteral("x"), false, true, false, 0), -1);
    EXPECT_EQ(host.beeps, 3);
}

// ---- Mouse.

TEST_F(InputTest, AClickPlacesTheCaretAndADragSelectsOnlyPastFourPixels)
{
    setText(QStringLiteral("hello world"));
    const QPoint p = pointAt(2);
    QTest::mousePress(editor.get(), Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_EQ(editor->CaretPos(), 2);
    drag(p + QPoint(3, 0));
    EXPECT_EQ(editor->SelLength(), 0) << "inside the dead square";
    drag(pointAt(8));
    EXPECT_EQ(editor->SelStart(), 2);
    EXPECT_EQ(editor->SelLength(), 6);
    EXPECT_EQ(editor->CaretPos(), 2) << "the press point anchors the range";
    QTest::mouseRelease(editor.get(), Qt::LeftButton, Qt::NoModifier, pointAt(8));
    EXPECT_EQ(selected(), QStringLiteral("llo wo"));
}

TEST_F(InputTest, ShiftClicksStretchTheSelectionFromTheCaret)
{
    setText(QStringLiteral("hello world"));
    placeCaret(5);
    click(pointAt(1), Qt::ShiftModifier);
    EXPECT_EQ(selected(), QStringLiteral("ello"));
    wait(60);
    click(pointAt(9), Qt::ShiftModifier);
    EXPECT_EQ(selected(), QStringLiteral(" wor"));
}

TEST_F(InputTest, DoubleClicksSelectTheUnitUnderTheClick)
{
    const struct
    {
        QString text;
        int offset;
        QString selection;
    } cases[] = {
        {QStringLiteral("ab cd"), 3, QStringLiteral("cd")}, // left half of "c": the word under it
        {QStringLiteral("ab cd"), 4, QStringLiteral("cd")},
        {QStringLiteral("ab cd"), 1, QStringLiteral("ab")},
        {QStringLiteral("ab    cd"), 4, QStringLiteral("    ")},
        {QStringLiteral("ab+-=cd"), 3, QStringLiteral("+-=")},
        {QStringLiteral("(abc)"), 0, QStringLiteral("abc")},
        {QStringLiteral("(abc)"), 4, QStringLiteral("abc")},
        // A run of other characters ends with its line: at a line's end (the click beside it)
        // and at the next line's start.
        {QStringLiteral("</a>\n    <b/>"), 4, QStringLiteral(">")},
        {QStringLiteral("<a x=\"2\"/>\r\n  </c>"), 10, QStringLiteral("\"/>")},
        {QStringLiteral("<!-- a -->\n<b/>"), 8, QStringLiteral(" -->")},
        {QStringLiteral("</a>\n    </b>"), 9, QStringLiteral("    </")},
        // So does a run of blanks: in an indentation, after a line's last word, on an empty line
        // (nothing), with LF and CR LF.
        {QStringLiteral("<a>\n    <b/>"), 6, QStringLiteral("    ")},
        {QStringLiteral("<a>\r\n    <b/>\r\n"), 7, QStringLiteral("    ")},
        {QStringLiteral("<a>   \n  <b/>"), 4, QStringLiteral("   ")},
        {QStringLiteral("<a>\n\n  <b/>"), 4, QString()},
        {QStringLiteral("<a>\r\n\r\n  <b/>"), 5, QString()},
    };
    for (const auto& c : cases) {
        setText(c.text);
        wait(100);
        click(pointAt(c.offset));
        wait(5);
        click(pointAt(c.offset));
        EXPECT_EQ(selected(), c.selection) << c.text.toStdString() << " at " << c.offset;
    }
}

TEST_F(InputTest, ClicksTooFarApartOrTooLateAreSingleClicks)
{
    setText(QStringLiteral("alpha beta"));
    click(pointAt(2));
    wait(31);
    click(pointAt(2));
    EXPECT_EQ(editor->SelLength(), 0) << "31 ticks apart";
    wait(100);
    click(pointAt(2));
    wait(5);
    click(pointAt(2) + QPoint(5, 0));
    EXPECT_EQ(editor->SelLength(), 0) << "5 pixels apart";
}

TEST_F(InputTest, ATripleClickSelectsTheLineWithItsEnd)
{
    const QString text = QStringLiteral("first line\r\nsecond line\r\nthird");
    const struct
    {
        int offset;
        QString line;
    } cases[] = {
        {15, QStringLiteral("second line\r\n")},
        {2, QStringLiteral("first line\r\n")},
        {27, QStringLiteral("third")}, // the last line has no line end
    };
    for (const auto& c : cases) {
        setText(text);
        const QPoint p = pointAt(c.offset);
        wait(100);
        click(p);
        wait(5);
        click(p);
        wait(5);
        click(p);
        EXPECT_EQ(selected(), c.line) << c.offset;
        // Delete then takes the whole line away.
        key(Qt::Key_Delete);
        QString rest = text;
        rest.remove(c.line);
        EXPECT_EQ(editor->Text(), rest) << c.offset;
    }
}

TEST_F(InputTest, AClickInsideASelectionWithoutADragPlacesTheCaret)
{
    setText(QStringLiteral("hello world"));
    editor->changeSelection(0, 5, false);
    click(pointAt(5)); // the edge counts as inside
    EXPECT_EQ(editor->SelLength(), 0);
    EXPECT_EQ(editor->CaretPos(), 5);
}

// A click, lines selected with the keys, and a second click on the same place within the double
// click time: a double click, which selects the word under the pointer as Qt's field selects it,
// whether the second press lands inside the selection the keys made or beside it, and whether the
// platform reports the second press as a double click or leaves it to the editor's own clock.
TEST_F(InputTest, ADoubleClickAcrossKeysSelectsTheWordClickedInsideOrBesideTheSelection)
{
    const QString text = numberedLines(10);
    // Ctrl+Home, Down twice, Home, then Shift+Down four times: lines 2 to 5 selected.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Down, Qt::NoModifier},
        {Qt::Key_Down, Qt::NoModifier},      {Qt::Key_Home, Qt::NoModifier},
        {Qt::Key_Down, Qt::ShiftModifier},   {Qt::Key_Down, Qt::ShiftModifier},
        {Qt::Key_Down, Qt::ShiftModifier},   {Qt::Key_Down, Qt::ShiftModifier}};
    auto field = qtFieldBeside(*editor);
    QWindow* window = field->windowHandle();
    QWidget* port = field->viewport();
    int stamp = 100000;
    for (const int clicked :
         {text.indexOf(QStringLiteral("line 004")) + 6, text.indexOf(QStringLiteral("line 008")) + 6}) {
        // Qt's field, with the platform's own timestamps and double click detection.
        field->setPlainText(text);
        QTextCursor at = field->textCursor();
        at.setPosition(clicked);
        const QPoint qtPoint = port->mapTo(field.get(), field->cursorRect(at).center() + QPoint(1, 0));
        const auto qtMouse = [&](QEvent::Type type) {
            stamp += 5;
            qt_handleMouseEvent(window, QPointF(qtPoint), QPointF(field->mapToGlobal(qtPoint)),
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::LeftButton, type, Qt::NoModifier, stamp);
            QCoreApplication::processEvents();
        };
        qtMouse(QEvent::MouseButtonPress);
        qtMouse(QEvent::MouseButtonRelease);
        for (const auto& [k, mods] : keys) {
            QTest::keyClick(field.get(), k, mods);
            ASSERT_TRUE(field->textCursor().hasSelection() || mods != Qt::ShiftModifier);
        }
        qtMouse(QEvent::MouseButtonPress);
        qtMouse(QEvent::MouseButtonRelease);
        const QString expected = field->textCursor().selectedText();
        ASSERT_FALSE(expected.isEmpty()) << "Qt's field took the two clicks as a double click";
        stamp += 1000;

        for (const bool platformDoubleClick : {false, true}) {
            setText(text);
            wait(100);
            const QPoint p = pointAt(clicked);
            click(p);
            for (const auto& [k, mods] : keys)
                key(k, mods);
            ASSERT_EQ(editor->SelStart(), text.indexOf(QStringLiteral("line 002")));
            if (platformDoubleClick) {
                // As X11 delivers it: the second press comes as a double click event alone.
                mouse(QEvent::MouseButtonDblClick, p);
                mouse(QEvent::MouseButtonRelease, p);
            } else {
                click(p);
            }
            EXPECT_EQ(selected(), expected)
                << "clicked at " << clicked << (platformDoubleClick ? ", platform" : ", editor")
                << "'s double click";
            EXPECT_EQ(editor->Text(), text);
        }
    }
}

TEST_F(InputTest, DraggingInTheGutterSelectsWholeLines)
{
    editor->setDisplayLineNumbers(true);
    setText(numberedLines(20));
    const int h = editor->TextHeight();
    const QPoint line10(2, 10 * h + h / 2);
    QTest::mousePress(editor.get(), Qt::LeftButton, Qt::NoModifier, line10);
    EXPECT_EQ(selected(), QStringLiteral("line 010\n"));
    drag(QPoint(2, 4 * h + h / 2));
    LineManager* lm = editor->lines();
    // Lines 4 to 10 whole, the last with its line end, as Qt's field drags a triple click's line.
    EXPECT_EQ(editor->SelStart(), lm->getLine(4)->Offset());
    EXPECT_EQ(editor->SelStart() + editor->SelLength(), lm->getLine(11)->Offset());
    QTest::mouseRelease(editor.get(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 4 * h + h / 2));
}

TEST_F(InputTest, DraggingBelowTheControlScrollsAtMostOncePerSixTicks)
{
    setText(numberedLines(200));
    const int h = editor->TextHeight();
    QTest::mousePress(editor.get(), Qt::LeftButton, Qt::NoModifier, pointAt(2));
    drag(QPoint(20, editor->height() + h / 2));
    EXPECT_EQ(editor->ScrollPosition(), 0) << "less than a row outside";
    wait(6);
    drag(QPoint(20, editor->height() + 2 * h + 1));
    EXPECT_EQ(editor->ScrollPosition(), 2);
    drag(QPoint(20, editor->height() + 2 * h + 1));
    EXPECT_EQ(editor->ScrollPosition(), 2) << "within 6 ticks";
    wait(6);
    drag(QPoint(20, editor->height() + 2 * h + 1));
    EXPECT_EQ(editor->ScrollPosition(), 4);
    QTest::mouseRelease(editor.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
}

TEST_F(InputTest, TheWheelScrollsLinesAndFivePixelSteps)
{
    setText(numberedLines(200));
    QWheelEvent down(QPointF(50, 50), editor->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(editor.get(), &down);
    EXPECT_EQ(editor->ScrollPosition(), QApplication::wheelScrollLines());
}

// ---- Drag and drop.

namespace {

// Delivers a drag to the editor as the platform would: enter, move and drop at a point, with the
// modifier keys held at the drop.
std::function<Qt::DropAction(QDrag*)> dropAt(QWidget* target, QPoint point,
                                             Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    return [target, point, mods](QDrag* drag) {
        QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, drag->mimeData(), Qt::LeftButton, mods);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, drag->mimeData(), Qt::LeftButton, mods);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, drag->mimeData(), Qt::LeftButton, mods);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    };
}

// Where the pointer stands once it has gone just further than the platform's drag distance.
QPoint pastDragDistance()
{
    return QPoint(QApplication::startDragDistance() + 1, 0);
}

// Texts the drop tests work on, and what Qt's field makes of the same drops.
const QString kWords = QStringLiteral("hello world again");
const QString kLines = QStringLiteral("alpha beta\ngamma delta\nepsilon zeta");

class DropTest : public InputTest
{
protected:
    // Presses on the selection at an offset, drags it beyond the drag distance and drops it at
    // another offset (its point taken before the drop, as the pointer's is), with the modifier
    // keys held at the drop; then the platform's release of the button, at the drop point.
    void dragSelection(int pressAt, int target, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QPoint dropPoint = pointAt(target);
        CodeEditField::DragRunner = dropAt(editor.get(), dropPoint, mods);
        wait(60);
        const QPoint start = pointAt(pressAt);
        QTest::mousePress(editor.get(), Qt::LeftButton, Qt::NoModifier, start);
        drag(start + pastDragDistance());
        mouse(QEvent::MouseButtonRelease, dropPoint);
    }
};

} // namespace

TEST_F(DropTest, DraggingTextMovesItAsOneUndoStep)
{
    setText(QStringLiteral("hello world"));
    editor->changeSelection(0, 5, false);
    QImage picture;
    CodeEditField::DragRunner = [&](QDrag* drag) {
        picture = drag->pixmap().toImage();
        return dropAt(editor.get(), pointAt(7))(drag);
    };
    const QPoint start = pointAt(2);
    QTest::mousePress(editor.get(), Qt::LeftButton, Qt::NoModifier, start);
    drag(start + pastDragDistance());
    EXPECT_EQ(editor->Text(), QStringLiteral(" whelloorld"));
    EXPECT_FALSE(picture.isNull());
    editor->Undo();
    EXPECT_EQ(editor->Text(), QStringLiteral("hello world"));
    EXPECT_FALSE(editor->CanUndo());
}

// Ctrl held at the drop copies text dragged within the editor, as Qt's field, Kate and Qt
// Creator do: the dragged text stays, a copy goes in at the drop point (inside the dragged text
// too), and one Undo takes it back. Without Ctrl, or with Shift, the text moves. The texts are
// what Qt's field makes of the same drops.
TEST_F(DropTest, CtrlAtTheDropCopiesTheDraggedText)
{
    const struct
    {
        const char* name;
        const QString& text;
        int start;
        int length;
        int target;
        Qt::KeyboardModifiers mods;
        QString dropped;
    } drops[] = {
        {"Ctrl, further on", kWords, 0, 5, 12, Qt::ControlModifier, QStringLiteral("hello world helloagain")},
        {"Ctrl, further back", kWords, 12, 5, 6, Qt::ControlModifier,
         QStringLiteral("hello againworld again")},
        {"Ctrl, into itself", kWords, 6, 5, 9, Qt::ControlModifier, QStringLiteral("hello worworldld again")},
        {"Ctrl, onto another line", kLines, 6, 4, 13, Qt::ControlModifier,
         QStringLiteral("alpha beta\ngabetamma delta\nepsilon zeta")},
        {"no key, further on", kWords, 0, 5, 12, Qt::NoModifier, QStringLiteral(" world helloagain")},
        {"Shift, further back", kWords, 12, 5, 6, Qt::ShiftModifier, QStringLiteral("hello againworld ")},
    };
    for (const auto& d : drops) {
        SCOPED_TRACE(d.name);
        setText(d.text);
        editor->changeSelection(d.start, d.length, false);
        dragSelection(d.start + 1, d.target, d.mods);
        EXPECT_EQ(editor->Text(), d.dropped);
        editor->Undo();
        EXPECT_EQ(editor->Text(), d.text);
        EXPECT_FALSE(editor->CanUndo());
    }
}

// After a drop of text dragged within the editor nothing is selected, and the caret stands after
// the dropped text, as in Qt's field: moved on along its line, back along it, onto another line,
// or copied. Shift+Right then takes the character after the dropped text, and a letter goes in
// there.
TEST_F(DropTest, AfterADropTheCaretStandsAfterTheDroppedText)
{
    const struct
    {
        const char* name;
        const QString& text;
        int start;
        int length;
        int target;
        Qt::KeyboardModifiers mods;
        QString dropped;
        int caret;
    } drops[] = {
        {"on along its line", kWords, 0, 5, 12, Qt::NoModifier, QStringLiteral(" world helloagain"), 12},
        {"back along its line", kWords, 12, 5, 6, Qt::NoModifier, QStringLiteral("hello againworld "), 11},
        {"down onto another line", kLines, 6, 4, 13, Qt::NoModifier,
         QStringLiteral("alpha \ngabetamma delta\nepsilon zeta"), 13},
        {"up onto another line", kLines, 31, 4, 2, Qt::NoModifier,
         QStringLiteral("alzetapha beta\ngamma delta\nepsilon "), 6},
        {"a copy with Ctrl", kWords, 0, 5, 12, Qt::ControlModifier, QStringLiteral("hello world helloagain"),
         17},
    };
    for (const auto& d : drops) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(d.name) + (typed ? ", then a letter" : ", then Shift+Right"));
            setText(d.text);
            editor->changeSelection(d.start, d.length, false);
            dragSelection(d.start + 1, d.target, d.mods);
            ASSERT_EQ(editor->Text(), d.dropped);
            EXPECT_EQ(editor->SelLength(), 0);
            EXPECT_EQ(editor->CaretPos(), d.caret);
            if (typed) {
                type(QStringLiteral("X"));
                EXPECT_EQ(editor->Text(), QString(d.dropped).insert(d.caret, QLatin1Char('X')));
            } else {
                key(Qt::Key_Right, Qt::ShiftModifier);
                EXPECT_EQ(selected(), d.dropped.mid(d.caret, 1));
            }
        }
    }
}

// Moved onto itself, dragged text stays where it is: nothing changes and there is nothing to
// undo, and, as in Qt's field, nothing stays selected and the caret goes where the button was
// released.
TEST_F(DropTest, DroppingTextOntoItselfChangesNothing)
{
    for (int target : {0, 3, 5}) {
        SCOPED_TRACE(target);
        setText(QStringLiteral("hello world"));
        editor->changeSelection(0, 5, false);
        dragSelection(2, target);
        EXPECT_EQ(editor->Text(), QStringLiteral("hello world"));
        EXPECT_FALSE(editor->CanUndo());
        EXPECT_EQ(editor->SelLength(), 0);
        EXPECT_EQ(editor->CaretPos(), target);
        type(QStringLiteral("X"));
        EXPECT_EQ(editor->Text(), QStringLiteral("hello world").insert(target, QLatin1Char('X')));
    }
}

// A press on the selection drags it only once the pointer has gone further than the platform's
// drag distance, counted along both axes together, as Qt's field does (the same moves start a
// drag there); short of it the release places the caret where it is, nothing stays selected, and
// a letter typed goes in there.
TEST_F(DropTest, APointerWobbleOnTheSelectionPlacesTheCaret)
{
    const int distance = QApplication::startDragDistance();
    const QPoint moves[] = {{distance / 2, 0}, {distance - 1, 0}, {distance, 0},
                            {0, distance},     {distance - 4, 4}, {distance + 1, 0},
                            {distance - 4, 5}, {0, distance + 1}, {-distance - 1, 0}};
    const auto field = qtFieldBeside(*editor);
    for (const QPoint& move : moves) {
        SCOPED_TRACE(std::to_string(move.x()) + "," + std::to_string(move.y()));
        // Qt's field: whether the move started a drag (its drag leaves its object behind).
        field->setPlainText(kWords);
        QTextCursor cursor = field->textCursor();
        cursor.setPosition(6);
        cursor.setPosition(11, QTextCursor::KeepAnchor);
        field->setTextCursor(cursor);
        QTextCursor at8(field->document());
        at8.setPosition(8);
        QWidget* port = field->viewport();
        const QPoint qtPress = field->cursorRect(at8).center();
        QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, qtPress);
        QMouseEvent qtMove(QEvent::MouseMove, qtPress + move, port->mapToGlobal(qtPress + move), Qt::NoButton,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &qtMove);
        const bool qtDragged = !field->findChildren<QDrag*>().isEmpty();
        QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, qtPress + move);
        qDeleteAll(field->findChildren<QDrag*>());

        setText(kWords);
        editor->changeSelection(6, 5, false);
        bool dragged = false;
        CodeEditField::DragRunner = [&](QDrag*) {
            dragged = true;
            return Qt::IgnoreAction;
        };
        wait(60);
        const QPoint press = pointAt(8);
        QTest::mousePress(editor.get(), Qt::LeftButton, Qt::NoModifier, press);
        mouse(QEvent::MouseMove, press + move);
        mouse(QEvent::MouseButtonRelease, press + move);
        EXPECT_EQ(dragged, qtDragged);
        if (dragged)
            continue;
        const int caret = editor->CharPosAtXY(press.x() + move.x(), press.y() + move.y());
        EXPECT_EQ(editor->SelLength(), 0);
        EXPECT_EQ(editor->CaretPos(), caret);
        type(QStringLiteral("X"));
        EXPECT_EQ(editor->Text(), QString(kWords).insert(caret, QLatin1Char('X')));
    }
}

// Undo of a drop that moved text gives the text back where it came from with the caret after it
// and nothing selected, as after a cut (Qt's field leaves the caret where the text had been
// dropped); Undo of a copy leaves the caret where the copy went, as Qt's field does. Redo drops
// the text again with the caret after it, as in Qt's field. The same whichever end of the
// dragged selection the caret stood at.
TEST_F(DropTest, UndoOfADropLeavesTheCaretAsAfterACut)
{
    const struct
    {
        const char* name;
        const QString& text;
        int start;
        int length;
        int target;
        Qt::KeyboardModifiers mods;
        int undoneCaret;
        int redoneCaret;
    } drops[] = {
        {"moved on along its line", kWords, 0, 5, 12, Qt::NoModifier, 5, 12},
        {"moved back along its line", kWords, 12, 5, 6, Qt::NoModifier, 17, 11},
        {"moved onto another line", kLines, 6, 4, 13, Qt::NoModifier, 10, 13},
        {"copied with Ctrl", kWords, 0, 5, 12, Qt::ControlModifier, 12, 17},
    };
    for (const auto& d : drops) {
        for (const bool caretAtEnd : {false, true}) {
            SCOPED_TRACE(std::string(d.name) + (caretAtEnd ? ", caret at the end" : ", caret at the start"));
            setText(d.text);
            if (caretAtEnd)
                editor->selectFromTo(d.start + d.length, d.start, false);
            else
                editor->selectFromTo(d.start, d.start + d.length, false);
            dragSelection(d.start + 1, d.target, d.mods);
            const QString dropped = editor->Text();
            ASSERT_NE(dropped, d.text);
            editor->Undo();
            EXPECT_EQ(editor->Text(), d.text);
            EXPECT_EQ(editor->SelLength(), 0);
            EXPECT_EQ(editor->CaretPos(), d.undoneCaret);
            editor->Redo();
            EXPECT_EQ(editor->Text(), dropped);
            EXPECT_EQ(editor->SelLength(), 0);
            EXPECT_EQ(editor->CaretPos(), d.redoneCaret);
        }
    }
}

// A drop is an undo step of its own, and typing after it another, taken back first: also where
// keys were typed just before the drag, and where the typing comes within the drop's tick. (Qt's
// field takes typing right after a drop into the drop's step; the editor keeps them apart, as
// after a paste.)
TEST_F(DropTest, TypingAfterADropIsAnUndoStepOfItsOwn)
{
    for (const bool typedBefore : {false, true}) {
        for (const bool sameTick : {false, true}) {
            SCOPED_TRACE(std::string(typedBefore ? "typed before" : "") + (sameTick ? " same tick" : ""));
            setText(QStringLiteral("one two three"));
            placeCaret(13);
            if (typedBefore)
                type(QStringLiteral("!"));
            const QString before = editor->Text();
            editor->changeSelection(0, 3, false);
            dragSelection(1, 8);
            const QString dropped = editor->Text();
            ASSERT_EQ(dropped,
                      QStringLiteral(" two onethree") + (typedBefore ? QStringLiteral("!") : QString()));
            if (sameTick)
                QTest::keyClicks(editor.get(), QStringLiteral("yz"));
            else
                type(QStringLiteral("yz"));
            ASSERT_NE(editor->Text(), dropped);
            editor->Undo();
            EXPECT_EQ(editor->Text(), dropped);
            editor->Undo();
            EXPECT_EQ(editor->Text(), before);
        }
    }
}

// Text dropped from elsewhere goes in at the drop point with nothing selected and the caret after
// it, and Undo takes it back leaving the caret there, as Qt's field does with the same drop.
// What holds no text is refused.
TEST_F(DropTest, TextDroppedFromElsewhereGoesInAsInQtsField)
{
    setText(QStringLiteral("abcdef"));
    const auto field = qtFieldBeside(*editor);
    field->setPlainText(QStringLiteral("abcdef"));
    QMimeData data;
    data.setText(QStringLiteral("XY"));
    QTextCursor at3(field->document());
    at3.setPosition(3);
    const auto deliver = [&](QWidget* target, const QPoint& p) {
        QDragEnterEvent enter(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    };
    ASSERT_TRUE(deliver(field->viewport(), field->cursorRect(at3).center()));
    EXPECT_TRUE(deliver(editor.get(), pointAt(3)));
    EXPECT_EQ(editor->Text(), field->toPlainText());
    EXPECT_EQ(editor->SelLength(), 0);
    EXPECT_FALSE(field->textCursor().hasSelection());
    EXPECT_EQ(editor->CaretPos(), field->textCursor().position());
    field->undo();
    editor->Undo();
    EXPECT_EQ(editor->Text(), field->toPlainText());
    EXPECT_EQ(editor->SelLength(), 0);
    EXPECT_EQ(editor->CaretPos(), field->textCursor().position());

    QMimeData raw;
    raw.setData(QStringLiteral("objectID"), QByteArray("1"));
    QDropEvent rawDrop(pointAt(3), Qt::CopyAction, &raw, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.get(), &rawDrop);
    EXPECT_EQ(editor->Text(), QStringLiteral("abcdef"));
}

TEST_F(InputTest, TheDragPictureHoldsTwoHundredCharactersAndFitsTheControl)
{
    QString words;
    for (int i = 0; i < 40; ++i)
        words += QStringLiteral("word%1 ").arg(i, 3, 10, QLatin1Char('0'));
    setText(words.left(250));
    editor->SelectAll();
    const QImage picture = editor->SelectedTextDragImage();
    EXPECT_LE(picture.width(), editor->width());
    EXPECT_GT(picture.height(), editor->TextHeight()) << "the text wraps";
    const QString folder = qEnvironmentVariable("VEXLOR_EDITOR_INPUT_PICTURES");
    if (!folder.isEmpty())
        picture.save(folder + QStringLiteral("/drag-picture.png"));
    setText(QStringLiteral("ab"));
    editor->SelectAll();
    const QImage small = editor->SelectedTextDragImage();
    EXPECT_LT(small.width(), 60);
    bool dark = false;
    for (int y = 0; y < small.height() && !dark; ++y)
        for (int x = 0; x < small.width(); ++x)
            if (qGray(small.pixel(x, y)) < 100) {
                dark = true;
                break;
            }
    EXPECT_TRUE(dark) << "the text is drawn";
}

// ---- Clipboard and menus.

TEST_F(InputTest, TheDefaultContextMenuOffersTheEditCommandsWithTheirStates)
{
    setText(QStringLiteral("some text"));
    host.clipboard.clear();
    host.queueMenu(QString());
    editor->showContextualMenu(10, 10);
    ASSERT_EQ(host.menus.size(), 1);
    QStringList items;
    QList<bool> enabled;
    for (const MenuEntry& e : host.menus.last()) {
        items << (e.separator ? QStringLiteral("-") : e.text);
        if (!e.separator)
            enabled << e.enabled;
    }
    EXPECT_EQ(items,
              QStringList({QStringLiteral("Cut"), QStringLiteral("Copy"), QStringLiteral("Paste"),
                           QStringLiteral("Clear"), QStringLiteral("-"), QStringLiteral("Select All")}));
    EXPECT_EQ(enabled, QList<bool>({false, false, false, false, true}));

    editor->changeSelection(0, 4, false);
    host.clipboard = QStringLiteral("x");
    host.queueMenu(QString());
    editor->showContextualMenu(10, 10);
    enabled.clear();
    for (const MenuEntry& e : host.menus.last())
        if (!e.separator)
            enabled << e.enabled;
    EXPECT_EQ(enabled, QList<bool>({true, true, true, true, true}));
}

TEST_F(InputTest, WithAnActionHandlerTheChosenEntryGoesToItAndRunsNothingElse)
{
    setText(QStringLiteral("some text"));
    editor->changeSelection(0, 5, false);
    QStringList chosen;
    editor->ContextualMenuAction = [&chosen](QAction* item) {
        chosen << item->text();
        return false;
    };
    host.queueMenu(QStringLiteral("0")); // Cut
    editor->showContextualMenu(10, 10);
    EXPECT_EQ(chosen, QStringList{QStringLiteral("Cut")});
    EXPECT_EQ(editor->Text(), QStringLiteral("some text")) << "the handler decides";
    host.queueMenu(QString());
    editor->showContextualMenu(10, 10);
    EXPECT_EQ(chosen.size(), 1) << "nothing chosen, nothing reported";
}

TEST_F(InputTest, HostItemsComeFirstWithASeparatorAndAChosenCloneRunsItsCommand)
{
    setText(QStringLiteral("some text"));
    editor->changeSelection(0, 5, false);
    editor->ConstructContextualMenu = [](QMenu* menu, int, int) {
        menu->addAction(QStringLiteral("Host item"));
        return false;
    };
    host.queueMenu(QStringLiteral("2")); // Cut: after the host item and the separator
    editor->showContextualMenu(10, 10);
    const QList<MenuEntry> entries = host.menus.last();
    ASSERT_EQ(entries.size(), 8);
    EXPECT_EQ(entries.at(0).text, QStringLiteral("Host item"));
    EXPECT_TRUE(entries.at(1).separator);
    EXPECT_EQ(entries.at(2).text, QStringLiteral("Cut"));
    EXPECT_EQ(host.clipboard, QStringLiteral("some "));
    EXPECT_EQ(editor->Text(), QStringLiteral("text"));
}

// Lines copied whole (the Clone Elements output, say) pasted where the new element goes: into a
// line's indentation they bring their own and go in before that line, which stays as it was.
TEST_F(InputTest, PastedLinesKeepTheirIndentationAndTheCaretsLine)
{
    const QString block = QStringLiteral("    <button>\n        <pos x=\"35\" y=\"4\"/>\n    </button>\n");
    const struct
    {
        const char* name;
        const char* text;
        int caret;
        const char* pasted;
    } cases[] = {
        // Return after "</a>": the caret stands on a new line at the siblings' indentation, and
        // stays there after the block.
        {"after the indentation of an empty line", "<s>\n    <a/>\n    \n</s>", 17,
         "<s>\n    <a/>\n    <button>\n        <pos x=\"35\" y=\"4\"/>\n    </button>\n    \n</s>"},
        // At the start of a line that holds an element: the block goes before it, unchanged.
        {"at the start of a line", "<s>\n    <a/>\n</s>", 4,
         "<s>\n    <button>\n        <pos x=\"35\" y=\"4\"/>\n    </button>\n    <a/>\n</s>"},
        // Inside a line's text the block is pasted as it stands.
        {"inside a line", "<s>x</s>\n", 4,
         "<s>x    <button>\n        <pos x=\"35\" y=\"4\"/>\n    </button>\n</s>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setText(QString::fromUtf8(c.text));
        placeCaret(c.caret);
        host.clipboard = block;
        editor->EditPaste();
        EXPECT_EQ(editor->Text(), QString::fromUtf8(c.pasted));
        // One undo step takes the paste back whole.
        editor->Undo();
        EXPECT_EQ(editor->Text(), QString::fromUtf8(c.text));
    }
}

TEST_F(InputTest, CutThenPasteRestoresTheTextAndEachIsUndoneAlone)
{
    setText(QStringLiteral("alpha beta"));
    editor->changeSelection(6, 4, false);
    editor->EditCut();
    EXPECT_EQ(editor->Text(), QStringLiteral("alpha "));
    EXPECT_EQ(host.clipboard, QStringLiteral("beta"));
    editor->EditPaste();
    EXPECT_EQ(editor->Text(), QStringLiteral("alpha beta"));
    editor->Undo();
    EXPECT_EQ(editor->Text(), QStringLiteral("alpha "));
    editor->Undo();
    EXPECT_EQ(editor->Text(), QStringLiteral("alpha beta"));

    placeCaret(2);
    host.clipboard = QStringLiteral("unchanged");
    editor->Copy();
    EXPECT_EQ(host.clipboard, QStringLiteral("unchanged")) << "an empty selection copies nothing";
    editor->EditSelectAll();
    editor->EditClear();
    EXPECT_EQ(editor->Text(), QString());
}

TEST_F(InputTest, AReadOnlyEditorBeepsOnCutButStillCopies)
{
    setText(QStringLiteral("alpha"));
    editor->changeSelection(0, 2, false);
    editor->setReadOnly(true);
    editor->EditCut();
    EXPECT_EQ(host.clipboard, QStringLiteral("al"));
    EXPECT_EQ(editor->Text(), QStringLiteral("alpha"));
    EXPECT_EQ(host.beeps, 1);
    key(Qt::Key_Backspace);
    type(QStringLiteral("x"));
    EXPECT_EQ(editor->Text(), QStringLiteral("alpha"));
    EXPECT_EQ(host.beeps, 3);
    key(Qt::Key_Right);
    EXPECT_EQ(editor->CaretPos(), 2) << "caret keys work";
}

// ---- Folding.

namespace {

const QString kFoldedSkin = QStringLiteral("<a>\n  <b>\n    needle\n  </b>\n</a>\nend");

} // namespace

TEST_F(InputTest, FindRevealsAnOccurrenceInsideAFoldedBlock)
{
    editor->setEnableLineFoldings(true);
    editor->setSyntaxDefinition(shippedDefinition());
    setText(kFoldedSkin);
    editor->finishHighlighting();
    editor->ToggleLineFold(1);
    ASSERT_FALSE(editor->lines()->getLine(2)->visible);
    EXPECT_EQ(editor->Find(QStringLiteral("needle"), false, false, true, 0),
              kFoldedSkin.indexOf(QStringLiteral("needle")));
    EXPECT_TRUE(editor->lines()->getLine(2)->visible);
    EXPECT_EQ(selected(), QStringLiteral("needle"));
}

TEST_F(InputTest, AClickInTheFoldColumnFoldsAndElsewhereInTheGutterSelectsTheLine)
{
    editor->setDisplayLineNumbers(true);
    editor->setEnableLineFoldings(true);
    editor->setSyntaxDefinition(shippedDefinition());
    setText(kFoldedSkin);
    editor->finishHighlighting();
    QList<int> clicked;
    editor->GutterClicked = [&](int line, int, int) { clicked << line; };
    const int h = editor->TextHeight();
    const int edge = editor->LineNumOffset();
    click(QPoint(edge - 3, h + h / 2));
    EXPECT_FALSE(editor->lines()->getLine(2)->visible);
    EXPECT_TRUE(clicked.isEmpty());
    wait(100);
    click(QPoint(1, h / 2));
    EXPECT_EQ(clicked, QList<int>({0}));
    EXPECT_EQ(selected(), QStringLiteral("<a>\n"));
}

namespace {

// The layouts of folded blocks swept below: texts with the blocks folded (by the lines that open
// them, inner blocks first), among them folds that reach the text's last line, with and without
// a final line break.
struct FoldLayout
{
    std::string name;
    QString text;
    std::vector<int> folded;
};

std::vector<FoldLayout> foldLayouts()
{
    const QString groups = nestedGroupsText();
    QString skin = TestFolders::readFile(TestFolders::dataFile(QStringLiteral("skin/published_skin.xml")));
    if (skin.startsWith(QChar(0xFEFF)))
        skin.remove(0, 1);
    if (!skin.endsWith(u'\n'))
        skin += u'\n';
    std::vector<FoldLayout> layouts;
    for (const bool finalBreak : {true, false}) {
        const std::string ending = finalBreak ? ", final line break" : ", no final line break";
        const QString g = finalBreak ? groups : groups.chopped(1);
        const QString k = finalBreak ? skin : skin.chopped(1);
        for (const std::vector<int>& folded :
             std::vector<std::vector<int>>{{1}, {2}, {2, 1}, {7}, {2, 7}, {0}, {7, 0}, {1, 0}, {2, 1, 7, 0}})
            layouts.push_back({"groups" + ending, g, folded});
        // The second button; the skin's start tag, whose block reaches the text's end; both.
        for (const std::vector<int>& folded : std::vector<std::vector<int>>{{17}, {6}, {17, 6}})
            layouts.push_back({"published skin" + ending, k, folded});
    }
    return layouts;
}

std::string describe(const FoldLayout& layout)
{
    std::string s = layout.name + ", folded";
    for (const int line : layout.folded)
        s += " " + std::to_string(line);
    return s;
}

} // namespace

// Loads a layout: the skin's syntax, the blocks folded; false when a block would not fold.
class FoldedInputTest : public InputTest
{
protected:
    bool load(const FoldLayout& layout)
    {
        editor->setEnableLineFoldings(true);
        editor->setSyntaxDefinition(shippedDefinition());
        editor->UnfoldAllLines();
        setText(layout.text);
        editor->finishHighlighting();
        for (const int line : layout.folded) {
            editor->ToggleLineFold(line);
            if (!editor->lines()->getLine(line)->folded)
                return false;
        }
        editor->changeSelection(0, 0, false);
        return true;
    }
    bool shown(int line) { return editor->lines()->getLine(line)->visible; }
    int lastShownLine()
    {
        int last = editor->lines()->Count() - 1;
        while (last > 0 && !shown(last))
            --last;
        return last;
    }
    // The caret on a line's start, which scrolls the line into view.
    void placeCaretShowingLine(int line) { placeCaret(editor->lines()->getLine(line)->Offset()); }
    int lineEnd(int line)
    {
        const TextLine* l = editor->lines()->getLine(line);
        return l->Offset() + l->Length() - l->delimiterLength;
    }
};

// Select All and Ctrl+Shift+End take the whole text and to its end, the lines that folds hide
// included, and the folds stay; a copy holds, and a deletion takes, all of it. Ctrl+End goes
// to the text's real end, and the caret stands on a shown line there.
TEST_F(FoldedInputTest, SelectAllAndTheKeysToTheTextsEndReachItOverEveryFold)
{
    for (const FoldLayout& layout : foldLayouts()) {
        SCOPED_TRACE(describe(layout));
        ASSERT_TRUE(load(layout));
        const QString folds = editor->SaveFoldLines();
        const QString text = layout.text;

        // Edit › Select All, which Ctrl+A runs in the window.
        editor->EditSelectAll();
        EXPECT_EQ(selected().toStdString(), text.toStdString()) << "Ctrl+A";
        host.clipboard.clear();
        key(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(host.clipboard.toStdString(), text.toStdString()) << "Ctrl+A, Ctrl+C";
        EXPECT_EQ(editor->SaveFoldLines(), folds) << "Ctrl+A keeps the folds";
        key(Qt::Key_Delete);
        EXPECT_EQ(editor->Text().toStdString(), "") << "Ctrl+A, Delete";

        ASSERT_TRUE(load(layout));
        key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(editor->SelStart(), 0) << "Ctrl+Shift+End";
        EXPECT_EQ(editor->SelLength(), text.size()) << "Ctrl+Shift+End";
        EXPECT_EQ(editor->SaveFoldLines(), folds) << "Ctrl+Shift+End keeps the folds";

        ASSERT_TRUE(load(layout));
        key(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(editor->CaretPos(), text.size()) << "Ctrl+End";
        EXPECT_TRUE(shown(editor->CaretLine())) << "Ctrl+End";
        typeKey(QStringLiteral("!"));
        EXPECT_EQ(editor->Text().toStdString(), (text + u'!').toStdString()) << "Ctrl+End, typing";
    }
}

// From the end of the last shown line of a text whose last lines a fold hides, the caret keys
// go on over the fold to the text's end: Shift+Right and Shift+Down select the folded part,
// Right and Down put the caret at the text's end on a shown line.
TEST_F(FoldedInputTest, TheKeysGoOnOverAFoldThatReachesTheTextsEnd)
{
    int reachingTheEnd = 0;
    for (const FoldLayout& layout : foldLayouts()) {
        SCOPED_TRACE(describe(layout));
        ASSERT_TRUE(load(layout));
        const int last = lastShownLine();
        if (last == editor->lines()->Count() - 1)
            continue;
        ++reachingTheEnd;
        const QString folds = editor->SaveFoldLines();
        const int from = lineEnd(last);
        const QString rest = layout.text.mid(from);
        for (const Qt::Key k : {Qt::Key_Right, Qt::Key_Down}) {
            const std::string name = k == Qt::Key_Right ? "Right" : "Down";
            ASSERT_TRUE(load(layout));
            placeCaret(from);
            key(k, Qt::ShiftModifier);
            EXPECT_EQ(selected().toStdString(), rest.toStdString()) << "Shift+" << name;
            EXPECT_EQ(editor->SaveFoldLines(), folds) << "Shift+" << name << " keeps the folds";
            host.clipboard.clear();
            key(Qt::Key_C, Qt::ControlModifier);
            EXPECT_EQ(host.clipboard.toStdString(), rest.toStdString()) << "Shift+" << name << ", Ctrl+C";

            ASSERT_TRUE(load(layout));
            placeCaret(from);
            key(k);
            EXPECT_EQ(editor->CaretPos(), layout.text.size()) << name;
            EXPECT_TRUE(shown(editor->CaretLine())) << name;
        }
    }
    EXPECT_EQ(reachingTheEnd, 6);
}

// A selection that a command makes on a line that a fold hides (find, go to line, the selection
// the element finder and the canvas set, the selection undo puts back) opens the blocks that
// hide it and selects the text asked for.
TEST_F(FoldedInputTest, ASelectionMadeByACommandOpensTheFoldsThatHideIt)
{
    struct Command
    {
        const char* name;
        std::function<void(CodeEditField&, int line, int start, const QString& text)> select;
    };
    const Command commands[] = {
        {"Find", [](CodeEditField& e, int, int start,
                    const QString& text) { e.Find(text, false, false, true, start); }},
        {"SelectLine", [](CodeEditField& e, int line, int, const QString&) { e.SelectLine(line, true); }},
        {"SelStart then SelLength",
         [](CodeEditField& e, int, int start, const QString& text) {
             e.setSelStart(start);
             e.setSelLength(int(text.size()));
         }},
        {"selectRange", [](CodeEditField& e, int, int start,
                           const QString& text) { e.selectRange(start, int(text.size())); }},
        {"changeSelection backwards",
         [](CodeEditField& e, int, int start, const QString& text) {
             e.changeSelection(start + int(text.size()), -int(text.size()), false);
         }},
    };
    int checked = 0;
    for (const FoldLayout& layout : foldLayouts()) {
        ASSERT_TRUE(load(layout));
        std::vector<int> hidden;
        for (int line = 0; line < editor->lines()->Count(); ++line)
            if (!shown(line) && !editor->GetLine(line).trimmed().isEmpty())
                hidden.push_back(line);
        // A few of the hidden lines: the first, the last and one between.
        std::vector<int> lines;
        if (!hidden.empty())
            lines = {hidden.front(), hidden[hidden.size() / 2], hidden.back()};
        for (const int line : lines) {
            for (const Command& command : commands) {
                SCOPED_TRACE(describe(layout) + ": " + command.name + " on line " + std::to_string(line));
                ASSERT_TRUE(load(layout));
                const TextLine* l = editor->lines()->getLine(line);
                const QString whole = editor->GetLine(line);
                const QString lineText = whole.left(l->Length() - l->delimiterLength);
                const int indent =
                    int(lineText.size() - QString(lineText).remove(QRegularExpression("^\\s+")).size());
                const QString text =
                    command.name == std::string("SelectLine") ? lineText : lineText.mid(indent);
                const int start = l->Offset() + (command.name == std::string("SelectLine") ? 0 : indent);
                // The folds whose blocks do not hold the line stay folded.
                std::vector<int> keptFolded;
                for (const int folded : layout.folded)
                    if (folded > line || editor->lines()->nextBlockEndLine(folded, false) < line)
                        keptFolded.push_back(folded);
                command.select(*editor, line, start, text);
                ++checked;
                EXPECT_EQ(selected().toStdString(), text.toStdString());
                EXPECT_EQ(editor->SelStart(), start);
                EXPECT_TRUE(shown(line));
                EXPECT_TRUE(shown(editor->CaretLine()));
                for (const int folded : keptFolded)
                    EXPECT_TRUE(editor->lines()->getLine(folded)->folded) << "line " << folded << " unfolded";
                // And the view shows the selection.
                const int row = editor->lines()->getNumberOfVisibleLinesUpToLine(editor->CaretLine());
                EXPECT_GE(row, editor->ScrollPosition());
                EXPECT_LT(row, editor->ScrollPosition() + editor->MaxVisibleLines());
            }
        }
    }
    EXPECT_GT(checked, 200);
}

// A command selecting a folded line with its line break takes nothing of the lines the fold
// hides: the fold stays closed.
TEST_F(FoldedInputTest, ASelectionEndingWhereAFoldedBlockStartsKeepsItFolded)
{
    for (const FoldLayout& layout : foldLayouts()) {
        SCOPED_TRACE(describe(layout));
        ASSERT_TRUE(load(layout));
        const QString folds = editor->SaveFoldLines();
        for (const int line : layout.folded) {
            if (!shown(line))
                continue;
            const TextLine* l = editor->lines()->getLine(line);
            editor->selectRange(l->Offset(), l->Length());
            EXPECT_EQ(selected().toStdString(), editor->GetLine(line).toStdString());
            EXPECT_EQ(editor->SaveFoldLines(), folds);
            EXPECT_FALSE(shown(line + 1));
        }
    }
}

// Undo and redo put the selection back where the change was made, inside a block folded since:
// the block opens and the text is selected.
TEST_F(FoldedInputTest, UndoAndRedoOpenTheFoldOverTheTextTheyPutBack)
{
    for (const FoldLayout& layout : foldLayouts()) {
        SCOPED_TRACE(describe(layout));
        ASSERT_TRUE(load(layout));
        const int line = layout.folded.back() + 1;
        ASSERT_FALSE(shown(line));
        editor->UnfoldAllLines();
        const TextLine* l = editor->lines()->getLine(line);
        const int start = l->Offset() + 2;
        editor->selectRange(start, 3);
        const QString before = selected();
        editor->PasteText(QStringLiteral("XYZW"));
        const QString after = editor->Text();
        for (const int folded : layout.folded)
            editor->ToggleLineFold(folded);
        ASSERT_FALSE(shown(line));
        editor->Undo();
        EXPECT_EQ(editor->Text().toStdString(), layout.text.toStdString());
        EXPECT_TRUE(shown(line)) << "undo";
        EXPECT_TRUE(shown(editor->CaretLine())) << "undo";
        for (const int folded : layout.folded)
            if (!editor->lines()->getLine(folded)->folded)
                editor->ToggleLineFold(folded);
        ASSERT_FALSE(shown(line));
        editor->Redo();
        EXPECT_EQ(editor->Text().toStdString(), after.toStdString());
        EXPECT_TRUE(shown(line)) << "redo";
        EXPECT_TRUE(shown(editor->CaretLine())) << "redo";
    }
}

// Up and Down, with Shift and without, keep the line they move to in view over folded blocks:
// at every step of a seeded walk over each fold layout (folds above the line, below it, around
// it, nested), in a field a few rows high, the line of the selection's moving end (the caret
// without one) is among the lines the field paints whole, and a move to a line already shown
// whole leaves the view where it was. The program's own placing of the caret on a shown line
// comes between the keys.
TEST_F(FoldedInputTest, UpAndDownKeepTheLineTheyMoveToInView)
{
    std::vector<FoldLayout> layouts = foldLayouts();
    QString skin = TestFolders::readFile(TestFolders::dataFile(QStringLiteral("skin/published_skin.xml")));
    if (skin.startsWith(QChar(0xFEFF)))
        skin.remove(0, 1);
    // Of the published skin: the visual and the multibutton; the visual inside the panel, and
    // the panel; the slider, the text and the text zone; the led, the file list and the drop
    // zone; the panel, the video and the scratch wave.
    for (const std::vector<int>& folded :
         std::vector<std::vector<int>>{{10, 54}, {10, 9}, {34, 40, 46}, {60, 66, 70}, {9, 50, 74}})
        layouts.push_back({"published skin", skin, folded});
    editor->setDisplayLineNumbers(true);
    const int rows = 5;
    editor->resize(400, rows * editor->TextHeight() + editor->TextHeight() / 2);
    const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::ShiftModifier};
    int steps = 0;
    int scrolled = 0;
    for (std::size_t index = 0; index < layouts.size(); ++index) {
        const FoldLayout& layout = layouts[index];
        ASSERT_TRUE(load(layout)) << describe(layout);
        LineManager* lm = editor->lines();
        QRandomGenerator random(static_cast<quint32>(index + 1));
        std::vector<int> before = linesShownWhole(*editor);
        for (int step = 0; step < 80; ++step) {
            const QString folds = editor->SaveFoldLines();
            std::string what;
            if (random.bounded(8) == 0) {
                int line = static_cast<int>(random.bounded(lm->Count()));
                line = std::max(lm->previousVisibleLine(line), 0);
                placeCaret(lm->getLine(line)->Offset());
                what = "caret placed on line " + std::to_string(line);
            } else {
                const Qt::Key k = random.bounded(2) == 0 ? Qt::Key_Up : Qt::Key_Down;
                const Qt::KeyboardModifiers m = mods[random.bounded(2)];
                wait(60);
                key(k, m);
                what =
                    std::string(m == Qt::ShiftModifier ? "Shift+" : "") + (k == Qt::Key_Up ? "Up" : "Down");
            }
            SCOPED_TRACE(describe(layout) + ", step " + std::to_string(step) + ": " + what);
            ++steps;
            // A selection's end on a line a kept fold hides shows on the folded line.
            int line = lm->getLineNumberForOffset(editor->movingSelectionEnd(), 0);
            if (!shown(line))
                line = lm->previousVisibleLine(line);
            const std::vector<int> after = linesShownWhole(*editor);
            ASSERT_EQ(int(after.size()), std::min(rows, lm->Count() - lm->invisibleLines()));
            EXPECT_TRUE(std::find(after.begin(), after.end(), line) != after.end())
                << "line " << line << " out of view, shown " << after.front() << " to " << after.back();
            if (editor->SaveFoldLines() == folds &&
                std::find(before.begin(), before.end(), line) != before.end()) {
                EXPECT_EQ(after, before) << "the view moved to line " << line << ", already shown";
            }
            scrolled += after != before;
            before = after;
        }
    }
    EXPECT_GT(steps, 2000);
    EXPECT_GT(scrolled, 300);
}

// ---- Random keys.

TEST_F(InputTest, RandomKeysKeepTheSelectionAndLinesSoundAndUndoBackToTheStart)
{
    const QString start = QStringLiteral("<a x=\"1\">\r\n  (b [c] {d})\r\n</a>");
    setText(start);
    editor->AutoCloseBrackets = true;
    QRandomGenerator random(17);
    const Qt::Key keys[] = {Qt::Key_Left,   Qt::Key_Right, Qt::Key_Up,        Qt::Key_Down,
                            Qt::Key_Return, Qt::Key_Tab,   Qt::Key_Backspace, Qt::Key_Delete,
                            Qt::Key_PageUp, Qt::Key_End,   Qt::Key_Home};
    const Qt::KeyboardModifiers mods[] = {Qt::NoModifier,
                                          Qt::ShiftModifier,
                                          Qt::AltModifier,
                                          Qt::ControlModifier,
                                          Qt::ShiftModifier | Qt::AltModifier,
                                          Qt::ShiftModifier | Qt::ControlModifier};
    const QString typed = QStringLiteral("ab (x)[]{}\"<");
    for (int step = 0; step < 600; ++step) {
        wait(static_cast<int>(random.bounded(400)));
        if (random.bounded(3) == 0)
            type(QString(typed.at(static_cast<int>(random.bounded(typed.size())))));
        else
            key(keys[random.bounded(static_cast<int>(std::size(keys)))],
                mods[random.bounded(static_cast<int>(std::size(mods)))]);
        const int length = editor->TextLength();
        ASSERT_GE(editor->SelStart(), 0) << step;
        ASSERT_LE(editor->SelStart() + editor->SelLength(), length) << step;
        ASSERT_GE(editor->CaretPos(), editor->SelStart()) << step;
        ASSERT_LE(editor->CaretPos(), editor->SelStart() + editor->SelLength()) << step;
        int total = 0;
        for (int i = 0; i < editor->LineCount(); ++i)
            total += editor->lines()->getLine(i)->Length();
        ASSERT_EQ(total, length) << step;
        ASSERT_EQ(editor->lines()->getLineNumberForOffset(editor->CaretPos(), 0), editor->CaretLine())
            << step;
    }
    while (editor->CanUndo())
        editor->Undo();
    EXPECT_EQ(editor->Text(), start);
}

TEST_F(InputTest, EveryOtherKeyGoesThroughTheAutocompleteTriggerFirst)
{
    setText(QStringLiteral("but"));
    placeCaret(3);
    editor->EnableAutocomplete = true;
    QStringList asked;
    editor->ShouldTriggerAutocomplete = [&](const QString& key, bool hasOptions) {
        asked << key + (hasOptions ? QStringLiteral("+") : QStringLiteral("-"));
        return false;
    };
    key(Qt::Key_Tab);
    key(Qt::Key_K, Qt::ControlModifier);
    key(Qt::Key_Left);
    EXPECT_EQ(asked, QStringList({QStringLiteral("\t-"), QStringLiteral("k-")}));
    EXPECT_EQ(editor->Text(), QStringLiteral("but\t")) << "no options: Tab is typed, Command-K is refused";

    editor->ShouldTriggerAutocomplete = [](const QString&, bool) { return true; };
    type(QStringLiteral("x"));
    EXPECT_EQ(editor->Text(), QStringLiteral("but\t")) << "a triggering key is not typed";
}

TEST_F(InputTest, TheGutterEdgeIsTextForClicksAndGutterForTheCursor)
{
    editor->setDisplayLineNumbers(true);
    setText(QStringLiteral("first\nsecond"));
    const int edge = editor->LineNumOffset();
    ASSERT_GT(edge, 0);
    QMouseEvent hover(QEvent::MouseMove, QPointF(edge, 5), editor->mapToGlobal(QPointF(edge, 5)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(editor.get(), &hover);
    EXPECT_EQ(editor->cursor().shape(), Qt::ArrowCursor);
    QMouseEvent text(QEvent::MouseMove, QPointF(edge + 5, 5), editor->mapToGlobal(QPointF(edge + 5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(editor.get(), &text);
    EXPECT_EQ(editor->cursor().shape(), Qt::IBeamCursor);

    placeCaret(8);
    click(QPoint(edge, 5));
    EXPECT_EQ(editor->SelLength(), 0) << "a click on the edge places the caret";
    EXPECT_EQ(editor->CaretPos(), 0);
}

// ---- Characters beyond the Basic Multilingual Plane, Tab on lines, the platform's double click.

TEST_F(InputTest, ASurrogatePairIsTypedSteppedOverDeletedAndSavedAsOneCharacter)
{
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString phones = QString::fromUtf8("\xF0\x9F\x8E\xA7");
    setText(QStringLiteral("<a>"));
    placeCaret(3);
    for (const QString& typed : {QStringLiteral(" "), grin, QStringLiteral("X"), phones})
        typeKey(typed);
    EXPECT_EQ(editor->Text(), QStringLiteral("<a> ") + grin + QStringLiteral("X") + phones);

    // Backspace takes the whole pair, never half of it.
    key(Qt::Key_Backspace);
    EXPECT_EQ(editor->Text(), QStringLiteral("<a> ") + grin + QStringLiteral("X"));
    // Left steps over a pair in one press.
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(editor->CaretPos(), 4);
    typeKey(QStringLiteral("Z"));
    EXPECT_EQ(editor->Text(), QStringLiteral("<a> Z") + grin + QStringLiteral("X"));
    // Right, Shift+Right and Shift+Left take the pair whole.
    key(Qt::Key_Right);
    EXPECT_EQ(editor->CaretPos(), 7);
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(selected(), grin);
    placeCaret(5);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(selected(), grin);
    // Delete takes the pair whole too.
    placeCaret(5);
    key(Qt::Key_Delete);
    EXPECT_EQ(editor->Text(), QStringLiteral("<a> ZX"));
    editor->Undo();
    EXPECT_EQ(editor->Text(), QStringLiteral("<a> Z") + grin + QStringLiteral("X"));

    // The saved file holds the characters, and reading it back gives the same text.
    const QString path = folders.documents() + QStringLiteral("/pair.xml");
    ASSERT_TRUE(editor->Save(path));
    const QByteArray bytes = TestFolders::readBytes(path);
    EXPECT_EQ(bytes, QByteArray("<a> Z\xF0\x9F\x98\x80X"));
    EXPECT_FALSE(bytes.contains('?'));
    EXPECT_EQ(TextFile::Decode(bytes), editor->Text());
}

TEST_F(InputTest, WordMovesAndWordDeletionsNeverSplitASurrogatePair)
{
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString text =
        QStringLiteral("ab ") + grin + grin + QStringLiteral(" cd") + grin + QStringLiteral("e");
    setText(text);
    const auto inside = [&](int offset) {
        return offset > 0 && offset < text.size() && text.at(offset).isLowSurrogate();
    };
    for (const Qt::Key k : {Qt::Key_Left, Qt::Key_Right}) {
        for (const Qt::KeyboardModifiers mods :
             {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
            for (int from = 0; from <= text.size(); ++from) {
                if (inside(from))
                    continue;
                placeCaret(from);
                key(k, mods);
                EXPECT_FALSE(inside(editor->SelStart())) << from << " key " << k;
                EXPECT_FALSE(inside(editor->SelStart() + editor->SelLength())) << from << " key " << k;
            }
        }
    }
    for (const Qt::Key k : {Qt::Key_Backspace, Qt::Key_Delete}) {
        for (int from = 0; from <= text.size(); ++from) {
            if (inside(from))
                continue;
            setText(text);
            placeCaret(from);
            key(k, Qt::AltModifier);
            const QString now = editor->Text();
            for (qsizetype i = 0; i < now.size(); ++i) {
                const bool paired = now.at(i).isHighSurrogate()
                                        ? i + 1 < now.size() && now.at(i + 1).isLowSurrogate()
                                    : now.at(i).isLowSurrogate() ? i > 0 && now.at(i - 1).isHighSurrogate()
                                                                 : true;
                EXPECT_TRUE(paired) << from << " key " << k << " at " << i;
            }
        }
    }
}

// A character beyond the Basic Multilingual Plane typed, pasted or deleted on a line inside a
// comment while the highlighter is still busy with the key before (as "a", then the emoji): the
// lines below are coloured and painted as in an editor that was given the final text.
TEST_F(InputTest, LinesBelowASurrogatePairEditColourAndPaintAsTheirOwnText)
{
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString phones = QString::fromUtf8("\xF0\x9F\x8E\xA7");
    const QString skin =
        QStringLiteral("<!--\n    keep the credits\n-->\n<skin name=\"a\" version=\"2020\">\n"
                       "    <panel name=\"battery\" visible=\"yes\"/>\n</skin>");
    const int creditsEnd = static_cast<int>(skin.indexOf(QLatin1String("credits")) + 7);
    struct Case
    {
        const char* name;
        std::function<void()> keys;
        QString line;
    };
    const std::vector<Case> cases = {
        {"typed",
         [&] {
             typeKey(QStringLiteral("a"));
             typeKey(grin);
         },
         QStringLiteral("    keep the creditsa") + grin},
        {"pasted",
         [&] {
             typeKey(QStringLiteral("a"));
             host.clipboard = QStringLiteral(" ") + grin + QStringLiteral("X") + phones;
             editor->EditPaste();
         },
         QStringLiteral("    keep the creditsa ") + grin + QStringLiteral("X") + phones},
        {"deleted",
         [&] {
             typeKey(grin);
             editor->finishHighlighting();
             typeKey(QStringLiteral("a"));
             key(Qt::Key_Backspace);
             key(Qt::Key_Backspace);
         },
         QStringLiteral("    keep the credits")},
    };
    const auto runs = [](CodeEditField& field) {
        std::vector<std::string> lines;
        for (int i = 0; i < field.LineCount(); ++i)
            lines.push_back(describeSegments(field.lines()->getLine(i)->Segments()));
        return lines;
    };
    const auto picture = [](CodeEditField& field) {
        QImage image(field.size(), QImage::Format_RGB32);
        field.render(&image);
        return image;
    };
    // The rows below the caret's line (that line shows the caret) that differ.
    const auto differing = [&](const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 2 * editor->TextHeight(); y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    ++n;
        return n;
    };
    // VEXLOR_EDITOR_INPUT_PICTURES=<folder> keeps the pictures for a look.
    const QString folder = qEnvironmentVariable("VEXLOR_EDITOR_INPUT_PICTURES");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor->setSyntaxDefinition(shippedDefinition());
        setText(skin);
        editor->finishHighlighting();
        picture(*editor);
        placeCaret(creditsEnd);
        c.keys();
        ASSERT_EQ(editor->GetLine(1), c.line + QLatin1Char('\n'));
        // As the key leaves them (the caret's line is coloured before it returns), and once the
        // highlighter is through.
        const std::vector<std::string> runsAtOnce = runs(*editor);
        const QImage atOnce = picture(*editor);
        editor->finishHighlighting();
        const std::vector<std::string> runsLater = runs(*editor);
        const QImage later = picture(*editor);

        CodeEditField fresh;
        fresh.resize(editor->size());
        fresh.setTextFont(QStringLiteral("System"));
        fresh.setTextSize(12);
        fresh.setSyntaxDefinition(shippedDefinition());
        fresh.setText(editor->Text());
        fresh.show();
        fresh.finishHighlighting();
        const std::vector<std::string> expectedRuns = runs(fresh);
        const QImage expected = picture(fresh);
        for (size_t i = 1; i < expectedRuns.size(); ++i) {
            EXPECT_EQ(runsAtOnce.at(i), expectedRuns.at(i)) << "line " << i << " at once";
            EXPECT_EQ(runsLater.at(i), expectedRuns.at(i)) << "line " << i << " later";
        }
        EXPECT_EQ(differing(atOnce, expected), 0) << "at once";
        EXPECT_EQ(differing(later, expected), 0) << "later";
        if (!folder.isEmpty()) {
            atOnce.save(folder + QStringLiteral("/pair-%1-at-once.png").arg(QLatin1String(c.name)));
            later.save(folder + QStringLiteral("/pair-%1-later.png").arg(QLatin1String(c.name)));
            expected.save(folder + QStringLiteral("/pair-%1-fresh.png").arg(QLatin1String(c.name)));
        }
    }
}

TEST_F(InputTest, CtrlLeftPassesARunOfMarksAsOneStop)
{
    const QString text = QStringLiteral("<font name=\"Lato\"/>");
    setText(text);
    placeCaret(int(text.size()));
    key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(editor->CaretPos(), text.indexOf(QLatin1String("\"/>")));
    key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(editor->CaretPos(), text.indexOf(QLatin1String("Lato")));
    placeCaret(text.indexOf(QLatin1String("\"/>")));
    key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(editor->CaretPos(), text.size());
}

TEST_F(InputTest, TabAndShiftTabIndentTheSelectedLinesByTheTextsOwnStepAsOneUndo)
{
    // The text indents by two blanks; the selection runs over two lines and the blank one after
    // them, up to the start of the next.
    const QString text = QStringLiteral("<skin>\n  <a>\n    <b/>\n  </a>\n\n</skin>");
    setText(text);
    const int from = int(text.indexOf(QLatin1String("  <a>")));
    const int to = int(text.indexOf(QLatin1String("</skin>")));
    editor->changeSelection(from, to - from, false);
    key(Qt::Key_Tab);
    const QString indented = QStringLiteral("<skin>\n    <a>\n      <b/>\n    </a>\n\n</skin>");
    EXPECT_EQ(editor->Text(), indented);
    // The selection stays on the same lines, whole.
    EXPECT_EQ(selected(), QStringLiteral("    <a>\n      <b/>\n    </a>\n\n"));
    key(Qt::Key_Tab);
    EXPECT_EQ(editor->Text(), QStringLiteral("<skin>\n      <a>\n        <b/>\n      </a>\n\n</skin>"));
    // Shift+Tab arrives as Backtab with Shift held.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(editor->Text(), indented);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(editor->Text(), QStringLiteral("<skin>\n<a>\n  <b/>\n</a>\n\n</skin>"));
    // Each key is one undo step.
    editor->Undo();
    EXPECT_EQ(editor->Text(), text);
    editor->Undo();
    EXPECT_EQ(editor->Text(), indented);
    // Tab within one line still types a tab over the selection.
    setText(QStringLiteral("a bc d"));
    editor->changeSelection(2, 2, false);
    key(Qt::Key_Tab);
    EXPECT_EQ(editor->Text(), QStringLiteral("a \t d"));
}

TEST_F(InputTest, ADoubleClickInThePlatformsEventOrderSelectsTheWordAndATripleTheLine)
{
    // Under X11 the second press of a double click arrives as the double-click event alone.
    setText(QStringLiteral("first line\nsecond line\nthird"));
    const QPoint p = pointAt(14);
    wait(100);
    mouse(QEvent::MouseButtonPress, p);
    mouse(QEvent::MouseButtonRelease, p);
    wait(5);
    mouse(QEvent::MouseButtonDblClick, p);
    mouse(QEvent::MouseButtonRelease, p);
    EXPECT_EQ(selected(), QStringLiteral("second"));
    wait(5);
    mouse(QEvent::MouseButtonPress, p);
    mouse(QEvent::MouseButtonRelease, p);
    EXPECT_EQ(selected(), QStringLiteral("second line\n"));
}

TEST_F(InputTest, AfterCtrlHomeDownGoesToTheStartOfTheSecondLine)
{
    setText(QStringLiteral("first line\nsecond line\nthird line"));
    placeCaret(20);
    editor->updateDesiredColumn(-1);
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(editor->CaretPos(), 0);
    key(Qt::Key_Down);
    EXPECT_EQ(editor->CaretPos(), 11);
}

namespace {

// The corpus skin a tester folds on its templates (the <define> lines 10, 19 and 30).
QString clubFourDecks()
{
    QString club = TestFolders::readFile(TestFolders::dataFile(QStringLiteral("corpus/club_four_decks.xml")));
    if (club.startsWith(QChar(0xFEFF)))
        club.remove(0, 1);
    return club;
}

// The layouts above and the corpus skin folded on its templates: all of them, one, or two side
// by side.
std::vector<FoldLayout> foldLayoutsWithTemplates()
{
    std::vector<FoldLayout> layouts = foldLayouts();
    for (const std::vector<int>& folded : std::vector<std::vector<int>>{{9, 18, 29}, {9}, {18}, {9, 18}})
        layouts.push_back({"club four decks", clubFourDecks(), folded});
    return layouts;
}

// What an edit did to the text: the characters from start to end of the text before it gave way
// to what now stands there.
struct Change
{
    int start;
    int end;
};

// Two texts compared where they first part, without printing the whole skin.
void expectSameText(const QString& actual, const QString& expected, const char* what)
{
    if (actual == expected)
        return;
    const qsizetype at = ChangedSpan::CommonStart(actual, expected);
    ADD_FAILURE() << what << ": the texts part at " << at << ": \"" << actual.mid(at, 40).toStdString()
                  << "\" where \"" << expected.mid(at, 40).toStdString() << "\" was expected";
}

std::string numbers(const std::vector<int>& lines)
{
    std::string s;
    for (const int line : lines)
        s += std::to_string(line) + " ";
    return s;
}

} // namespace

// The rule an edit next to folded blocks keeps: a fold whose first line keeps its characters as
// they were, and whose hidden lines the edit does not reach, stays folded (lines taken out that
// end where it starts, or lines put in at its column 0, leave it alone); any other fold the edit
// reaches opens. Undo gives back the text and the folds as they were: the ones the edit kept, and
// the ones whose lines it took away whole, on their old lines, and Redo the edit's text and folds
// again, however many rounds of Undo and Redo came before. Checked
// on what the editor shows: the lines it hides and shows folded, the line numbers its gutter
// paints, and the text.
class FoldRuleTest : public FoldedInputTest
{
protected:
    // The edits a user makes next to the folded line `f`, whose shown line above is `above` (the
    // one above that `twoAbove`, -1 when there is none). Each returns what it changes, or start -1
    // where it does not fit; `undos` is the number of steps that take it back.
    struct Gesture
    {
        const char* name;
        std::function<Change(int f, int above, int twoAbove)> make;
        int undos = 1;
    };

    // The editor as it stood before an edit.
    struct Before
    {
        QString text;
        std::vector<int> starts;
        std::vector<std::pair<int, int>> folds; // the line that opens each fold, and its last
        int startOf(int line) const
        {
            return line < int(starts.size()) ? starts[size_t(line)] : int(text.size()) + 1;
        }
    };

    void SetUp() override
    {
        FoldedInputTest::SetUp();
        editor->setDisplayLineNumbers(true);
    }

    int start(int line) { return editor->lines()->getLine(line)->Offset(); }
    // Where the block folded on a line ends with its last line's break: the next line's start,
    // or the text's end.
    int blockEnd(int folded)
    {
        const TextLine* last = editor->lines()->getLine(editor->lines()->nextBlockEndLine(folded, false));
        return last->Offset() + last->Length();
    }
    // (Undo leaves the caret after the lines it gives back: after a block that ends the text
    // without a line break, that is inside the block, which the caret opens wherever it stands.)
    bool reachesAnOpenEnd(int folded)
    {
        return blockEnd(folded) == editor->TextLength() && !editor->Text().endsWith(u'\n');
    }
    // Folds or unfolds the block a shown line opens, as a click on its fold mark does.
    void clickFoldMark(int line)
    {
        const bool folded = editor->lines()->getLine(line)->folded;
        editor->ToggleLineFold(line);
        EXPECT_NE(editor->lines()->getLine(line)->folded, folded) << "the fold mark of line " << line;
    }
    // The blocks of shown lines that lie whole within the change, or (`away`) wholly before or
    // after it.
    std::vector<int> blocksOpening(const Change change, bool away)
    {
        std::vector<int> found;
        for (int line = 0; line < editor->lines()->Count(); ++line) {
            if (!shown(line) || !editor->lines()->getLine(line)->isBlockStart ||
                editor->lines()->nextBlockEndLine(line, false) < 0)
                continue;
            const int from = start(line);
            const int to = blockEnd(line);
            if (away ? to <= change.start || from > change.end : from >= change.start && to <= change.end)
                found.push_back(line);
        }
        return found;
    }
    void clickNumber(int line, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // A Shift+click goes on from the selection there is; a plain click first shows the line.
        if (mods == Qt::NoModifier)
            placeCaretShowingLine(line);
        wait(60);
        click(QPoint(1, pointAt(start(line)).y()), mods);
    }

    std::vector<Gesture> gestures()
    {
        return {
            {"a click on the number of the line above, Delete",
             [this](int f, int above, int) {
                 const Change change{start(above), start(f)};
                 clickNumber(above);
                 EXPECT_EQ(editor->SelStart(), change.start);
                 EXPECT_EQ(editor->SelLength(), change.end - change.start);
                 key(Qt::Key_Delete);
                 return change;
             }},
            {"a click on the number two lines up, a Shift+click on the one above, Delete",
             [this](int f, int above, int twoAbove) {
                 if (twoAbove < 0)
                     return Change{-1, -1};
                 const Change change{start(twoAbove), start(f)};
                 clickNumber(twoAbove);
                 clickNumber(above, Qt::ShiftModifier);
                 EXPECT_EQ(editor->SelStart(), change.start);
                 EXPECT_EQ(editor->SelLength(), change.end - change.start);
                 key(Qt::Key_Delete);
                 return change;
             }},
            {"a click on the folded line's number, Delete",
             [this](int f, int, int) {
                 if (reachesAnOpenEnd(f))
                     return Change{-1, -1};
                 const Change change{start(f), blockEnd(f)};
                 clickNumber(f);
                 EXPECT_EQ(editor->SelStart(), change.start);
                 EXPECT_EQ(editor->SelLength(), change.end - change.start);
                 key(Qt::Key_Delete);
                 return change;
             }},
            {"a click on the number of the line above, a Shift+click on the folded line's, Ctrl+X",
             [this](int f, int above, int) {
                 if (reachesAnOpenEnd(f))
                     return Change{-1, -1};
                 const Change change{start(above), blockEnd(f)};
                 clickNumber(above);
                 clickNumber(f, Qt::ShiftModifier);
                 EXPECT_EQ(editor->SelStart(), change.start);
                 EXPECT_EQ(editor->SelLength(), change.end - change.start);
                 key(Qt::Key_X, Qt::ControlModifier);
                 return change;
             }},
            {"Home, Shift+Down on the line above, Ctrl+X",
             [this](int f, int above, int) {
                 const Change change{start(above), start(f)};
                 placeCaret(lineEnd(above));
                 key(Qt::Key_Home);
                 key(Qt::Key_Down, Qt::ShiftModifier);
                 host.clipboard.clear();
                 key(Qt::Key_X, Qt::ControlModifier);
                 EXPECT_EQ(host.clipboard.size(), change.end - change.start);
                 return change;
             }},
            {"Ctrl+X of the line above, Ctrl+V where it was",
             [this](int f, int above, int) {
                 const Change change{start(above), start(f)};
                 placeCaret(lineEnd(above));
                 key(Qt::Key_Home);
                 key(Qt::Key_Down, Qt::ShiftModifier);
                 key(Qt::Key_X, Qt::ControlModifier);
                 key(Qt::Key_V, Qt::ControlModifier);
                 return change;
             },
             2},
            {"Ctrl+V of a whole line at the folded line's column 0",
             [this](int f, int above, int) {
                 host.clipboard = editor->GetLine(above);
                 const Change change{start(f), start(f)};
                 placeCaretShowingLine(f);
                 wait(60);
                 click(pointAt(start(f)));
                 EXPECT_EQ(editor->CaretPos(), start(f));
                 key(Qt::Key_V, Qt::ControlModifier);
                 return change;
             }},
            {"Return at the end of the line above",
             [this](int, int above, int) {
                 const int at = lineEnd(above);
                 placeCaret(at);
                 key(Qt::Key_Return);
                 return Change{at, at};
             }},
            {"typing at the end of the line above",
             [this](int, int above, int) {
                 // (A letter typed into a folded line itself leaves it folded while the line still
                 // opens its block: not a case of the rule.)
                 if (editor->lines()->getLine(above)->folded)
                     return Change{-1, -1};
                 const int at = lineEnd(above);
                 placeCaret(at);
                 typeKey(QStringLiteral("x"));
                 // A key typed on a line that begins with an end tag lines the tag up with its
                 // start tag's line, whose blanks take the place of the line's own (lines pasted
                 // or broken earlier in a walk may stand indented otherwise).
                 if (editor->GetLine(above).trimmed().startsWith(QStringLiteral("</")))
                     return Change{start(above), at};
                 return Change{at, at};
             }},
            {"Backspace at the start of the line above",
             [this](int, int above, int) {
                 if (above == 0)
                     return Change{-1, -1};
                 const Change change{start(above) - editor->lines()->getLine(above - 1)->delimiterLength,
                                     start(above)};
                 placeCaret(start(above));
                 key(Qt::Key_Backspace);
                 return change;
             }},
            {"Delete at the end of the line above",
             [this](int, int above, int) {
                 const Change change{lineEnd(above), start(above + 1)};
                 placeCaret(lineEnd(above));
                 key(Qt::Key_Delete);
                 return change;
             }},
            {"Return inside the folded line",
             [this](int f, int, int) {
                 const int at = lineEnd(f) - 1;
                 placeCaret(at);
                 key(Qt::Key_Return);
                 return Change{at, at};
             }},
            {"a replacement in the first line the fold hides",
             [this](int f, int, int) {
                 const int at = lineEnd(f + 1) - 1;
                 if (at < start(f + 1))
                     return Change{-1, -1};
                 editor->Replace_private(at, 1, QStringLiteral("y"), editor->newUndoStepID(), false, false);
                 return Change{at, at + 1};
             }},
        };
    }

    Before before()
    {
        Before b;
        b.text = editor->Text();
        for (int line = 0; line < editor->lines()->Count(); ++line) {
            b.starts.push_back(start(line));
            if (editor->lines()->getLine(line)->folded)
                b.folds.push_back({line, editor->lines()->nextBlockEndLine(line, false)});
        }
        return b;
    }

    std::vector<int> foldedLines()
    {
        std::vector<int> lines;
        for (int line = 0; line < editor->lines()->Count(); ++line)
            if (editor->lines()->getLine(line)->folded)
                lines.push_back(line);
        return lines;
    }
    std::vector<int> hiddenLines()
    {
        std::vector<int> lines;
        for (int line = 0; line < editor->lines()->Count(); ++line)
            if (!shown(line))
                lines.push_back(line);
        return lines;
    }
    // The gutter paints the numbers of the shown lines one after another, none of the hidden.
    void expectPaintedNumbers(const std::vector<int>& hidden)
    {
        const std::vector<int> painted = linesShownWhole(*editor);
        ASSERT_FALSE(painted.empty());
        std::vector<int> expected;
        for (int line = painted.front(); line < editor->lines()->Count() && expected.size() < painted.size();
             ++line)
            if (!std::binary_search(hidden.begin(), hidden.end(), line))
                expected.push_back(line);
        EXPECT_EQ(numbers(painted), numbers(expected)) << "line numbers painted";
    }

    // Checks the editor after an edit against the rule; returns the folds it had to keep, by
    // their lines before the edit.
    std::vector<std::pair<int, int>> expectRule(const Before& b, const Change change)
    {
        const QString after = editor->Text();
        const int insertedLength = int(after.size() - b.text.size()) + change.end - change.start;
        EXPECT_GE(insertedLength, 0);
        const QString inserted = after.mid(change.start, std::max(insertedLength, 0));
        // The text: only the changed span differs.
        expectSameText(after.left(change.start), b.text.left(change.start), "before the change");
        expectSameText(after.mid(change.start + insertedLength), b.text.mid(change.end), "after the change");

        const bool fromLineStart = change.start == 0 || b.text.at(change.start - 1) == u'\n';
        const bool wholeLinesIn = inserted.isEmpty() || inserted.endsWith(u'\n');
        std::vector<std::pair<int, int>> kept;
        std::vector<int> folded;
        std::vector<int> hidden;
        for (const auto& [first, last] : b.folds) {
            const int at = b.startOf(first);
            const bool untouched = change.end < at || (change.end == at && fromLineStart && wholeLinesIn) ||
                                   change.start >= b.startOf(last + 1);
            if (!untouched)
                continue;
            kept.push_back({first, last});
            const int moved = change.end <= at ? at + insertedLength - (change.end - change.start) : at;
            const int now = int(after.left(moved).count(u'\n'));
            folded.push_back(now);
            for (int line = now + 1; line <= now + last - first; ++line)
                hidden.push_back(line);
        }
        std::sort(folded.begin(), folded.end());
        std::sort(hidden.begin(), hidden.end());
        hidden.erase(std::unique(hidden.begin(), hidden.end()), hidden.end());
        EXPECT_EQ(numbers(foldedLines()), numbers(folded)) << "folded after the edit";
        EXPECT_EQ(numbers(hiddenLines()), numbers(hidden)) << "hidden after the edit";
        expectPaintedNumbers(hidden);
        return kept;
    }

    // After Undo: the text as before, the kept folds on their old lines, and the folds whose
    // lines the edit took away whole, which Undo gives back; no other.
    void expectUndone(const Before& b, const Change change, std::vector<std::pair<int, int>> kept)
    {
        expectSameText(editor->Text(), b.text, "after Undo");
        for (const auto& [first, last] : b.folds)
            if (b.startOf(first) >= change.start &&
                std::min(b.startOf(last + 1), int(b.text.size())) <= change.end)
                kept.push_back({first, last});
        std::vector<int> folded;
        std::vector<int> hidden;
        for (const auto& [first, last] : kept) {
            folded.push_back(first);
            for (int line = first + 1; line <= last; ++line)
                hidden.push_back(line);
        }
        std::sort(folded.begin(), folded.end());
        std::sort(hidden.begin(), hidden.end());
        hidden.erase(std::unique(hidden.begin(), hidden.end()), hidden.end());
        EXPECT_EQ(numbers(foldedLines()), numbers(folded)) << "folded after Undo";
        EXPECT_EQ(numbers(hiddenLines()), numbers(hidden)) << "hidden after Undo";
        expectPaintedNumbers(hidden);
    }

    // Rounds of Undo and Redo after an edit (each as many steps as the gesture took), checked at
    // every step: Undo gives back the text and the folds as before the edit, Redo the edited text
    // with the folds as the edit left them, however many rounds came before. Between an Undo and
    // its Redo `refold` may fold or unfold blocks, as a user does: that Redo and
    // the Undo after it then start from the folds so left. The last round stops after its Undo
    // when `endUndone`, else after its Redo.
    void expectRounds(Before b, const Change change, std::vector<std::pair<int, int>> kept, int undos,
                      int rounds, bool endUndone, const std::function<void(int round)>& refold = {})
    {
        const QString edited = editor->Text();
        for (int round = 1; round <= rounds; ++round) {
            SCOPED_TRACE("Undo " + std::to_string(round));
            for (int i = 0; i < undos; ++i)
                editor->Undo();
            editor->finishHighlighting();
            expectUndone(b, change, kept);
            if (round == rounds && endUndone)
                return;
            if (refold) {
                refold(round);
                b = before();
                expectSameText(b.text, editor->Text(), "folding");
            }
            SCOPED_TRACE("Redo " + std::to_string(round) + ", folded " + numbers(foldedLines()));
            for (int i = 0; i < undos; ++i)
                editor->Redo();
            editor->finishHighlighting();
            expectSameText(editor->Text(), edited, "after Redo");
            kept = expectRule(b, change);
        }
    }

    // The shown lines next to a folded line, as the gestures take them.
    std::pair<int, int> linesAbove(int f)
    {
        const int above = editor->lines()->previousVisibleLine(f - 1);
        return {above, above > 0 ? editor->lines()->previousVisibleLine(above - 1) : -1};
    }
};

// Every gesture next to every folded line of the layouts, each from the layout as loaded, then
// taken back, done again and taken back: Undo, Redo, Undo, Redo, Undo.
TEST_F(FoldRuleTest, EditsNextToEveryFoldedLine)
{
    int allKept = 0;
    int someOpened = 0;
    for (const FoldLayout& layout : foldLayoutsWithTemplates()) {
        for (const int f : layout.folded) {
            for (const Gesture& gesture : gestures()) {
                SCOPED_TRACE(describe(layout) + ": " + gesture.name + " next to line " + std::to_string(f));
                ASSERT_TRUE(load(layout));
                if (!shown(f) || f == 0)
                    continue;
                const auto [above, twoAbove] = linesAbove(f);
                const Before b = before();
                const Change change = gesture.make(f, above, twoAbove);
                if (change.start < 0)
                    continue;
                const auto kept = expectRule(b, change);
                (kept.size() == b.folds.size() ? allKept : someOpened) += 1;
                // Before the second Redo the blocks the edit takes away whole are folded and
                // unfolded the other way round.
                expectRounds(b, change, kept, gesture.undos, 3, true, [&](int round) {
                    if (round == 2)
                        for (const int line : blocksOpening(change, false))
                            if (shown(line))
                                clickFoldMark(line);
                });
            }
        }
    }
    // Both sides of the rule were met, many times over.
    EXPECT_GT(allKept, 100);
    EXPECT_GT(someOpened, 50);
}

// Seeded walks over the corpus skin: random blocks folded, then gestures one after another next
// to random folded lines (a block folded anew when none is), each checked against the rule, and
// now and then taken back with Undo and done again with Redo, a few rounds.
TEST_F(FoldRuleTest, SeededWalksKeepTheRuleAtEveryStep)
{
    const std::vector<Gesture> all = gestures();
    int steps = 0;
    for (quint32 seed = 1; seed <= 12; ++seed) {
        QRandomGenerator random(seed);
        ASSERT_TRUE(load({"club four decks", clubFourDecks(), {}}));
        for (int line = 0; line < editor->lines()->Count(); ++line)
            if (editor->lines()->getLine(line)->isBlockStart && shown(line) && random.bounded(3) == 0)
                editor->ToggleLineFold(line);
        for (int step = 0; step < 25; ++step) {
            std::vector<int> candidates;
            for (int line = 1; line < editor->lines()->Count(); ++line)
                if (editor->lines()->getLine(line)->folded && shown(line))
                    candidates.push_back(line);
            if (candidates.empty()) {
                for (int line = 1; line < editor->lines()->Count(); ++line)
                    if (editor->lines()->getLine(line)->isBlockStart && shown(line))
                        candidates.push_back(line);
                if (candidates.empty())
                    break;
                editor->ToggleLineFold(candidates[random.bounded(int(candidates.size()))]);
                continue;
            }
            const int f = candidates[random.bounded(int(candidates.size()))];
            // Each gesture an Undo step of its own, however the caret got there.
            wait(200);
            const Gesture& gesture = all[random.bounded(int(all.size()))];
            SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step) + ": " +
                         gesture.name + " next to line " + std::to_string(f));
            const auto [above, twoAbove] = linesAbove(f);
            const Before b = before();
            const Change change = gesture.make(f, above, twoAbove);
            if (change.start < 0)
                continue;
            ++steps;
            const auto kept = expectRule(b, change);
            // Taken back now and then, after a few rounds of Undo and Redo; the walk goes on from
            // the text as the last of them left it.
            // Between them the user now and then folds or unfolds a block the edit took away
            // whole, or one away from it.
            if (random.bounded(3) == 0)
                expectRounds(b, change, kept, gesture.undos, 1 + int(random.bounded(3)),
                             random.bounded(2) == 0, [&](int) {
                                 for (const bool away : {false, true}) {
                                     const std::vector<int> blocks = blocksOpening(change, away);
                                     if (!blocks.empty() && random.bounded(2) == 0)
                                         clickFoldMark(blocks[random.bounded(int(blocks.size()))]);
                                 }
                             });
            if (HasFailure())
                return;
        }
    }
    EXPECT_GT(steps, 200);
}
