/*
 * Checks zoom stepping, the scroll position that follows from it, and the scroll bars around the
 * canvas. A step looks up the current zoom in a list of factors, takes the neighbouring entry and
 * works out the offset that puts the chosen point in the middle of the view. Without bars that
 * offset goes to the host through ChangeScroll; with bars it becomes their value, from which the
 * canvas takes its own offset. The later tests cover showing and hiding the bars, which changes
 * the size of the view, and scrolling near the edges.
 */
#include "CanvasTestSupport.h"

#include "skin/PictureSelection.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWidget>

using namespace CanvasTest;

namespace {

// Steps start from the zoom the canvas already has, so a second call on the same canvas continues
// where the first one ended.
std::vector<int> stepSequence(PanView& canvas, int step, int count)
{
    std::vector<int> zooms;
    for (int i = 0; i < count; ++i) {
        canvas.ChangeZoom(step, 0, 0, false);
        zooms.push_back(canvas.Zoom());
    }
    return zooms;
}

} // namespace

TEST(PanViewZoomTest, StepSequences)
{
    struct Case
    {
        bool wide;
        int step;
        int count;
        std::vector<int> expected;
    };
    // A repeated last value means the end of the list was reached: 3200 and 10 for the wide list,
    // 800 and 50 for the other. Both start at 100.
    const std::vector<Case> cases = {
        {true, 1, 7, {200, 400, 600, 800, 1600, 3200, 3200}},
        {true, -1, 4, {50, 25, 10, 10}},
        {false, 1, 4, {200, 400, 800, 800}},
        {false, -1, 3, {75, 50, 50}},
    };
    for (const Case& c : cases) {
        auto canvas = makeCanvas(300, 200);
        canvas->LoadZoom(c.wide);
        EXPECT_EQ(stepSequence(*canvas, c.step, c.count), c.expected) << c.wide << " " << c.step;
    }
}

TEST(PanViewZoomTest, AtTheLimitNothingHappens)
{
    auto canvas = makeCanvas(300, 200);
    zoomTo(*canvas, 800);
    int events = 0;
    // Attached after reaching 800, so the steps on the way there are not counted.
    canvas->ZoomChanged = [&](int) { ++events; };
    canvas->ChangeScroll = [&](int, int, bool) { ++events; };
    // A step beyond the last entry and a step of 0 must both return before any callback is fired.
    canvas->ChangeZoom(1, 10, 10, true);
    canvas->ChangeZoom(0, 10, 10, true);
    EXPECT_EQ(canvas->Zoom(), 800);
    EXPECT_EQ(events, 0);
}

TEST(PanViewZoomTest, ZoomMissingFromTheList)
{
    // 75 % survives the switch to the wide list; a step out then falls back to 100 %.
    auto canvas = makeCanvas(300, 200);
    canvas->ChangeZoom(-1, 0, 0, false);
    ASSERT_EQ(canvas->Zoom(), 75);
    canvas->LoadZoom(true);
    EXPECT_EQ(canvas->Zoom(), 75);
    // The wide list has no 75, so there is no position to step down from. The result is 100, not
    // the 50 that lies below it.
    canvas->ChangeZoom(-1, 0, 0, false);
    EXPECT_EQ(canvas->Zoom(), 100);

    // A step in goes to the next listed step above it.
    canvas->LoadZoom(false);
    // From 100 in the narrow list one step out gives 75 again, the same unlisted starting point as
    // above.
    canvas->ChangeZoom(-1, 0, 0, false);
    canvas->LoadZoom(true);
    canvas->ChangeZoom(1, 0, 0, false);
    EXPECT_EQ(canvas->Zoom(), 100);

    // An empty list falls back to 100 % as well.
    canvas->ChangeZoom(1, 0, 0, false);
    canvas->ZoomValues.clear();
    canvas->ChangeZoom(1, 0, 0, false);
    EXPECT_EQ(canvas->Zoom(), 100);
}

