/*
 * Checks the state a canvas keeps between calls and which callbacks its setters fire. The tests
 * put counters or recorders into the public callbacks, call a setter and compare both the stored
 * value and the number of reports. Tests that count repaints first show the window and wait until
 * it is exposed, because painting has to be under way before counts mean anything. The remaining
 * tests cover a timer that outlives its canvas and writing the picture to disk.
 */
#include "CanvasTestSupport.h"

#include "canvas/RedrawTimer.h"
#include "skin/PictureSelection.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace CanvasTest;

TEST(PanViewStateTest, NewAndOpenedDefaults)
{
    PanView canvas;
    EXPECT_EQ(canvas.Zoom(), 0);
    EXPECT_EQ(canvas.SelectionColor, QColor(0x33, 0x99, 0xFF));
    EXPECT_FALSE(canvas.ShowZoomSlider);
    ASSERT_TRUE(canvas.Selection());
    EXPECT_EQ(canvas.Selection()->Width(), 1);

    bool opened = false;
    // The check inside the callback fixes the order: zoom must already have gone from 0 to 100
    // when Open runs, so a handler can rely on it.
    canvas.Open = [&] {
        opened = true;
        EXPECT_EQ(canvas.Zoom(), 100);
    };
    canvas.Event_Open();
    EXPECT_TRUE(opened);
    EXPECT_EQ(canvas.gridWidth, 40);
    EXPECT_EQ(canvas.gridHeight, 40);
    EXPECT_EQ(canvas.SelectionColor, QColor(0xDD, 0xDD, 0xDD));
    EXPECT_TRUE(canvas.ShowZoomSlider);
    EXPECT_TRUE(canvas.EnableGuideLines);
    EXPECT_EQ(canvas.guideLineX(), -1);
    EXPECT_EQ(canvas.guideLineY(), -1);
    EXPECT_EQ(canvas.ZoomValues, (std::vector<float>{0.5f, 0.75f, 1, 2, 4, 8}));
    EXPECT_EQ(canvas.PicWidth(), 1);
}

TEST(PanViewStateTest, DragAndSelectionExcludeEachOther)
{
    PanView canvas;
    // Turning one mode on turns the other off, but turning a mode off does not bring the other
    // back; both can be off together.
    canvas.setEnableSelection(true);
    canvas.setEnableDrag(true);
    EXPECT_TRUE(canvas.enableDrag());
    EXPECT_FALSE(canvas.enableSelection());
    canvas.setEnableDrag(false);
    EXPECT_FALSE(canvas.enableSelection());
    canvas.setEnableSelection(true);
    EXPECT_FALSE(canvas.enableDrag());
    canvas.setEnableSelection(false);
    EXPECT_FALSE(canvas.enableDrag());
    // A request for mode 1 is not taken over here: the mode still reads 0.
    canvas.setDisplayMode(1);
    EXPECT_EQ(canvas.DisplayMode(), 0);
}

TEST(PanViewStateTest, ScrollOffsetsSnapToTheUnitAndRepaintOnlyOnChange)
{
    auto canvas = makeCanvas(200, 100);
    canvas->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.get()));
    canvas->LoadZoom(false);
    canvas->ChangeZoom(1, 0, 0, false);
    ASSERT_EQ(canvas->Zoom(), 200);
    int repaints = 0;
    canvas->Refreshed = [&] { ++repaints; };
    // At 200 % one picture pixel covers 2 screen pixels, so offsets round down to a multiple of 2:
    // 7 becomes 6 and 9 becomes 8. The count is read straight after the setter, so the repaint has
    // to happen within the call.
    canvas->setScrollDeltaX(7);
    EXPECT_EQ(canvas->scrollDeltaX(), 6);
    EXPECT_EQ(repaints, 1);
    // 6 equals the stored offset, so nothing is painted.
    canvas->setScrollDeltaX(6);
    EXPECT_EQ(repaints, 1);
    canvas->setScrollDeltaY(9);
    EXPECT_EQ(canvas->scrollDeltaY(), 8);
    EXPECT_EQ(repaints, 2);
}

TEST(PanViewStateTest, SettingAPictureResetsZoomAndHistory)
{
    auto canvas = makeCanvas(200, 100);
    // Moves zoom and a later selection slot away from their defaults first; otherwise the reset
    // below could not be told from doing nothing. The callbacks are attached afterwards so that
    // they record the picture change alone.
    canvas->ChangeZoom(1, 0, 0, false);
    canvas->Selections[3]->X2 = 40;
    std::vector<int> zooms;
    std::vector<bool> selChanges;
    canvas->ZoomChanged = [&](int z) { zooms.push_back(z); };
    canvas->SelChanged = [&](int, int, int, int, bool isNew) { selChanges.push_back(isNew); };
    const auto oldSlot = canvas->Selections[0];

    canvas->setBackGround(makePicture(300, 200, [](int, int) { return qRgb(1, 2, 3); }));
    EXPECT_EQ(canvas->DisplayWidth, 300);
    EXPECT_EQ(canvas->DisplayHeight, 200);
    EXPECT_EQ(canvas->Zoom(), 100);
    EXPECT_EQ(zooms, std::vector<int>{100});
    EXPECT_EQ(selChanges, std::vector<bool>{false});
    EXPECT_EQ(canvas->currentSelection(), 0);
    // Slot 0 must hold a new object, not the old one with cleared values, since others may still
    // share the old one.
    EXPECT_NE(canvas->Selections[0], oldSlot);
    EXPECT_EQ(canvas->Selections[3]->X2, 0);
    EXPECT_FALSE(canvas->hasMask());

    // Removing the picture keeps the display area and the mask flag.
    canvas->AllowRefresh = true;
    canvas->setBackGround(Picture());
    EXPECT_EQ(canvas->PicWidth(), 0);
    EXPECT_EQ(canvas->PicHeight(), 0);
    EXPECT_FALSE(canvas->AllowRefresh);
    EXPECT_EQ(canvas->DisplayWidth, 300);
}

