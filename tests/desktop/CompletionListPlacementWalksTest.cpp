// The editor's completion list opened with real keys, at the usual font and at a large one: it
// lies just below or just above the caret's line on the screen, never over it, and within the
// screen, wherever the caret's line stands in the window.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"

#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "editor/SuggestionWindow.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QWindow>

#include <cmath>

using namespace DesktopProgram;

namespace {

// 0: the usual font; otherwise the system font made that many points large through the font
// resolution, in a child walk.
class CompletionListPlacementWalks : public DesktopWalk, public ::testing::WithParamInterface<int>
{
protected:
    // The caret put on a line by a click at the point (editor coordinates), a new line opened
    // below it with End and Return, "<s" typed and the list opened with Tab; its frame is checked
    // against the caret line's rectangle on the screen, then Escape closes it and Ctrl+Z takes
    // the typing back.
    void openListAt(CodeEditField& editor, const QPoint& point, const QString& where)
    {
        SCOPED_TRACE(where.toStdString());
        const QString before = editor.Text();
        SuggestionWindow* const list = openCompletionListBelow(editor, point);
        ASSERT_TRUE(list);
        screenshot(QStringLiteral("completion-list-%1pt-%2").arg(GetParam()).arg(where));

        // The caret's line where the editor shows it, on the screen.
        int x = 0;
        int bottom = 0;
        editor.XYAtCharPos(editor.CaretPos(), editor.CaretLine(), x, bottom);
        const QPoint origin = editor.mapToGlobal(QPoint(0, 0));
        const QRect line(origin.x(), origin.y() + bottom - editor.TextHeight(), editor.width(),
                         editor.TextHeight());
        // The list's window as the window system placed it.
        const QRect frame = list->windowHandle()->frameGeometry();
        const QRect screen = list->windowHandle()->screen()->availableGeometry();
        ASSERT_TRUE(screen.contains(line)) << "the caret's line itself is off the screen";
        EXPECT_GT(list->optionList()->count(), 10) << "too few words to test the placement";
        // A list in the small font: never larger than the window's own text.
        EXPECT_LE(QFontInfo(list->optionList()->font()).pixelSize(),
                  QFontInfo(QGuiApplication::font()).pixelSize())
            << "the list's font is larger than the system font";
        EXPECT_FALSE(frame.intersects(line))
            << "the list " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
            << " covers the caret's line " << line.top() << ".." << line.bottom() << " at " << GetParam()
            << " points";
        EXPECT_TRUE(screen.contains(frame))
            << "the list " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
            << " leaves the screen " << screen.width() << "x" << screen.height();
        // Against the line, on one side of it.
        EXPECT_TRUE(frame.top() == line.bottom() + 1 || frame.bottom() + 1 == line.top())
            << "the list " << frame.top() << ".." << frame.bottom() << " is not against the caret's line "
            << line.top() << ".." << line.bottom();

        closeCompletionList(editor, before);
    }

    void walk()
    {
        const QString folder = Folders::documents() + QStringLiteral("/skins");
        const QString skin = copyPublishedSkin(folder);
        MainWindow* w = startWithSkin(skin);
        ASSERT_TRUE(w);
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(waitForMainWindow(*w));
        CodeEditField& editor = *w->Skin_EditField();
        // A line high in the editor, then one three rows above its bottom edge.
        openListAt(editor, pointAtCharacter(editor, editor.CharPosAtLineNum(12) + 20),
                   QStringLiteral("high"));
        if (HasFatalFailure())
            return;
        const int h = editor.TextHeight();
        openListAt(editor, QPoint(editor.width() / 2, editor.height() - 3 * h - h / 2),
                   QStringLiteral("low"));
        if (HasFatalFailure())
            return;
        expectAnswering(*w);
    }
};

} // namespace

TEST_P(CompletionListPlacementWalks, TheListNeverCoversTheCaretsLineAndStaysOnTheScreen)
{
    ASSERT_TRUE(RealInput::available());
    if (GetParam() > 0 && !inFontSizeChild()) {
        runAtFontSize(GetParam());
        return;
    }
    walk();
}

INSTANTIATE_TEST_SUITE_P(Font, CompletionListPlacementWalks, ::testing::Values(0, 20),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("usual")
                                                    : std::to_string(info.param) + "points";
                         });
