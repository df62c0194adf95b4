// The user's path with the canvas's scroll bars: an empty canvas shows none, a skin whose picture
// is larger than the view brings both, zooming out until the picture fits hides them again, and
// splitter drags and window resizes keep the canvas joined to its bars in every state.
#include "MainWindowTestSupport.h"

#include "canvas/PanView.h"
#include "controls/Splitter.h"

#include <QMouseEvent>
#include <QScrollBar>

namespace {

// Both bars shown or both hidden, and the canvas joined to them.
::testing::AssertionResult barsAre(MainWindow& w, bool shown)
{
    if (w.vScrollbar()->isHidden() == shown || w.hScrollBar()->isHidden() == shown)
        return ::testing::AssertionFailure()
               << "vScrollbar " << (w.vScrollbar()->isHidden() ? "hidden" : "shown") << ", hScrollBar "
               << (w.hScrollBar()->isHidden() ? "hidden" : "shown") << ", wanted both "
               << (shown ? "shown" : "hidden");
    return canvasJoinsItsBars(w);
}

} // namespace

TEST_F(MainWindowFixture, TheCanvasBarsComeWithALargePictureAndGoWhenItIsZoomedToFit)
{
    MainWindow& w = open();
    showActive();
    w.resize(720, 470 + w.height() - w.contentHeight());
    QTRY_COMPARE(w.contentWidth(), 720);
    PanView* canvas = w.Skin_Canvas();
    Splitter* s1 = w.Splitter1();
    Splitter* s2 = w.Splitter2();

    // Nothing to scroll yet: the canvas covers both bars' places.
    EXPECT_TRUE(barsAre(w, false));
    EXPECT_EQ(canvas->geometry().right() + 1, w.vScrollbar()->geometry().right() + 1);
    EXPECT_EQ(canvas->geometry().bottom() + 1, w.horizontalSB()->geometry().bottom() + 1);
    saveScreenshot(w, QStringLiteral("canvas-bars-empty.png"));
    dragSplitter(s2, 40);
    EXPECT_TRUE(barsAre(w, false)) << "after a drag";
    w.resize(w.width() - 40, w.height() + 30);
    QTRY_COMPARE(w.contentWidth(), 680);
    EXPECT_TRUE(barsAre(w, false)) << "after a resize";

    // A skin whose picture is larger than the view: both bars come, beside and under the canvas.
    const QString folder = folders.documents();
    const QString skin =
        copyData(QStringLiteral("skin/demo_saved.xml"), folder + QStringLiteral("/Demo.xml"));
    writeSkinPicture(folder + QStringLiteral("/Demo.png"), 600, 500);
    host.queueFile(skin);
    w._FileOpenXML_Action();
    ASSERT_EQ(canvas->BackGround().width(), 600);
    EXPECT_TRUE(barsAre(w, true));
    EXPECT_EQ(canvas->geometry().right() + 1, w.vScrollbar()->x());
    EXPECT_EQ(canvas->geometry().bottom() + 1, w.horizontalSB()->y());
    EXPECT_EQ(w.hScrollBar()->maximum(), 600 - canvas->width());
    EXPECT_EQ(w.vScrollbar()->maximum(), 500 - canvas->height());
    QTest::qWait(20);
    saveScreenshot(w, QStringLiteral("canvas-bars-shown.png"));
    dragSplitter(s1, -150);
    EXPECT_TRUE(barsAre(w, true)) << "after a drag";
    EXPECT_EQ(w.hScrollBar()->maximum(), 600 - canvas->width());
    w.resize(w.width() + 60, w.height() - 40);
    QTRY_COMPARE(w.contentWidth(), 740);
    EXPECT_TRUE(barsAre(w, true)) << "after a resize";
    EXPECT_EQ(w.vScrollbar()->maximum(), 500 - canvas->height());

    // Zooming out with the "-" key until the whole picture fits hides both bars again.
    canvas->setFocus();
    for (int press = 0; press < 6 && !w.vScrollbar()->isHidden(); ++press)
        QTest::keyClick(canvas, Qt::Key_Minus);
    ASSERT_LT(canvas->Unit(), 1.0f);
    EXPECT_LE(int(600 * canvas->Unit()), canvas->width());
    EXPECT_LE(int(500 * canvas->Unit()), canvas->height());
    EXPECT_TRUE(barsAre(w, false));
    QTest::qWait(20);
    saveScreenshot(w, QStringLiteral("canvas-bars-zoomed-to-fit.png"));
    dragSplitter(s2, 30);
    EXPECT_TRUE(barsAre(w, false)) << "after a drag";
    w.resize(w.width() + 50, w.height() + 20);
    QTRY_COMPARE(w.contentWidth(), 790);
    EXPECT_TRUE(barsAre(w, false)) << "after a resize";

    // Narrowing the canvas below the zoomed picture's width brings the horizontal bar back.
    const int pictureWidth = int(600 * canvas->Unit());
    dragSplitter(s1, canvas->width() - pictureWidth + 40);
    EXPECT_FALSE(w.hScrollBar()->isHidden());
    EXPECT_TRUE(canvasJoinsItsBars(w));
    EXPECT_EQ(w.hScrollBar()->maximum(), pictureWidth - canvas->width());
}
