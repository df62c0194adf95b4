// The code editor's keys under a user's hand on a published skin: a selection dragged with the
// mouse goes on with Shift+Up and Shift+Down from where the mouse was released, as the same
// selection made with the keys does; this platform's other clipboard keys (Ctrl+Insert,
// Shift+Delete, Shift+Insert) copy, cut and paste as Ctrl+C, Ctrl+X and Ctrl+V do; Undo of a cut
// leaves the caret after the text it gives back; dragged text moves (with Ctrl, copies), leaves
// the caret where the button was released, and typing after the drop is an undo step of its own;
// and Find and Replace closes with the first Escape after a Return found a match.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenGrab.h"
#include "ScreenTruth.h"
#include "WalkSteps.h"

#include "editor/CodeEditField.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "support/SavedSkinFile.h"
#include "support/TestFolders.h"
#include "tools/Find_Window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

#include <cmath>

using namespace DesktopProgram;

namespace {

class EditorKeysWalks : public DesktopWalk
{
protected:
    // After every gesture, what the window shows is what it holds.
    ScreenTruth::Watch screenTruth;

    // The published skin opened, its text given the keyboard by a click on its second line;
    // null when the program did not come up or the text did not take the keyboard.
    MainWindow* startInPublishedText()
    {
        if (!RealInput::available())
            return nullptr;
        MainWindow* w = startWithSkin(copyPublishedSkin(Folders::documents() + QStringLiteral("/skins")));
        if (!w)
            return nullptr;
        CodeEditField& editor = *w->Skin_EditField();
        RealInput::click(&editor, pointAtCharacter(editor, editor.CharPosAtLineNum(1)));
        return waitFor(QStringLiteral("the editor's focus"), [&] { return editor.hasFocus(); }) ? w : nullptr;
    }
};

// A place of the editor's text as a line and a column, and the selection's two ends.
struct WalkPlace
{
    int line = 0;
    int column = 0;
    bool operator==(const WalkPlace& other) const = default;
};

struct WalkEnds
{
    WalkPlace fixed;
    WalkPlace moving;
    bool operator==(const WalkEnds& other) const = default;
};

std::string describeWalkEnds(const WalkEnds& e)
{
    return std::to_string(e.fixed.line) + ":" + std::to_string(e.fixed.column) + "->" +
           std::to_string(e.moving.line) + ":" + std::to_string(e.moving.column);
}

WalkPlace placeOfOffset(CodeEditField& editor, int offset)
{
    const int line = editor.lines()->getLineNumberForOffset(offset, 0);
    return {line, offset - editor.CharPosAtLineNum(line)};
}

// The caret is the selection's fixed end; the other end is the one the keys move.
WalkEnds endsOf(CodeEditField& editor)
{
    const int fixed = editor.CaretPos();
    const int start = editor.SelStart();
    const int end = start + editor.SelLength();
    return {placeOfOffset(editor, fixed), placeOfOffset(editor, fixed == start ? end : start)};
}

int offsetOf(CodeEditField& editor, const WalkPlace& p)
{
    return editor.CharPosAtLineNum(p.line) + p.column;
}

} // namespace