TEST(PanViewZoomTest, PreviewStepsStayInItsList)
{
    auto canvas = makeCanvas(300, 200);
    // Entries are factors, so 1, 2, 4 stand for 100, 200 and 400 %. The second sequence starts at
    // 400, where the first one stopped.
    canvas->ZoomValues = {1, 2, 4};
    EXPECT_EQ(stepSequence(*canvas, 1, 3), (std::vector<int>{200, 400, 400}));
    EXPECT_EQ(stepSequence(*canvas, -1, 3), (std::vector<int>{200, 100, 100}));
}

TEST(PanViewZoomTest, ZoomAboutAPointWithoutBarsAsksTheHostToScroll)
{
    auto canvas = makeCanvas(300, 200);
    canvas->setBackGround(makePicture(1000, 1000, [](int, int) { return qRgb(0, 0, 0); }));
    std::vector<int> asked;
    // The callback serves two purposes, told apart by its last argument. Calls with the flag set
    // carry no position to go to, so they are left out of the comparison.
    canvas->ChangeScroll = [&](int x, int y, bool ranges) {
        if (!ranges)
            asked = {x, y};
    };
    canvas->ChangeZoom(1, 100, 50, false);
    // (100 + 0) / 100 * 200 - 300 / 2 and (50 + 0) / 100 * 200 - 200 / 2.
    EXPECT_EQ(asked, (std::vector<int>{50, 0}));
}

TEST(PanViewZoomTest, ZoomAboutTheOriginClampsTheBarsAtZero)
{
    ScrolledCanvas host(300, 200);
    host.canvas->setBackGround(makePicture(1000, 800, [](int, int) { return qRgb(0, 0, 0); }));
    host.canvas->SetScrollbars(host.horizontal, host.vertical, false);
    // The formula gives 0 - 300 / 2 = -150 across, which a bar cannot hold, so it ends at 0. The
    // maximum is the zoomed picture size minus the view.
    host.canvas->ChangeZoom(1, 0, 0, false);
    EXPECT_EQ(host.canvas->Zoom(), 200);
    EXPECT_EQ(host.horizontal->value(), 0);
    EXPECT_EQ(host.vertical->value(), 0);
    EXPECT_EQ(host.horizontal->maximum(), 2000 - 300);
    EXPECT_EQ(host.vertical->maximum(), 1600 - 200);

    // About the centre of a point deep in the picture: the bar value lands the point in the
    // middle, and the forwarded offset follows at once.
    host.canvas->ChangeZoom(1, 150, 100, false);
    EXPECT_EQ(host.canvas->Zoom(), 400);
    EXPECT_EQ(host.horizontal->value(), 150);    // (150 + 0) / 200 * 400 - 150
    // The bar keeps the exact 150, while the canvas offset is rounded down to whole picture
    // pixels, 4 screen pixels each at 400 %. The two may therefore differ by less than one such
    // unit.
    EXPECT_EQ(host.canvas->scrollDeltaX(), 148); // snapped to a multiple of 4
}

TEST(PanViewZoomTest, ZoomAboutTheViewCentreKeepsANarrowPictureCentred)
{
    auto canvas = makeCanvas(400, 300);
    canvas->setBackGround(makePicture(100, 60, [](int, int) { return qRgb(0, 0, 0); }));
    std::vector<int> asked;
    canvas->ChangeScroll = [&](int x, int y, bool ranges) {
        if (!ranges)
            asked = {x, y};
    };
    // At 200 % the picture is 200 x 120 in a 400 x 300 view. Half the difference, -100 and -90, is
    // the offset that centres it, and without bars nothing clamps these negative values.
    canvas->ChangeZoom(1, false);
    // The picture's centre (50, 30) is kept: 50 / 100 * 200 - 200 and 30 / 100 * 200 - 150.
    EXPECT_EQ(asked, (std::vector<int>{-100, -90}));
}

