// The code editor under a user's keys on a published skin: a character beyond the Basic
// Multilingual Plane typed as the keyboard delivers it, lines indented with Tab, the file saved
// with Ctrl+S and compared.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "ScreenTruth.h"

#include "editor/CodeEditField.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace DesktopProgram;

namespace {

class EditorInputWalks : public DesktopWalk
{
protected:
    // After every key, what the window shows is what it holds.
    ScreenTruth::Watch screenTruth;
};

// A key that types text, as an X keyboard with an emoji key (or an input method) delivers it:
// one press carrying the whole text.
void typeText(const QString& text)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_TRUE(target) << "no widget has the focus";
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// The coloured runs of lines first..last: where each starts, how long it is, its kind and colour.
QStringList runsOf(CodeEditField& editor, int first, int last)
{
    QStringList runs;
    for (int i = first; i <= last; ++i) {
        QStringList line;
        if (TextLine* l = editor.lines()->getLine(i))
            for (const auto& segment : l->Segments())
                line << QStringLiteral("%1(%2,%3)%4")
                            .arg(segment->Type)
                            .arg(segment->Offset())
                            .arg(segment->Length())
                            .arg(segment->TextColor.name());
        runs << line.join(QLatin1Char(' '));
    }
    return runs;
}

} // namespace

TEST_F(EditorInputWalks, AnEmojiTypedAndLinesIndentedWithTabAreSavedAsTheyShow)
{
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    QStringList lines = withLineFeeds(editor.Text()).split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 14);
    ASSERT_TRUE(lines.at(11).trimmed().startsWith(QLatin1String("<pos ")));

    QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
    ASSERT_TRUE(waitFor(QStringLiteral("the editor's focus"), [&] { return editor.hasFocus(); }));

    // The comment's third line: the end, an a, an emoji, an X, typed on end as a hand does, the
    // emoji while the editor still colours the lines after the a.
    pressKey(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i)
        pressKey(Qt::Key_Down);
    pressKey(Qt::Key_End);
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
    typeText(QStringLiteral("a"));
    typeText(grin);
    typeText(QStringLiteral("X"));
    lines[3] += QStringLiteral("a") + grin + QStringLiteral("X");
    ASSERT_EQ(withLineFeeds(editor.Text()).split(QLatin1Char('\n')).mid(0, 8), lines.mid(0, 8));
    // The lines below it are coloured as their own text as the keys leave them (or not yet, in
    // plain black, for the highlighter's pass to colour), and once the pass is through they are
    // coloured and painted as a colouring of the whole text afresh does: the comment ends at its
    // "-->" and the skin's tag after it shows whole.
    const QStringList atOnce = runsOf(editor, 4, 8);
    editor.finishHighlighting();
    settle();
    screenshot(QStringLiteral("editor-emoji-lines-below"));
    const QImage typed = editor.grab().toImage();
    const QStringList runs = runsOf(editor, 3, 8);
    editor.ReHighlight();
    editor.finishHighlighting();
    editor.InvalidateAllLines();
    const QStringList afresh = runsOf(editor, 3, 8);
    EXPECT_EQ(runs.join(QLatin1Char('\n')).toStdString(), afresh.join(QLatin1Char('\n')).toStdString());
    for (int i = 0; i < atOnce.size(); ++i) {
        const bool plain = !atOnce.at(i).contains(QRegularExpression(QStringLiteral("#(?!000000)")));
        EXPECT_TRUE(plain || atOnce.at(i) == afresh.at(i + 1))
            << "line " << i + 4 << " as the keys left it: " << atOnce.at(i).toStdString();
    }
    const QImage painted = editor.grab().toImage();
    ASSERT_EQ(typed.size(), painted.size());
    const int row = editor.TextHeight() * typed.height() / std::max(editor.height(), 1);
    EXPECT_EQ(typed.copy(0, 4 * row, typed.width(), 5 * row),
              painted.copy(0, 4 * row, painted.width(), 5 * row))
        << "the lines below the emoji paint as their own text";
    // Back over the X and the emoji, one press each: the caret stands before the emoji.
    pressKey(Qt::Key_Left);
    pressKey(Qt::Key_Left);
    EXPECT_EQ(editor.CaretPos(), editor.CharPosAtLineNum(3) + lines.at(3).size() - 3);

    // The visual's position, size and "off" lines, selected with Shift+Down from the first
    // one's start, go one step (the skin's four blanks) deeper with Tab.
    pressKey(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 11; ++i)
        pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Home);
    for (int i = 0; i < 3; ++i)
        pressKey(Qt::Key_Down, Qt::ShiftModifier);
    pressKey(Qt::Key_Tab);
    for (int i = 11; i < 14; ++i)
        lines[i] = QStringLiteral("    ") + lines.at(i);
    const QString expected = lines.join(QLatin1Char('\n'));
    EXPECT_EQ(withLineFeeds(editor.Text()).toStdString(), expected.toStdString());
    // The selection still covers the same three lines.
    EXPECT_EQ(editor.SelText(), lines.mid(11, 3).join(QLatin1Char('\n')) + QLatin1Char('\n'));
    settle();
    screenshot(QStringLiteral("editor-emoji-and-tab"));

    pressKey(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the save"), [&] { return !w->TextHasChanged(); }));
    const QByteArray bytes = TestFolders::readBytes(skin);
    const TextFile::Decoded saved = TextFile::DecodeDocument(bytes);
    EXPECT_FALSE(saved.lossy);
    EXPECT_EQ(withLineFeeds(asTheProgramReads(saved.text)).toStdString(), expected.toStdString());
    EXPECT_TRUE(bytes.contains("creditsa\xF0\x9F\x98\x80X")) << "the emoji as its four UTF-8 bytes";
    expectAnswering(*w);
}