// A drag over two lines, from right to left and from left to right, then Shift+Down or Shift+Up:
// the end that moves is the one where the mouse was released, at its column, and the selection
// is the one the same gesture gives after the same selection made with Shift and the arrows.
TEST_F(EditorKeysWalks, AfterADragShiftUpAndDownGoOnFromWhereTheMouseWasReleased)
{
    ASSERT_TRUE(RealInput::available()) << "no XTest on the walk's X server";
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    const QStringList lines = withLineFeeds(editor.Text()).split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 14);
    // The visual's size and off lines, indented alike and longer than 30 characters.
    ASSERT_TRUE(lines.at(12).trimmed().startsWith(QLatin1String("<size width=\"30\"")));
    ASSERT_TRUE(lines.at(13).trimmed().startsWith(QLatin1String("<off ")));
    RealInput::click(&editor, pointAtCharacter(editor, editor.CharPosAtLineNum(1)));
    ASSERT_TRUE(waitFor(QStringLiteral("the editor's focus"), [&] { return editor.hasFocus(); }));
    settle();

    const struct
    {
        const char* name;
        WalkPlace press;
        WalkPlace release;
        Qt::Key key;
    } drags[] = {
        // From right to left over two lines: Shift+Down brings the moving end back to the press
        // point's line at the released column, a selection still.
        {"right to left, then Shift+Down", {13, 26}, {12, 19}, Qt::Key_Down},
        {"right to left, then Shift+Up", {13, 26}, {12, 19}, Qt::Key_Up},
        // From left to right: Shift+Up from the released end's column, not the press point's.
        {"left to right, then Shift+Up", {12, 18}, {13, 29}, Qt::Key_Up},
        {"left to right, then Shift+Down", {12, 18}, {13, 29}, Qt::Key_Down},
    };
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.name);
        // Well away from the last click, so that the press is no double click.
        RealInput::click(&editor, pointAtCharacter(editor, editor.CharPosAtLineNum(2)));
        settle(600);
        RealInput::drag(&editor, pointAtCharacter(editor, offsetOf(editor, drag.press)),
                        pointAtCharacter(editor, offsetOf(editor, drag.release)));
        const WalkEnds dragged{drag.press, drag.release};
        ASSERT_TRUE(waitFor(QStringLiteral("the dragged selection"), [&] {
            return endsOf(editor) == dragged;
        })) << describeWalkEnds(endsOf(editor));
        settle();
        RealInput::key(drag.key, Qt::ShiftModifier);
        settle();
        const WalkEnds afterDrag = endsOf(editor);
        EXPECT_EQ(afterDrag.fixed, drag.press) << describeWalkEnds(afterDrag);
        EXPECT_NE(afterDrag.moving, afterDrag.fixed) << "the selection collapsed";
        EXPECT_EQ(afterDrag.moving.line, drag.release.line + (drag.key == Qt::Key_Down ? 1 : -1));
        // The released end's column, as the editor's font measures it: the same column on these
        // lines, which start with the same blanks and tag.
        EXPECT_NEAR(afterDrag.moving.column, drag.release.column, 1) << describeWalkEnds(afterDrag);
        screenshot(QStringLiteral("drag-%1")
                       .arg(QLatin1String(drag.name))
                       .replace(QLatin1Char(' '), QLatin1Char('-')));

        // The same selection made with the keys: a click at the press point, Shift+Up or
        // Shift+Down to the released line, Shift+Left or Shift+Right to its column.
        RealInput::click(&editor, pointAtCharacter(editor, offsetOf(editor, drag.press)));
        settle(600);
        ASSERT_TRUE(waitFor(QStringLiteral("the caret at the press point"), [&] {
            return editor.SelLength() == 0 && editor.CaretPos() == offsetOf(editor, drag.press);
        }));
        RealInput::key(drag.release.line < drag.press.line ? Qt::Key_Up : Qt::Key_Down, Qt::ShiftModifier);
        settle();
        for (int guard = 0; guard < 40 && endsOf(editor).moving != drag.release; ++guard) {
            RealInput::key(endsOf(editor).moving.column < drag.release.column ? Qt::Key_Right : Qt::Key_Left,
                           Qt::ShiftModifier);
            settle(50);
        }
        ASSERT_EQ(endsOf(editor), dragged) << describeWalkEnds(endsOf(editor));
        RealInput::key(drag.key, Qt::ShiftModifier);
        settle();
        EXPECT_EQ(describeWalkEnds(afterDrag), describeWalkEnds(endsOf(editor)))
            << "after the drag, and after the same selection made with the keys";
    }
    EXPECT_FALSE(w->TextHasChanged());
    expectAnswering(*w);
}