TEST(PanViewZoomTest, CentreOnSelection)
{
    auto canvas = makeCanvas(300, 200);
    int scrolls = 0;
    std::vector<int> asked;
    canvas->ChangeScroll = [&](int x, int y, bool ranges) {
        if (!ranges) {
            ++scrolls;
            asked = {x, y};
        }
    };
    // With nothing selected the call must not ask for a scroll.
    canvas->CenterOnSelection();
    EXPECT_EQ(scrolls, 0);

    // Corners are inclusive: 400 to 449 is 50 wide and 300 to 319 is 20 high, the sizes used in
    // the sums below.
    canvas->setSelection(std::make_shared<PictureSelection>(400, 300, 449, 319, false, QColor()));
    canvas->Selected = true;
    canvas->CenterOnSelection();
    // 400 - (300 - 50) / 2 and 300 - (200 - 20) / 2.
    EXPECT_EQ(asked, (std::vector<int>{275, 210}));
}

TEST(PanViewZoomTest, BarsLineStepFollowsTheZoom)
{
    ScrolledCanvas host(300, 200);
    host.canvas->setBackGround(makePicture(1000, 800, [](int, int) { return qRgb(0, 0, 0); }));
    host.canvas->SetScrollbars(host.horizontal, host.vertical, false);
    struct Case
    {
        int zoom, lineStep;
    };
    // The line step matches zoom / 100 in whole numbers, so 50 % gives 0 and 800 % gives 8, one
    // picture pixel. The page step is the canvas height.
    for (const Case c : {Case{50, 0}, Case{100, 1}, Case{800, 8}}) {
        zoomTo(*host.canvas, c.zoom);
        ASSERT_EQ(host.canvas->Zoom(), c.zoom);
        EXPECT_EQ(host.horizontal->singleStep(), c.lineStep) << c.zoom;
        EXPECT_EQ(host.vertical->pageStep(), host.canvas->height());
    }
}

TEST(PanViewZoomTest, AutoHideGivesTheBarsPlaceToTheCanvas)
{
    ScrolledCanvas host(300, 200);
    host.canvas->setBackGround(makePicture(100, 80, [](int, int) { return qRgb(0, 0, 0); }));
    host.canvas->SetScrollbars(host.horizontal, host.vertical, true);
    EXPECT_TRUE(host.horizontal->isHidden());
    EXPECT_TRUE(host.vertical->isHidden());
    // Each hidden bar hands its 15 pixels to the canvas: 300 + 15 and 200 + 15.
    EXPECT_EQ(host.canvas->width(), 315);
    EXPECT_EQ(host.canvas->height(), 215);

    // Switching auto-hide off brings both bars back beside a smaller canvas.
    host.canvas->setAutoHideScrollbars(false);
    EXPECT_FALSE(host.horizontal->isHidden());
    EXPECT_FALSE(host.vertical->isHidden());
    EXPECT_EQ(host.canvas->width(), 300);
    EXPECT_EQ(host.canvas->height(), 200);
}