TEST(PanViewStateTest, PictureWithTransparentPixelsHasAMask)
{
    auto canvas = makeCanvas(50, 50);
    // One transparent column out of four is enough to set the flag; the fully opaque picture in
    // the test above leaves it clear.
    canvas->setBackGround(
        makePicture(4, 4, [](int x, int) { return x == 3 ? qRgba(0, 0, 0, 0) : qRgb(9, 9, 9); }));
    EXPECT_TRUE(canvas->hasMask());
}

TEST(PanViewStateTest, SelectionSetterSharesTheRectangleAndReportsIt)
{
    auto canvas = makeCanvas(100, 100);
    std::vector<int> seen;
    canvas->SelChanged = [&](int x1, int y1, int x2, int y2, bool isNew) {
        seen = {x1, y1, x2, y2, int(isNew)};
    };
    auto rect = std::make_shared<PictureSelection>(1, 2, 3, 4, false, QColor());
    // The canvas keeps the very object it is given, so later changes through either pointer are
    // seen by both. The report comes during the call, with the new-selection flag off.
    canvas->setSelection(rect);
    EXPECT_EQ(canvas->Selection(), rect);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0}));
}

TEST(PanViewStateTest, SettingTheSameZoomStillReportsIt)
{
    auto canvas = makeCanvas(100, 100);
    int zoomEvents = 0, selEvents = 0;
    canvas->ZoomChanged = [&](int) { ++zoomEvents; };
    canvas->SelChanged = [&](int, int, int, int, bool) { ++selEvents; };
    canvas->setBackGround(makePicture(10, 10, [](int, int) { return qRgb(0, 0, 0); }));
    // Zoom is already 100 here, so the second report shows that setting a picture announces zoom
    // and selection without comparing them with the old values.
    canvas->setBackGround(makePicture(10, 10, [](int, int) { return qRgb(0, 0, 0); }));
    EXPECT_EQ(zoomEvents, 2);
    EXPECT_EQ(selEvents, 2);
}

TEST(PanViewStateTest, QueuedRefreshesGatherIntoOnePaint)
{
    auto canvas = makeCanvas(120, 80);
    int repaints = 0;
    canvas->Refreshed = [&] { ++repaints; };
    // The canvas settled: painted once shown, no refresh waiting and no paint left posted.
    const auto settled = [&] {
        if (repaints == 0 || canvas->RefreshQueued())
            return false;
        QCoreApplication::sendPostedEvents();
        return !canvas->RefreshQueued();
    };
    canvas->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.get()));
    ASSERT_TRUE(QTest::qWaitFor(settled, 30000));
    // Clearing the counter drops the paints made while showing the window. It also makes the
    // settled check false again until the next paint, so the second wait cannot end too early.
    repaints = 0;
    for (int i = 0; i < 5; ++i)
        canvas->QueueRefresh();
    // The grid switch asks for a refresh as well and must join the five already queued: six
    // requests, one paint.
    canvas->setShowGrid(true);
    ASSERT_TRUE(QTest::qWaitFor(settled, 30000));
    EXPECT_EQ(repaints, 1);
}

TEST(PanViewStateTest, RedrawTimerOutlivingItsCanvasDoesNothing)
{
    auto canvas = std::make_unique<PanView>();
    // The timer lives on the stack and is not destroyed with the canvas, so it has to notice the
    // deletion itself and report a null owner.
    RedrawTimer timer(canvas.get());
    EXPECT_EQ(timer.owner(), canvas.get());
    canvas.reset();
    EXPECT_EQ(timer.owner(), nullptr);
    // Arming without an owner must still run to the end: the timer fires once, finds nothing to
    // refresh and becomes inactive.
    timer.arm();
    // The action runs and finds no canvas.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !timer.isActive(); }, 30000));
}

TEST(PanViewStateTest, SaveWritesThePicture)
{
    auto canvas = makeCanvas(50, 50);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("saved.png");
    EXPECT_FALSE(canvas->Save(path, "PNG")); // no picture yet
    canvas->setBackGround(makePicture(3, 2, [](int x, int y) { return qRgb(x * 50, y * 60, 7); }));
    // An empty path gives false even though a picture is now set, so callers learn of the failure
    // from the return value.
    EXPECT_FALSE(canvas->Save(QString(), "PNG"));
    ASSERT_TRUE(canvas->Save(path, "PNG"));
    const QImage back(path);
    ASSERT_EQ(back.size(), QSize(3, 2));
    // Pixel (2, 1) was made as 2 * 50 = 100, 1 * 60 = 60 and 7. PNG is lossless, so the values
    // compare exactly; the mask leaves alpha out.
    EXPECT_EQ(back.pixel(2, 1) & 0xFFFFFF, qRgb(100, 60, 7) & 0xFFFFFF);
}