// A double click and a triple click with the real pointer, then Shift and a key, as in Qt's
// text field: the double-clicked word's start is the fixed end and its end the caret, so
// Shift+End, Shift+Right, Shift+Left and Shift+Home go on from the word's end; the triple-clicked
// line is selected from its start to the next line's start, so Shift+Down takes the next line
// whole too, and a letter typed then replaces both lines. The screen shows each selection as it
// is held (the watch checks it after every gesture, with the caret's blink stopped), and Ctrl+Z
// gives the lines back with the caret after them.
TEST_F(EditorKeysWalks, AfterADoubleOrTripleClickShiftAndTheKeysGoOnAsInQtsField)
{
    MainWindow* w = startInPublishedText();
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    const QStringList lines = withLineFeeds(editor.Text()).split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 5);
    // "    Denon Prime style skin for 4 decks" and the line below it.
    const int wordLine = 2;
    const int word = int(lines.at(wordLine).indexOf(QLatin1String("Prime")));
    ASSERT_GT(word, 0);
    const QString rest = lines.at(wordLine).mid(word);
    const struct
    {
        Qt::Key key;
        QString selected;
    } afterDoubleClick[] = {
        {Qt::Key_End, rest},
        {Qt::Key_Right, QStringLiteral("Prime ")},
        {Qt::Key_Left, QStringLiteral("Prim")},
        {Qt::Key_Home, lines.at(wordLine).left(word)},
    };
    for (const auto& c : afterDoubleClick) {
        SCOPED_TRACE(c.selected.toStdString());
        // Well away from the last click, so that the clicks start a gesture of their own.
        RealInput::click(&editor, pointAtCharacter(editor, editor.CharPosAtLineNum(wordLine + 3)));
        settle(600);
        RealInput::clicks(&editor, pointAtCharacter(editor, editor.CharPosAtLineNum(wordLine) + word + 2), 2);
        ASSERT_TRUE(waitFor(QStringLiteral("the word selected"), [&] { return editor.SelText() == "Prime"; }))
            << editor.SelText().toStdString();
        EXPECT_EQ(describeWalkEnds(endsOf(editor)),
                  describeWalkEnds({{wordLine, word}, {wordLine, word + 5}}));
        settle();
        RealInput::key(c.key, Qt::ShiftModifier);
        EXPECT_TRUE(waitFor(QStringLiteral("the selection Qt's field makes"), [&] {
            return editor.SelText() == c.selected;
        })) << editor.SelText().toStdString();
    }
    screenshot(QStringLiteral("double-click-then-shift-home"));

    // The triple click on the word of the line below, then Shift+Down.
    const int lineBelow = wordLine + 1;
    RealInput::click(&editor, pointAtCharacter(editor, editor.CharPosAtLineNum(wordLine + 3)));
    settle(600);
    const QString before = editor.Text();
    RealInput::clicks(&editor, pointAtCharacter(editor, editor.CharPosAtLineNum(lineBelow) + 6), 3);
    const QString wholeLine = lines.at(lineBelow) + QLatin1Char('\n');
    ASSERT_TRUE(waitFor(QStringLiteral("the line selected with its line end"), [&] {
        return withLineFeeds(editor.SelText()) == wholeLine;
    })) << editor.SelText().toStdString();
    settle();
    RealInput::key(Qt::Key_Down, Qt::ShiftModifier);
    const QString twoLines = wholeLine + lines.at(lineBelow + 1) + QLatin1Char('\n');
    EXPECT_TRUE(waitFor(QStringLiteral("both lines selected"), [&] {
        return withLineFeeds(editor.SelText()) == twoLines;
    })) << editor.SelText().toStdString();
    EXPECT_EQ(describeWalkEnds(endsOf(editor)), describeWalkEnds({{lineBelow, 0}, {lineBelow + 2, 0}}));
    screenshot(QStringLiteral("triple-click-then-shift-down"));
    RealInput::type(QStringLiteral("x"));
    QStringList typed = lines;
    typed.replace(lineBelow, QStringLiteral("x") + lines.at(lineBelow + 2));
    typed.removeAt(lineBelow + 2);
    typed.removeAt(lineBelow + 1);
    EXPECT_TRUE(waitFor(QStringLiteral("both lines replaced by the letter"),
                        [&] { return withLineFeeds(editor.Text()) == typed.join(QLatin1Char('\n')); }));
    RealInput::key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(waitFor(QStringLiteral("the lines given back"), [&] { return editor.Text() == before; }));
    EXPECT_EQ(editor.SelLength(), 0);
    EXPECT_EQ(describeWalkEnds(endsOf(editor)), describeWalkEnds({{lineBelow + 2, 0}, {lineBelow + 2, 0}}));
    expectAnswering(*w);
}

