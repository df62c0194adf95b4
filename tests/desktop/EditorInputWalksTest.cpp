// The code editor under a user's keys on a published skin: a character beyond the Basic
// Multilingual Plane typed as the keyboard delivers it, lines indented with Tab, the file saved
// with Ctrl+S and compared.

#include "DesktopProgram.h"
#include "DesktopWalk.h"

#include "editor/CodeEditField.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

using namespace DesktopProgram;

namespace {

class EditorInputWalks : public DesktopWalk
{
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

QString withoutCarriageReturns(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

TEST_F(EditorInputWalks, AnEmojiTypedAndLinesIndentedWithTabAreSavedAsTheyShow)
{
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    QStringList lines = withoutCarriageReturns(editor.Text()).split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 14);
    ASSERT_TRUE(lines.at(11).trimmed().startsWith(QLatin1String("<pos ")));

    QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
    ASSERT_TRUE(waitFor(QStringLiteral("the editor's focus"), [&] { return editor.hasFocus(); }));

    // The comment's third line: the end, an emoji, an X.
    pressKey(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i)
        pressKey(Qt::Key_Down);
    pressKey(Qt::Key_End);
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
    typeText(grin);
    typeText(QStringLiteral("X"));
    lines[3] += grin + QStringLiteral("X");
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
    EXPECT_EQ(withoutCarriageReturns(editor.Text()).toStdString(), expected.toStdString());
    // The selection still covers the same three lines.
    EXPECT_EQ(editor.SelText(), lines.mid(11, 3).join(QLatin1Char('\n')) + QLatin1Char('\n'));
    settle();
    screenshot(QStringLiteral("editor-emoji-and-tab"));

    pressKey(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the save"), [&] { return !w->TextHasChanged(); }));
    const QByteArray bytes = TestFolders::readBytes(skin);
    const TextFile::Decoded saved = TextFile::DecodeDocument(bytes);
    EXPECT_FALSE(saved.lossy);
    EXPECT_EQ(withoutCarriageReturns(asTheProgramReads(saved.text)).toStdString(), expected.toStdString());
    EXPECT_TRUE(bytes.contains("credits\xF0\x9F\x98\x80X")) << "the emoji as its four UTF-8 bytes";
    expectAnswering(*w);
}
