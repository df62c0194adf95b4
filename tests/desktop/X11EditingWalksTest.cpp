// The code editor under the mouse habits of X11 on a published skin: a triple click selects a
// line with its line end (and Delete then takes the line away), a selection becomes the
// primary selection, and a middle click pastes it at the pointer; the file saved with Ctrl+S
// holds exactly those two changes.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenGrab.h"

#include "editor/CodeEditField.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

using namespace DesktopProgram;

namespace {

class EditorHabitsWalks : public DesktopWalk
{
};

// The editor as the screen shows it, at the screen's pixels.
QImage editorOnScreen(CodeEditField& editor)
{
    return ScreenGrab::area(editor);
}

// How many pixels of a band of rows (in widget coordinates) have the colour.
int pixelsOfColour(const QImage& image, qreal ratio, int top, int bottom, const QColor& colour)
{
    int count = 0;
    for (int y = static_cast<int>(top * ratio); y < static_cast<int>(bottom * ratio) && y < image.height();
         ++y)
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

TEST_F(EditorHabitsWalks, ATripleClickTakesTheLineWithItsEndAndAMiddleClickPastesThePrimarySelection)
{
    ASSERT_TRUE(RealInput::available()) << "no XTest on the walk's X server";
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(clipboard && clipboard->supportsSelection()) << "X11 has a primary selection";
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    QStringList lines = withLineFeeds(editor.Text()).split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 14);
    ASSERT_TRUE(lines.at(12).trimmed().startsWith(QLatin1String("<size width=\"30\"")));
    ASSERT_TRUE(lines.at(9).contains(QLatin1String("name=\"battery\"")));
    ASSERT_TRUE(lines.at(7).contains(QLatin1String("& friends")));
    RealInput::click(&editor, QPoint(editor.width() / 2, 10));
    ASSERT_TRUE(waitFor(QStringLiteral("the editor's focus"), [&] { return editor.hasFocus(); }));
    settle();

    // A triple click on the size line: the line and its line end are selected, painted so, and
    // are the primary selection.
    const int sizeLine = editor.CharPosAtLineNum(12);
    const QPoint onSize = pointAtCharacter(editor, sizeLine + 20);
    const int rowTop = onSize.y() - editor.TextHeight() / 2 + 1;
    const int rowBottom = rowTop + editor.TextHeight() - 2;
    const qreal ratio = editor.devicePixelRatioF();
    const int selectedBefore =
        pixelsOfColour(editorOnScreen(editor), ratio, rowTop, rowBottom, editor.TextSelectionColor());
    RealInput::clicks(&editor, onSize, 3);
    const QString line = editor.GetLine(12);
    ASSERT_TRUE(line.endsWith(QLatin1Char('\n')));
    ASSERT_TRUE(waitFor(QStringLiteral("the line selected by the triple click"),
                        [&] { return editor.SelText() == line; }));
    ASSERT_TRUE(waitFor(QStringLiteral("the line as the primary selection"),
                        [&] { return clipboard->text(QClipboard::Selection) == line; }));
    settle();
    screenshot(QStringLiteral("editor-triple-click-line"));
    EXPECT_GT(pixelsOfColour(editorOnScreen(editor), ratio, rowTop, rowBottom, editor.TextSelectionColor()),
              selectedBefore + 100)
        << "the selected line shows in the selection's colour";
    RealInput::key(Qt::Key_Delete);
    lines.removeAt(12);
    ASSERT_TRUE(waitFor(QStringLiteral("the selected line deleted"), [&] {
        return withLineFeeds(editor.Text()).split(QLatin1Char('\n')).mid(0, 16) == lines.mid(0, 16);
    })) << editor.Text().left(2000).toStdString();

    // A double click on "battery" makes it the primary selection; a middle click before
    // "friends" pastes it there, and the keyboard stays with the editor.
    const int panel =
        editor.CharPosAtLineNum(9) + static_cast<int>(editor.GetLine(9).indexOf(QLatin1String("battery")));
    RealInput::clicks(&editor, pointAtCharacter(editor, panel + 2), 2);
    ASSERT_TRUE(waitFor(QStringLiteral("the word as the primary selection"),
                        [&] { return clipboard->text(QClipboard::Selection) == QLatin1String("battery"); }));
    const int friends =
        editor.CharPosAtLineNum(7) + static_cast<int>(editor.GetLine(7).indexOf(QLatin1String("friends")));
    RealInput::clicks(&editor, pointAtCharacter(editor, friends), 1, Qt::MiddleButton);
    lines[7].replace(QLatin1String("& friends"), QLatin1String("& batteryfriends"));
    ASSERT_TRUE(waitFor(QStringLiteral("the pasted word"), [&] {
        return withLineFeeds(editor.Text()).split(QLatin1Char('\n')).value(7) == lines.at(7);
    }));
    EXPECT_EQ(editor.CaretPos(), friends + 7);
    EXPECT_EQ(QApplication::focusWidget(), &editor);
    settle();
    screenshot(QStringLiteral("editor-middle-click-paste"));

    // Saved, the file holds the line taken away and the word pasted, every other byte kept.
    pressKey(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the save"), [&] { return !w->TextHasChanged(); }));
    const TextFile::Decoded saved = TextFile::DecodeDocument(TestFolders::readBytes(skin));
    EXPECT_FALSE(saved.lossy);
    EXPECT_EQ(withLineFeeds(asTheProgramReads(saved.text)).toStdString(),
              lines.join(QLatin1Char('\n')).toStdString());
    expectAnswering(*w);
}