namespace {

// The editor as the screen shows it, and how many of its pixels have the selection's colour.
int selectionPixelsOnScreen(CodeEditField& editor)
{
    const QImage image = ScreenGrab::area(editor);
    if (image.isNull())
        return -1;
    const QColor colour = editor.TextSelectionColor();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                12)
                ++count;
        }
    return count;
}

} // namespace

// A letter typed, a word selected with a double click and dragged with the real pointer: moved
// on along its own line, onto a line below, or copied with Ctrl held at the drop; or the pointer
// pressed on it wobbles by less than the drag distance. After a drop nothing is selected (none is
// painted) and the caret stands after the dropped word, as in Qt's field, wherever it went and
// whether it moved or was copied (a copy leaves the word where it was too); after the wobble
// the caret stands where the pointer is, the word left as it was. A letter
// then goes in there, or Shift+Right takes the character there and the letter replaces it.
// Ctrl+Z first takes back that letter, then the drop (the caret after the word given back where
// it came from, or where the copy went, nothing selected), and then the first letter.
TEST_F(EditorKeysWalks, TypingAfterADropUndoesBeforeTheDrop)
{
    MainWindow* w = startInPublishedText();
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    const QString original = editor.Text();
    const QStringList lines = withLineFeeds(original).split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 6);
    // "    Denon Prime style skin for 4 decks", and the line three below it.
    const int wordLine = 2;
    const int column = int(lines.at(wordLine).indexOf(QLatin1String("Prime")));
    const int skinColumn = int(lines.at(wordLine).indexOf(QLatin1String("skin")));
    ASSERT_GT(column, 0);
    ASSERT_GT(skinColumn, column);
    const int word = editor.CharPosAtLineNum(wordLine) + column;
    enum class Gesture { Move, CtrlCopy, Wobble };
    const struct
    {
        const char* name;
        Gesture gesture;
        int target; // where the pointer is released
        bool shiftRight;
    } rows[] = {
        {"moved on along its line, then a letter", Gesture::Move, word - column + skinColumn, false},
        {"moved on along its line, then Shift+Right and a letter", Gesture::Move, word - column + skinColumn,
         true},
        {"moved onto a line below, then a letter", Gesture::Move, editor.CharPosAtLineNum(wordLine + 3) + 2,
         false},
        {"moved onto a line below, then Shift+Right and a letter", Gesture::Move,
         editor.CharPosAtLineNum(wordLine + 3) + 2, true},
        {"copied with Ctrl, then a letter", Gesture::CtrlCopy, word - column + skinColumn, false},
        {"a wobble of the pointer pressed on it, then a letter", Gesture::Wobble, word + 2, false},
    };
    // What the editor shows of the selection's colour with nothing selected.
    const int unselected = selectionPixelsOnScreen(editor);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(editor.Text(), original);
        // The first letter, at the start of a line below both.
        RealInput::click(&editor, pointAtCharacter(editor, editor.CharPosAtLineNum(wordLine + 4)));
        RealInput::type(QStringLiteral("q"));
        QString before = original;
        before.insert(editor.CharPosAtLineNum(wordLine + 4), QLatin1Char('q'));
        ASSERT_TRUE(
            waitFor(QStringLiteral("the first letter typed"), [&] { return editor.Text() == before; }));
        settle(600);
        RealInput::clicks(&editor, pointAtCharacter(editor, word + 2), 2);
        ASSERT_TRUE(waitFor(QStringLiteral("the word selected"), [&] { return editor.SelText() == "Prime"; }))
            << editor.SelText().toStdString();
        EXPECT_TRUE(waitFor(QStringLiteral("the word painted selected"),
                            [&] { return selectionPixelsOnScreen(editor) > unselected + 20; }));
        settle(600);
        QString dropped = before;
        int caret = 0;
        const QPoint press = pointAtCharacter(editor, word + 2);
        if (row.gesture == Gesture::Wobble) {
            // Short of the drag distance however it is counted (along both axes together).
            const int wobble = QApplication::startDragDistance() / 2 + 1;
            RealInput::drag(&editor, press, press + QPoint(wobble, 0), 3);
            caret = editor.CharPosAtXY(press.x() + wobble, press.y());
        } else {
            RealInput::dragAndDrop(&editor, press, pointAtCharacter(editor, row.target), 10,
                                   row.gesture == Gesture::CtrlCopy ? Qt::ControlModifier : Qt::NoModifier);
            int at = row.target;
            if (row.gesture == Gesture::Move) {
                dropped.remove(word, 5);
                at -= 5;
            }
            dropped.insert(at, QStringLiteral("Prime"));
            caret = at + 5;
        }
        ASSERT_TRUE(waitFor(QStringLiteral("the drop"), [&] { return editor.Text() == dropped; }))
            << withLineFeeds(editor.Text()).toStdString();
        EXPECT_EQ(editor.SelLength(), 0);
        EXPECT_EQ(editor.CaretPos(), caret);
        EXPECT_TRUE(waitFor(QStringLiteral("no selection painted"),
                            [&] { return selectionPixelsOnScreen(editor) <= unselected; }))
            << selectionPixelsOnScreen(editor) << " pixels of the selection's colour, " << unselected
            << " with nothing selected";
        screenshot(QStringLiteral("drop-%1").arg(&row - rows));
        QString typed = dropped;
        if (row.shiftRight) {
            RealInput::key(Qt::Key_Right, Qt::ShiftModifier);
            EXPECT_TRUE(waitFor(QStringLiteral("the character after the caret selected"), [&] {
                return editor.SelText() == dropped.mid(caret, 1);
            })) << editor.SelText().toStdString();
            typed.replace(caret, 1, QStringLiteral("x"));
        } else {
            typed.insert(caret, QLatin1Char('x'));
        }
        RealInput::type(QStringLiteral("x"));
        ASSERT_TRUE(waitFor(QStringLiteral("the letter typed"), [&] { return editor.Text() == typed; }))
            << withLineFeeds(editor.Text()).toStdString();
        RealInput::key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(waitFor(QStringLiteral("the letter taken back, the drop kept"), [&] {
            return editor.Text() == dropped;
        })) << withLineFeeds(editor.Text()).toStdString();
        if (row.gesture != Gesture::Wobble) {
            RealInput::key(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_TRUE(waitFor(QStringLiteral("the drop taken back"), [&] {
                return editor.Text() == before;
            })) << withLineFeeds(editor.Text()).toStdString();
            EXPECT_EQ(editor.SelLength(), 0);
            EXPECT_EQ(editor.CaretPos(), row.gesture == Gesture::Move ? word + 5 : row.target);
            screenshot(QStringLiteral("drop-undone-%1").arg(&row - rows));
        }
        RealInput::key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(waitFor(QStringLiteral("the first letter taken back"), [&] {
            return editor.Text() == original;
        })) << withLineFeeds(editor.Text()).toStdString();
        settle(600);
    }
    expectAnswering(*w);
}

