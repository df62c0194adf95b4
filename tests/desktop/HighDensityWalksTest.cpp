// The main window on a screen of higher density. The desktop program runs this walk a second
// time at QT_SCALE_FACTOR=2 on a 3200 x 2000 screen (tests/CMakeLists.txt): the ribbon and the
// code editor draw at the screen's pixels, as sharp as the menus and dialogs.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "ScreenGrab.h"

#include "editor/CodeEditField.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "ribbon/CommandBand.h"
#include "support/HighDensity.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

using namespace DesktopProgram;

namespace {

// A widget as it is on the screen, at the screen's own pixels.
QImage onScreen(QWidget& widget)
{
    return ScreenGrab::area(widget);
}

} // namespace

TEST_F(DesktopWalk, HighDensityTheRibbonAndTheEditorDrawAtTheScreensPixels)
{
    MainWindow* w = startWithSkin(copyPublishedSkin(Folders::documents() + QStringLiteral("/skins")));
    ASSERT_TRUE(w);
    settle(500);
    const qreal ratio = w->devicePixelRatioF();
    EXPECT_EQ(ratio, testScaleFactor());

    CommandBand& ribbon = *w->Ribbon();
    CodeEditField& editor = *w->Skin_EditField();
    ASSERT_TRUE(waitFor(QStringLiteral("the ribbon and the editor painted"),
                        [&] { return !ribbon.buffer().isNull() && !editor.backBuffer().isNull(); }));
    EXPECT_EQ(ribbon.buffer().image().devicePixelRatio(), ratio);
    EXPECT_EQ(ribbon.buffer().size(), picturePixels(ribbon.bufferSize(), ratio));
    EXPECT_EQ(ribbon.bufferSize().width(), ribbon.width());
    EXPECT_EQ(editor.backBuffer().devicePixelRatio(), ratio);
    EXPECT_EQ(editor.backBuffer().size(), picturePixels(editor.size(), ratio));

    const QImage band = onScreen(ribbon);
    const QImage text = onScreen(editor);
    ASSERT_FALSE(band.isNull());
    ASSERT_FALSE(text.isNull());
    EXPECT_EQ(band.size(), picturePixels(ribbon.size(), ratio));
    // On the screen the captions and the letters have detail finer than a unit: nothing was
    // drawn at one pixel a unit and doubled.
    if (ratio >= 2) {
        EXPECT_GT(detailedBlocks(band), 1000);
        EXPECT_GT(detailedBlocks(text), 1000);
    }
    screenshot(QStringLiteral("high-density-window-%1x").arg(ratio));
    // The ribbon and the editor at the screen's own pixels, for a close look.
    const QString folder = qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        band.copy(0, 0, std::min(band.width(), int(800 * ratio)), band.height())
            .save(folder + QStringLiteral("/high-density-ribbon-%1x.png").arg(ratio));
        text.copy(0, 0, std::min(text.width(), int(500 * ratio)), std::min(text.height(), int(200 * ratio)))
            .save(folder + QStringLiteral("/high-density-editor-%1x.png").arg(ratio));
    }
    expectAnswering(*w);
}