// Home and End with a selection go to the line's ends, and Up into a line with an emoji
// sequence lands on a whole character: the key typed there leaves the emoji whole in the saved
// bytes, and no question about half a character comes.
TEST_F(EditorInputWalks, HomeAndEndWithASelectionAndUpIntoAnEmojiLineKeepItWhole)
{
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    QStringList lines = withLineFeeds(editor.Text()).split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 4);
    ASSERT_TRUE(lines.at(2).trimmed().startsWith(QLatin1String("Denon")));
    ASSERT_GT(lines.at(3).size(), lines.at(2).size() + 6) << "the line below reaches past the emoji";

    QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
    ASSERT_TRUE(waitFor(QStringLiteral("the editor's focus"), [&] { return editor.hasFocus(); }));

    // The comment's second line gets an emoji of three people joined, typed as one key.
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    pressKey(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 2; ++i)
        pressKey(Qt::Key_Down);
    pressKey(Qt::Key_End);
    typeText(QStringLiteral("aQ"));
    typeText(family);
    typeText(QStringLiteral("Rb"));
    const QString prefix = lines.at(2) + QStringLiteral("aQ");
    lines[2] = prefix + family + QStringLiteral("Rb");
    ASSERT_EQ(withLineFeeds(editor.Text()).split(QLatin1Char('\n')).mid(0, 4), lines.mid(0, 4));

    // Home with a selection: Shift+Left three times, Home, and the caret is at the line's start.
    const int line2 = editor.CharPosAtLineNum(2);
    for (int i = 0; i < 3; ++i)
        pressKey(Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_GT(editor.SelLength(), 0);
    pressKey(Qt::Key_Home);
    EXPECT_EQ(editor.SelStart(), line2);
    EXPECT_EQ(editor.SelLength(), 0);
    // End with a selection: Shift+Right twice, End, and the caret is at the line's end; Shift+Home
    // then takes the whole line from there.
    pressKey(Qt::Key_Right, Qt::ShiftModifier);
    pressKey(Qt::Key_Right, Qt::ShiftModifier);
    pressKey(Qt::Key_End);
    const int line2End = line2 + static_cast<int>(lines.at(2).size());
    EXPECT_EQ(editor.SelStart(), line2End);
    EXPECT_EQ(editor.SelLength(), 0);
    pressKey(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(editor.SelStart(), line2);
    EXPECT_EQ(editor.SelLength(), line2End - line2);

    // The column of the line below whose left edge is nearest the emoji's middle: Up from it aims
    // into the emoji.
    int emojiLeft = 0, emojiRight = 0, y = 0;
    const int familyAt = line2 + static_cast<int>(prefix.size());
    editor.XYAtCharPos(familyAt, 2, emojiLeft, y);
    editor.XYAtCharPos(familyAt + static_cast<int>(family.size()), 2, emojiRight, y);
    const int middle = (emojiLeft + emojiRight) / 2;
    const int line3 = editor.CharPosAtLineNum(3);
    int column = 0;
    int nearest = -1;
    for (int c = 0; c <= lines.at(3).size(); ++c) {
        int x = 0;
        editor.XYAtCharPos(line3 + c, 3, x, y);
        if (nearest < 0 || std::abs(x - middle) < nearest) {
            nearest = std::abs(x - middle);
            column = c;
        }
    }
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Home);
    for (int i = 0; i < column; ++i)
        pressKey(Qt::Key_Right);
    ASSERT_EQ(editor.CaretPos(), line3 + column);
    pressKey(Qt::Key_Up);
    pressKey(Qt::Key_3);
    const QString before = prefix + QStringLiteral("3") + family + QStringLiteral("Rb");
    const QString after = prefix + family + QStringLiteral("3Rb");
    const QString typed = withLineFeeds(editor.Text()).split(QLatin1Char('\n')).at(2);
    EXPECT_TRUE(typed == before || typed == after) << "the line after Up and 3: " << typed.toStdString();
    settle();
    screenshot(QStringLiteral("editor-up-into-emoji"));

    pressKey(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the save"), [&] { return !w->TextHasChanged(); }));
    const QByteArray bytes = TestFolders::readBytes(skin);
    const TextFile::Decoded saved = TextFile::DecodeDocument(bytes);
    EXPECT_FALSE(saved.lossy);
    EXPECT_TRUE(bytes.contains(typed.toUtf8())) << "the line with the emoji whole, as UTF-8";
    expectAnswering(*w);
}