// Ctrl+Insert copies, Shift+Delete cuts and Shift+Insert pastes in the editor, pressed on the
// keyboard, through the system's clipboard: the text and the clipboard end as Ctrl+C, Ctrl+X and
// Ctrl+V leave them, and the keyboard stays in the editor.
TEST_F(EditorKeysWalks, CtrlInsertShiftDeleteAndShiftInsertCopyCutAndPaste)
{
    ASSERT_TRUE(RealInput::available()) << "no XTest on the walk's X server";
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(clipboard);
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    QString text = withLineFeeds(editor.Text());
    const QString size = QStringLiteral("<size width=\"30\" height=\"12\"/>");
    const int at = int(text.indexOf(size));
    ASSERT_GT(at, 0);
    RealInput::click(&editor, pointAtCharacter(editor, editor.CharPosAtLineNum(12)));
    ASSERT_TRUE(waitFor(QStringLiteral("the editor's focus"), [&] { return editor.hasFocus(); }));
    settle(600);
    const int lineStart = editor.CharPosAtLineNum(12);
    const int column = at - int(text.lastIndexOf(QLatin1Char('\n'), at)) - 1;

    // The tag selected with Shift+End from its start, copied with Ctrl+Insert.
    RealInput::click(&editor, pointAtCharacter(editor, lineStart + column));
    settle(600);
    ASSERT_TRUE(waitFor(QStringLiteral("the caret before the tag"),
                        [&] { return editor.CaretPos() == lineStart + column && editor.SelLength() == 0; }));
    RealInput::key(Qt::Key_End, Qt::ShiftModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the tag selected"), [&] { return editor.SelText() == size; }));
    clipboard->setText(QStringLiteral("kept"));
    RealInput::key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_TRUE(waitFor(QStringLiteral("the tag copied"), [&] { return clipboard->text() == size; }))
        << clipboard->text().toStdString();
    EXPECT_EQ(withLineFeeds(editor.Text()).toStdString(), text.toStdString());
    EXPECT_TRUE(editor.hasFocus());

    // Cut with Shift+Delete: the tag leaves the text for the clipboard.
    clipboard->setText(QStringLiteral("kept"));
    RealInput::key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(waitFor(QStringLiteral("the tag cut"), [&] { return clipboard->text() == size; }))
        << clipboard->text().toStdString();
    text.remove(at, size.size());
    EXPECT_EQ(withLineFeeds(editor.Text()).toStdString(), text.toStdString());
    EXPECT_EQ(editor.SelLength(), 0);
    EXPECT_TRUE(editor.hasFocus());

    // Pasted back twice with Shift+Insert, at the caret.
    RealInput::key(Qt::Key_Insert, Qt::ShiftModifier);
    RealInput::key(Qt::Key_Insert, Qt::ShiftModifier);
    text.insert(at, size + size);
    EXPECT_TRUE(waitFor(QStringLiteral("the tag pasted twice"), [&] {
        return withLineFeeds(editor.Text()) == text;
    })) << withLineFeeds(editor.Text()).toStdString();
    EXPECT_EQ(editor.CaretPos(), lineStart + column + 2 * int(size.size()));
    EXPECT_TRUE(editor.hasFocus());
    expectAnswering(*w);
}

// A part of a line selected by dragging the mouse backwards, from the end of a value to the
// middle of the attribute's name, cut with Ctrl+X and given back with Ctrl+Z on the keyboard: the
// caret stands after the text given back and nothing is selected, so the letter typed next goes
// in after it (as in Qt's field) and Ctrl+S saves the whole text with that letter added.
TEST_F(EditorKeysWalks, UndoOfACutOfABackwardDragLeavesTheCaretAfterTheText)
{
    ASSERT_TRUE(RealInput::available()) << "no XTest on the walk's X server";
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"));
    const QByteArray bytes = TestFolders::readBytes(skin);
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    const QString text = editor.Text();
    const QString tag = QStringLiteral("<text action=\"get_title\"");
    const int at = int(text.indexOf(tag));
    ASSERT_GT(at, 0);
    // From after "get_title" back to the middle of "action".
    const int from = at + int(tag.size());
    const int to = at + 8;
    RealInput::click(&editor, pointAtCharacter(editor, editor.CharPosAtLineNum(1)));
    ASSERT_TRUE(waitFor(QStringLiteral("the editor's focus"), [&] { return editor.hasFocus(); }));
    // The caret brought to the line with the keys, so that the line is in view.
    ASSERT_TRUE(WalkSteps::caretWithKeys(editor, to));
    settle(600);
    const QPoint start = pointAtCharacter(editor, from);
    const QPoint end = pointAtCharacter(editor, to);
    ASSERT_TRUE(editor.rect().contains(start) && editor.rect().contains(end));
    RealInput::drag(&editor, start, end);
    ASSERT_TRUE(waitFor(QStringLiteral("the part dragged over backwards"),
                        [&] {
                            return editor.SelStart() == to && editor.SelLength() == from - to &&
                                   editor.CaretPos() == from;
                        }))
        << editor.SelStart() << "+" << editor.SelLength() << ", caret " << editor.CaretPos();

    RealInput::key(Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the part cut"),
                        [&] { return editor.TextLength() == text.size() - (from - to); }));
    RealInput::key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the part given back"), [&] { return editor.Text() == text; }));
    settle();
    EXPECT_EQ(editor.SelLength(), 0);
    EXPECT_EQ(editor.CaretPos(), from);
    RealInput::type(QStringLiteral("Q"));
    QString expected = text;
    expected.insert(from, QLatin1Char('Q'));
    ASSERT_TRUE(waitFor(QStringLiteral("the letter typed"), [&] { return editor.Text() != text; }));
    EXPECT_EQ(editor.Text().toStdString(), expected.toStdString());

    // The file holds every byte it held (each bare "&" written as the format wants it), and the
    // letter after the value.
    RealInput::key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the text to be saved"), [&] { return !w->TextHasChanged(); }));
    QByteArray expectedBytes = bytes;
    const qsizetype tagAt = expectedBytes.indexOf(tag.toUtf8());
    ASSERT_GT(tagAt, 0);
    expectedBytes.insert(tagAt + tag.toUtf8().size(), 'Q');
    const QByteArray saved = TestFolders::readBytes(skin);
    EXPECT_EQ(SavedSkinFile::WithoutSignatureLines(QString::fromUtf8(saved)).toStdString(),
              SavedSkinFile::AsWritten(QString::fromUtf8(expectedBytes)).toStdString());
    EXPECT_TRUE(saved.startsWith("\xEF\xBB\xBF")) << "the byte order mark kept";
    expectAnswering(*w);
}