// Each bar narrows the view for the other: a bar shows exactly when the picture is larger than
// the view it leaves, whatever the bars were before. The canvas is 315 x 215 with both bars
// hidden and 300 x 200 beside both.
TEST(PanViewZoomTest, AutoHideShowsABarExactlyWhenThePictureNeedsIt)
{
    struct Case
    {
        int pictureWidth, pictureHeight;
        bool horizontal, vertical;
    };
    // With 316 x 200 the width exceeds 315, the horizontal bar takes 15 rows, and 200 still fits.
    // One more row, 201, no longer fits and brings the second bar too. 310 x 210 would need bars
    // beside shown ones but none once both are hidden, so deciding from the current canvas size
    // would fail here.
    const Case cases[] = {
        {100, 80, false, false},  {315, 215, false, false}, {316, 100, true, false}, {100, 216, false, true},
        {316, 200, true, false},  {316, 201, true, true},   {300, 216, false, true}, {301, 216, true, true},
        {310, 210, false, false}, {1000, 800, true, true},
    };
    // From a canvas with both bars shown and from one with both hidden.
    for (const int before : {2000, 10}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 x %2 after %3")
                             .arg(c.pictureWidth)
                             .arg(c.pictureHeight)
                             .arg(before)
                             .toStdString());
            ScrolledCanvas host(300, 200);
            host.loadPicture(makePicture(before, before, [](int, int) { return qRgb(0, 0, 0); }), true);
            // Confirms the starting state, without which the comparison of both histories would
            // prove nothing.
            ASSERT_EQ(host.horizontal->isHidden(), before < 300);
            host.canvas->setBackGround(
                makePicture(c.pictureWidth, c.pictureHeight, [](int, int) { return qRgb(0, 0, 0); }));
            EXPECT_EQ(!host.horizontal->isHidden(), c.horizontal);
            EXPECT_EQ(!host.vertical->isHidden(), c.vertical);
            EXPECT_EQ(host.canvas->size(), QSize(c.vertical ? 300 : 315, c.horizontal ? 200 : 215));
            // Bars have to follow the canvas edge as it grows and shrinks, and a hidden bar has a
            // maximum of 0, so no old scroll range is left behind.
            EXPECT_EQ(host.horizontal->width(), host.canvas->width());
            EXPECT_EQ(host.vertical->height(), host.canvas->height());
            EXPECT_EQ(host.horizontal->maximum(), c.horizontal ? c.pictureWidth - host.canvas->width() : 0);
            EXPECT_EQ(host.vertical->maximum(), c.vertical ? c.pictureHeight - host.canvas->height() : 0);
        }
    }
}

TEST(PanViewZoomTest, AutoScrollNearTheEdges)
{
    ScrolledCanvas host(300, 200);
    host.canvas->setBackGround(makePicture(1000, 800, [](int, int) { return qRgb(0, 0, 0); }));
    host.canvas->SetScrollbars(host.horizontal, host.vertical, false);

    host.canvas->AutoScroll(5, 100); // offset 0: nothing to the left
    EXPECT_EQ(host.horizontal->value(), 0);
    // The first move from 0 lands on 20. After that the step depends on how near the edge the
    // pointer is: at the edge itself it is 11 (20 to 31, 29 to 18), 9 pixels inside it is 2 (31 to
    // 29).
    host.canvas->AutoScroll(300 - 9, 100);
    EXPECT_EQ(host.horizontal->value(), 20);
    host.canvas->AutoScroll(300, 100);
    EXPECT_EQ(host.horizontal->value(), 31);
    host.canvas->AutoScroll(9, 100);
    EXPECT_EQ(host.horizontal->value(), 29);
    host.canvas->AutoScroll(0, 100);
    EXPECT_EQ(host.horizontal->value(), 18);
    // 20 pixels below the view the step is larger still, 31 from a standing start.
    host.canvas->AutoScroll(150, 200 + 20);
    EXPECT_EQ(host.vertical->value(), 31);
}

TEST(PanViewZoomTest, AStepBelowOnePercentIsNoStep)
{
    auto canvas = makeCanvas(300, 200);
    canvas->setBackGround(makePicture(1000, 1000, [](int, int) { return qRgb(0, 0, 0); }));
    std::vector<std::vector<int>> asked;
    canvas->ChangeScroll = [&](int x, int y, bool ranges) {
        if (!ranges)
            asked.push_back({x, y});
    };
    // A factor of 0.001 is 0.1 %, which is 0 as a whole percentage. The scroll formula divides by
    // the previous zoom, so taking that step would ruin the next one; zoom has to stay at 100.
    canvas->ZoomValues = {0.001f, 1, 2};
    canvas->ChangeZoom(-1, 10, 10, false);
    EXPECT_EQ(canvas->Zoom(), 100);
    canvas->ChangeZoom(1, 10, 10, false);
    EXPECT_EQ(canvas->Zoom(), 200);
    canvas->ChangeZoom(-1, 10, 10, false);
    canvas->ChangeZoom(-1, 10, 10, false);
    EXPECT_EQ(canvas->Zoom(), 100);
    // Bounds the offsets asked for along the way, which would run far off if a zoom near zero
    // entered the formula.
    for (const auto& a : asked) {
        EXPECT_GT(a[0], -1000);
        EXPECT_LT(a[0], 1000);
    }
}