// Find and Replace opened with Ctrl+F, a text typed and Return pressed: the match is selected,
// and the first Escape closes the window.
TEST_F(EditorKeysWalks, FindAndReplaceClosesWithTheFirstEscapeAfterReturn)
{
    ASSERT_TRUE(RealInput::available()) << "no XTest on the walk's X server";
    MainWindow* w = startInPublishedText();
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    // Opened with Ctrl+F or from the ribbon, the first time and again, with one Return or two,
    // and Return in the replacement's field.
    const struct
    {
        bool ribbon;
        int returns;
        bool inReplacement = false;
    } rounds[] = {{false, 1}, {false, 1}, {true, 1}, {false, 2}, {true, 2}, {false, 1, true}};
    for (const auto& round : rounds) {
        const int returns = round.returns;
        SCOPED_TRACE(std::to_string(returns) + " Return" +
                     (round.ribbon ? " from the ribbon" : " after Ctrl+F"));
        // The keyboard back in the editor, as a click there gives it.
        RealInput::click(&editor, QPoint(editor.width() / 2, editor.height() / 2));
        ASSERT_TRUE(waitFor(QStringLiteral("the editor's focus"), [&] { return editor.hasFocus(); }));
        settle(600);
        if (round.ribbon) {
            ASSERT_TRUE(showRibbonTab(*w, 0));
            settle();
            ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Modification"), QStringLiteral("Find")));
        } else {
            RealInput::key(Qt::Key_F, Qt::ControlModifier);
        }
        Find_Window* find = nullptr;
        ASSERT_TRUE(waitFor(QStringLiteral("Find and Replace with the keyboard"), [&] {
            find = Find_Window::Existing();
            return find && find->isVisible() && find->isActiveWindow() &&
                   find->Find_EditField->lineEdit()->hasFocus();
        }));
        settle();
        RealInput::type(QStringLiteral("button"));
        ASSERT_TRUE(waitFor(QStringLiteral("the typed text"),
                            [&] { return find->Find_EditField->currentText() == QLatin1String("button"); }));
        if (round.inReplacement) {
            RealInput::key(Qt::Key_Tab);
            ASSERT_TRUE(waitFor(QStringLiteral("the replacement's field with the keyboard"),
                                [&] { return find->Replace_EditField->hasFocus(); }));
            RealInput::type(QStringLiteral("knob"));
            RealInput::key(Qt::Key_Return);
            settle();
        }
        for (int i = 0; i < (round.inReplacement ? 0 : returns); ++i) {
            const int before = editor.SelStart();
            RealInput::key(Qt::Key_Return);
            ASSERT_TRUE(waitFor(QStringLiteral("the match selected"), [&] {
                return editor.SelText().compare(QLatin1String("button"), Qt::CaseInsensitive) == 0 &&
                       editor.SelStart() != before;
            }));
            settle();
        }
        const QPointer<Find_Window> window = find;
        RealInput::key(Qt::Key_Escape);
        EXPECT_TRUE(waitFor(QStringLiteral("the first Escape to close Find and Replace"),
                            [&] { return !window || !window->isVisible(); }))
            << "the keys are in "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "nothing");
        if (window && window->isVisible())
            window->close();
        ASSERT_TRUE(waitForMainWindow(*w));
    }
    EXPECT_FALSE(w->TextHasChanged());
    expectAnswering(*w);
}

// A question answered with the keyboard hands the keyboard back to the window that asked:
// Ctrl+Q on a changed text asks whether to save, Escape keeps the program, and the next keys
// (typing, then Ctrl+Q again) reach the text without a click.
TEST_F(EditorKeysWalks, AfterAQuestionTheKeysGoOnInTheWindowThatAsked)
{
    ASSERT_TRUE(RealInput::available()) << "no XTest on the walk's X server";
    MainWindow* w = startInPublishedText();
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    settle(600);
    RealInput::type(QStringLiteral("a"));
    ASSERT_TRUE(waitFor(QStringLiteral("the typed letter"), [&] { return w->TextHasChanged(); }));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QString question;
        answers.add(QStringLiteral("Escape on the close question"), [&question](QWidget* dialog) {
            question = ModalAnswers::describe(dialog);
            RealInput::key(Qt::Key_Escape);
        });
        RealInput::key(Qt::Key_Q, Qt::ControlModifier);
        ASSERT_TRUE(waitForAnswers());
        EXPECT_FALSE(question.isEmpty());
        ASSERT_TRUE(waitFor(
            QStringLiteral("the text with the keyboard again"),
            [&] { return !QApplication::activeModalWidget() && w->isActiveWindow() && editor.hasFocus(); }))
            << "the keys are in "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "nothing");
        settle();
        const QString before = editor.Text();
        RealInput::type(QStringLiteral("b"));
        EXPECT_TRUE(waitFor(QStringLiteral("the next letter in the text"),
                            [&] { return editor.Text().size() == before.size() + 1; }));
    }
}

// A text that is not found asks whether to search again from the start; Escape answers that
// question, and the keyboard is back in Find and Replace, so the next Escape closes it.
TEST_F(EditorKeysWalks, AfterTheNotFoundQuestionTheNextEscapeClosesFindAndReplace)
{
    ASSERT_TRUE(RealInput::available()) << "no XTest on the walk's X server";
    MainWindow* w = startInPublishedText();
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    const QString before = editor.Text();
    settle(600);
    RealInput::key(Qt::Key_F, Qt::ControlModifier);
    Find_Window* find = nullptr;
    ASSERT_TRUE(waitFor(QStringLiteral("Find and Replace with the keyboard"), [&] {
        find = Find_Window::Existing();
        return find && find->isVisible() && find->isActiveWindow() &&
               find->Find_EditField->lineEdit()->hasFocus();
    }));
    settle();
    RealInput::type(QStringLiteral("zzqq"));
    ASSERT_TRUE(waitFor(QStringLiteral("the typed text"),
                        [&] { return find->Find_EditField->currentText() == QLatin1String("zzqq"); }));
    QString question;
    answers.add(QStringLiteral("Escape on the not-found question"), [&question](QWidget* dialog) {
        question = ModalAnswers::describe(dialog);
        RealInput::key(Qt::Key_Escape);
    });
    RealInput::key(Qt::Key_Return);
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(question.contains(QLatin1String("could not be found"))) << question.toStdString();
    ASSERT_TRUE(waitFor(QStringLiteral("the question closed and Find and Replace with the keyboard again"),
                        [&] {
                            return !QApplication::activeModalWidget() && find->isActiveWindow() &&
                                   find->Find_EditField->lineEdit()->hasFocus();
                        }))
        << "the keys are in "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    settle();
    const QPointer<Find_Window> window = find;
    RealInput::key(Qt::Key_Escape);
    EXPECT_TRUE(waitFor(QStringLiteral("the next Escape to close Find and Replace"),
                        [&] { return !window || !window->isVisible(); }));
    if (window && window->isVisible())
        window->close();
    // The keyboard is back in the text, without a click: a typed key lands there.
    EXPECT_TRUE(waitFor(QStringLiteral("the text with the keyboard again"),
                        [&] { return w->isActiveWindow() && editor.hasFocus(); }));
    ASSERT_TRUE(waitForMainWindow(*w));
    EXPECT_EQ(editor.Text(), before);
}
