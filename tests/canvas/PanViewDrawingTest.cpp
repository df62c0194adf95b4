/*
 * Renders the canvas into an image and compares single pixels with colours worked out by hand.
 * Most tests follow one path: make a canvas, set a picture, set AllowRefresh so that the picture
 * is painted, then zoom and scroll, and render last. Positions follow from three rules: a picture
 * pixel covers zoom / 100 control pixels, the scroll is counted in control pixels, and the
 * background is a checkerboard of 9-pixel tiles fixed to the control. Opaque colours are compared
 * exactly, blended ones through near.
 */
#include "CanvasTestSupport.h"

#include "skin/PictureSelection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

using namespace CanvasTest;

namespace {

// The two tile colours. A tile is white when x / 9 + y / 9 is even, in whole numbers, and
// kPattern2 when it is odd.
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kPattern2 = qRgb(0xCC, 0xCC, 0xCC);
// The colour expected where a paint leaves the image alone. The pictures in these tests do not use
// it, so it cannot be mistaken for painted content.
const QRgb kUntouched = qRgb(255, 0, 255);

// Colour over a background seen through alpha (0..255), as the overlay blends it.
QRgb over(QRgb colour, QRgb background, int alpha)
{
    // The division cuts off the fraction. Red at alpha 128 over 0xCC gives (255 * 128 + 204 * 127)
    // / 255 = 229 for the red channel and 101 for the other two. A painter may round differently,
    // which is why callers compare the result through near.
    const auto mix = [&](int c, int b) { return (c * alpha + b * (255 - alpha)) / 255; };
    return qRgb(mix(qRed(colour), qRed(background)), mix(qGreen(colour), qGreen(background)),
                mix(qBlue(colour), qBlue(background)));
}

QString hex(QRgb c)
{
    // The mask drops the alpha byte, so a failure message shows just red, green and blue.
    return QString::number(c & 0xFFFFFF, 16);
}

// Four distinct picture pixels in the top-left corner, grey elsewhere.
Picture cornerPicture(int width, int height)
{
    return makePicture(width, height, [](int x, int y) {
        if (x == 0 && y == 0)
            return qRgb(255, 0, 0);
        if (x == 1 && y == 0)
            return qRgb(0, 255, 0);
        if (x == 0 && y == 1)
            return qRgb(0, 0, 255);
        return qRgb(40, 40, 40);
    });
}

} // namespace

TEST(PanViewDrawingTest, ZoomedPixelsAreSolidBlocks)
{
    auto canvas = makeCanvas(100, 80);
    canvas->setBackGround(cornerPicture(64, 64));
    canvas->AllowRefresh = true;
    zoomTo(*canvas, 800);
    ASSERT_EQ(canvas->Zoom(), 800);
    const QImage image = render(*canvas);
    // At 800 % picture pixel (0, 0) covers control pixels 0 to 7 in both directions. The loop
    // checks its top, left and bottom edges, so smoothing between neighbours would show up here.
    // The next pixel covers 8 to 15, and 16 is already the grey one.
    for (int i = 0; i <= 7; ++i) {
        EXPECT_EQ(image.pixel(i, 0), qRgb(255, 0, 0)) << i;
        EXPECT_EQ(image.pixel(0, i), qRgb(255, 0, 0)) << i;
        EXPECT_EQ(image.pixel(i, 7), qRgb(255, 0, 0)) << i;
    }
    EXPECT_EQ(image.pixel(8, 0), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(15, 7), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(0, 8), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(16, 0), qRgb(40, 40, 40));

    // Scrolled by one picture pixel, pixel (1, 0) comes to the corner.
    canvas->setScrollDeltaX(8);
    const QImage scrolled = render(*canvas);
    EXPECT_EQ(scrolled.pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(scrolled.pixel(7, 7), qRgb(0, 255, 0));
}

TEST(PanViewDrawingTest, ReducedZoomPicksEveryNthPixel)
{
    auto canvas = makeCanvas(100, 80);
    // The zoom list is chosen before zooming to 10 %, and the assertion below stops the test if
    // that step was not reached.
    canvas->LoadZoom(true);
    canvas->setBackGround(makePicture(1000, 800, [](int x, int y) { return qRgb(x % 256, y % 256, 0); }));
    canvas->AllowRefresh = true;
    // The slider starts 30 pixels from the right edge, here at x = 70, so it is turned off to keep
    // it away from the check at x = 99.
    canvas->ShowZoomSlider = false;
    zoomTo(*canvas, 10);
    ASSERT_EQ(canvas->Zoom(), 10);
    const QImage image = render(*canvas);
    // At 10 % control pixel (x, y) shows picture pixel (10x, 10y) without averaging. (3, 2) shows
    // (30, 20), and (25, 79) shows (250, 790), whose green is 790 % 256 = 22.
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(3, 2), qRgb(30, 20, 0));
    EXPECT_EQ(image.pixel(25, 79), qRgb(250, 790 % 256, 0));
    EXPECT_EQ(image.pixel(99, 0), qRgb(990 % 256, 0, 0));
}

TEST(PanViewDrawingTest, EmptyCanvasShowsCheckerboardAndSlider)
{
    auto canvas = makeCanvas(200, 160);
    int refreshed = 0;
    canvas->Refreshed = [&] { ++refreshed; };
    const QImage image = render(*canvas);
    EXPECT_EQ(image.pixel(0, 0), kWhite);
    // Column 1, row 0 adds up to an odd number and gets the second colour. (17, 17) is the last
    // pixel of the even tile (1, 1), and x = 18 starts column 2.
    EXPECT_EQ(image.pixel(9, 0), kPattern2);
    EXPECT_EQ(image.pixel(0, 9), kPattern2);
    EXPECT_EQ(image.pixel(9, 9), kWhite);
    EXPECT_EQ(image.pixel(17, 17), kWhite);
    EXPECT_EQ(image.pixel(18, 0), kWhite);
    // Refreshed is raised once per paint, even when there is no picture to show.
    EXPECT_EQ(refreshed, 1);
    // The slider's top-left pixel: its top box outline, 30 pixels from the right edge and
    // its 104-pixel height plus 12 above the bottom edge.
    EXPECT_EQ(image.pixel(200 - 30, 160 - 104 - 12), qRgb(0xBB, 0xBB, 0xBB));
    // The slider covers rows 160 - 104 - 12 = 44 to 147. Row 147 still carries the outline and row
    // 148 lies just below it.
    EXPECT_EQ(image.pixel(200 - 30, 160 - 12 - 1), qRgb(0xBB, 0xBB, 0xBB));
    EXPECT_NE(image.pixel(200 - 30, 160 - 12), qRgb(0xBB, 0xBB, 0xBB));
}

TEST(PanViewDrawingTest, SliderKnobSitsOnTheCurrentStep)
{
    struct Case
    {
        int zoomStep; // ChangeZoom steps from 100 %
        int knobTop;  // in slider coordinates
    };
    // Normal list, n = 5: at 100 % (index 2) the knob's top is at 35 + 8 x 3.
    for (const Case c : {Case{0, 59}, Case{1, 51}, Case{3, 35}, Case{-2, 75}}) {
        // Here n is the last index of the list, and a step up lifts the knob by 8: index 3 gives
        // 35 + 8 x 2 = 51, index 5 gives 35 and index 0 gives 75. A new canvas for each case makes
        // the steps count from 100 % again.
        auto canvas = makeCanvas(120, 150);
        canvas->setBackGround(makePicture(200, 200, [](int, int) { return qRgb(0, 0, 0); }));
        canvas->AllowRefresh = true;
        for (int i = 0; i < std::abs(c.zoomStep); ++i)
            canvas->ChangeZoom(c.zoomStep > 0 ? 1 : -1, 0, 0, false);
        const QImage image = render(*canvas);
        const int left = 120 - 30;
        const int top = 150 - 104 - 12;
        // The knob's blue bar is its rows 4 and 5, columns 4..11, drawn at slider x 1.
        EXPECT_EQ(image.pixel(left + 5, top + c.knobTop + 4), qRgb(0x66, 0x88, 0xCC)) << c.zoomStep;
        EXPECT_EQ(image.pixel(left + 12, top + c.knobTop + 5), qRgb(0x66, 0x88, 0xCC)) << c.zoomStep;
        // Beside the track, away from the knob, the picture shows through.
        const int clearRow = c.knobTop >= 50 ? top + 42 : top + 82; // between ticks
        // The row must miss the knob. Row 42 lies above a knob whose top is at 51, 59 or 75, and
        // row 82 lies well below one whose top is at 35.
        EXPECT_EQ(image.pixel(left + 2, clearRow), qRgb(0, 0, 0)) << c.zoomStep;
        EXPECT_EQ(image.pixel(left + 8, clearRow), kWhite) << c.zoomStep; // the track's middle
    }

    // A zoom the list lacks puts the knob at 8n + 43.
    auto canvas = makeCanvas(120, 150);
    // The zoom is reached in one list, then the other list is loaded while the zoom stays as it
    // is. That is how the canvas comes to hold a value its current list lacks.
    canvas->LoadZoom(true);
    canvas->ChangeZoom(1, 0, 0, false);
    canvas->ChangeZoom(1, 0, 0, false);
    canvas->ChangeZoom(1, 0, 0, false); // 600 %, missing from the normal list
    canvas->LoadZoom(false);
    const QImage image = render(*canvas);
    // With n = 5 the knob's top is at 8 x 5 + 43 = 83. That is one step of 8 below index 0 at 75,
    // the place index -1 would have in the same formula.
    EXPECT_EQ(image.pixel(120 - 30 + 5, 150 - 104 - 12 + 83 + 4), qRgb(0x66, 0x88, 0xCC));
}

TEST(PanViewDrawingTest, PatternOnlyBesideAnOpaquePicture)
{
    // 400 x 300 at 100 % in a 590 x 253 control: pattern right of x = 400, none below.
    auto canvas = makeCanvas(590, 253);
    canvas->setBackGround(makePicture(400, 300, [](int, int) { return qRgb(10, 20, 30); }));
    canvas->AllowRefresh = true;
    canvas->ShowZoomSlider = false;
    const QImage image = render(*canvas);
    // The picture is 300 high and the control 253, so the picture reaches the bottom row. Its last
    // column is 399.
    EXPECT_EQ(image.pixel(399, 252), qRgb(10, 20, 30));
    EXPECT_EQ(image.pixel(400, 0), kWhite);    // column 44, row 0
    EXPECT_EQ(image.pixel(400, 9), kPattern2); // column 44, row 1
    EXPECT_EQ(image.pixel(405, 9), kWhite);    // column 45, row 1
    // Column 589 / 9 = 65 and row 252 / 9 = 28 add up to 93, which is odd, so the expected colour
    // is kPattern2.
    EXPECT_EQ(image.pixel(589, 252), 44 % 2 == 0 && (589 / 9 + 252 / 9) % 2 == 0 ? kWhite : kPattern2);

    // The pattern is anchored to the control: scrolling moves the picture, not the pattern.
    canvas->setScrollDeltaX(20);
    // The picture's right edge moves from 400 to 380, so x = 379 is its last column. Pixel (400,
    // 9) is still column 44, row 1 and keeps its colour.
    const QImage scrolled = render(*canvas);
    EXPECT_EQ(scrolled.pixel(400, 9), kPattern2);
    EXPECT_EQ(scrolled.pixel(379, 9), qRgb(10, 20, 30));
}

TEST(PanViewDrawingTest, MaskedPictureShowsThePatternThrough)
{
    auto canvas = makeCanvas(50, 40);
    // One pixel is fully clear and one is half covered. The remaining ones are opaque black, so a
    // wrong blend cannot pass for a neighbour.
    canvas->setBackGround(makePicture(100, 100, [](int x, int y) {
        if (x == 10 && y == 1)
            return qRgba(0, 0, 0, 0);
        if (x == 11 && y == 1)
            return qRgba(255, 0, 0, 128);
        return qRgb(0, 0, 0);
    }));
    canvas->AllowRefresh = true;
    canvas->ShowZoomSlider = false;
    ASSERT_TRUE(canvas->hasMask());
    const QImage image = render(*canvas);
    EXPECT_EQ(image.pixel(10, 1), kPattern2); // tile column 1, row 0
    // The half covered red pixel over the second tile colour comes to about (229, 101, 101).
    EXPECT_TRUE(near(image.pixel(11, 1), over(qRgb(255, 0, 0), kPattern2, 128)))
        << hex(image.pixel(11, 1)).toStdString();
    EXPECT_EQ(image.pixel(12, 1), qRgb(0, 0, 0));
}

TEST(PanViewDrawingTest, SingleColourBackgroundIgnoresTheTiles)
{
    auto canvas = makeCanvas(60, 60);
    canvas->BackGroundSingleColor = true;
    canvas->BackgroundColor1 = QColor(1, 2, 3);
    const QImage image = render(*canvas);
    EXPECT_EQ(image.pixel(0, 0), qRgb(1, 2, 3));
    // On the checkerboard this pixel would have the second colour, so it is the one that tells a
    // single colour from tiles.
    EXPECT_EQ(image.pixel(9, 0), qRgb(1, 2, 3));
    EXPECT_EQ(image.pixel(20, 20), qRgb(1, 2, 3));
}

TEST(PanViewDrawingTest, SmallZoomedInPictureGetsBackgroundBesideIt)
{
    auto canvas = makeCanvas(200, 150);
    canvas->setBackGround(cornerPicture(10, 10));
    canvas->AllowRefresh = true;
    zoomTo(*canvas, 800);
    const QImage image = render(*canvas);
    // Ten picture pixels at 800 % cover 80 control pixels, so 79 is the last one inside the
    // picture and the tiles take over from 80.
    EXPECT_EQ(image.pixel(79, 79), qRgb(40, 40, 40));
    EXPECT_EQ(image.pixel(81, 0), kPattern2); // column 9, row 0
    EXPECT_EQ(image.pixel(100, 100), (100 / 9 + 100 / 9) % 2 == 0 ? kWhite : kPattern2);
    // The zoom slider keeps the control's corner.
    EXPECT_EQ(image.pixel(200 - 30, 150 - 104 - 12), qRgb(0xBB, 0xBB, 0xBB));
}

TEST(PanViewDrawingTest, WithoutAllowRefreshOnlyTheBackgroundBesideThePicture)
{
    auto canvas = makeCanvas(200, 200);
    canvas->setBackGround(makePicture(100, 100, [](int, int) { return qRgb(0, 0, 0); }));
    int refreshed = 0;
    canvas->Refreshed = [&] { ++refreshed; };
    const QImage image = render(*canvas);
    // Without AllowRefresh the picture's area is left as it was, not filled with tiles. Beside it,
    // column 16 and row 16 add up to 32, so white is expected there, and Refreshed is still
    // raised.
    EXPECT_EQ(image.pixel(50, 50), kUntouched);
    EXPECT_EQ(image.pixel(150, 150), (150 / 9 + 150 / 9) % 2 == 0 ? kWhite : kPattern2);
    EXPECT_EQ(refreshed, 1);
}

TEST(PanViewDrawingTest, GridLinesFollowScrollAndZoom)
{
    auto canvas = makeCanvas(200, 150);
    canvas->setBackGround(makePicture(1000, 1000, [](int, int) { return qRgb(0, 0, 0); }));
    canvas->AllowRefresh = true;
    canvas->ShowZoomSlider = false;
    canvas->GridColor = QColor(0, 255, 0);
    canvas->setShowGrid(true);
    zoomTo(*canvas, 50);
    canvas->setScrollDeltaY(6);
    const QImage image = render(*canvas);
    const QRgb green = qRgb(0, 255, 0);
    // Horizontal lines every 20 pixels from 20 - (6 mod 20).
    EXPECT_EQ(image.pixel(5, 14), green);
    EXPECT_EQ(image.pixel(5, 34), green);
    EXPECT_EQ(image.pixel(5, 15), qRgb(0, 0, 0));
    // Without the scroll a line would lie on row 20. With it the lines are on 20 - 6 = 14 and 34,
    // so this row has to show the picture.
    EXPECT_EQ(image.pixel(5, 20), qRgb(0, 0, 0));
    // Vertical lines at 20, 40, ...
    EXPECT_EQ(image.pixel(20, 5), green);
    EXPECT_EQ(image.pixel(19, 5), qRgb(0, 0, 0));
}

TEST(PanViewDrawingTest, GridFinerThanAPixelIsLeftOut)
{
    auto canvas = makeCanvas(120, 100);
    canvas->LoadZoom(true);
    canvas->setBackGround(makePicture(2000, 2000, [](int, int) { return qRgb(0, 0, 0); }));
    canvas->AllowRefresh = true;
    canvas->ShowZoomSlider = false;
    canvas->GridColor = QColor(0, 255, 0);
    // Five picture pixels at 10 % are half a control pixel. Cut to a whole number that is a step
    // of 0, with which a loop over the lines would not advance, so the grid has to be skipped.
    canvas->gridWidth = 5;
    canvas->gridHeight = 5;
    canvas->setShowGrid(true);
    zoomTo(*canvas, 10);
    ASSERT_EQ(canvas->Zoom(), 10);
    const QImage image = render(*canvas); // must return
    // The diagonal crosses the horizontal and the vertical lines alike, so a single loop finds
    // either kind.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(image.pixel(i, i), qRgb(0, 0, 0)) << i;

    // At 25 % a grid of 5 is 1.25 pixels: drawn, as every line advances.
    zoomTo(*canvas, 25);
    const QImage finer = render(*canvas);
    // The first line lies at 1.25, which falls on row 1.
    EXPECT_EQ(finer.pixel(0, 1), qRgb(0, 255, 0));
}

TEST(PanViewDrawingTest, SelectionOverlayColours)
{
    struct Case
    {
        int x1, y1, x2, y2;
    };
    // A small rectangle, the same drawn right-to-left, and one wider than the control.
    for (const Case c :
         {Case{10, 10, 29, 19}, Case{29, 19, 10, 10}, Case{10, 10, 400, 19}, Case{400, 19, 10, 10}}) {
        // The right end at 400 lies outside the 200-pixel control but inside the 500-pixel
        // picture. Both drawing directions must give the same overlay, so the checks below are
        // shared by the four cases.
        auto canvas = makeCanvas(200, 100);
        canvas->setBackGround(makePicture(500, 300, [](int, int) { return qRgb(0, 0, 0); }));
        canvas->AllowRefresh = true;
        canvas->ShowZoomSlider = false;
        canvas->SelectionColor = QColor(0, 0, 255);
        canvas->setSelection(std::make_shared<PictureSelection>(c.x1, c.y1, c.x2, c.y2, false, QColor()));
        canvas->Selected = true;
        canvas->setSelectionChange(true);
        const QImage image = render(*canvas);
        // Over black the blend leaves just the alpha in the blue channel: 255 - 0x44 = 187 on the
        // border and 255 - 170 = 85 inside.
        const QRgb border = over(qRgb(0, 0, 255), qRgb(0, 0, 0), 255 - 0x44);
        const QRgb inside = over(qRgb(0, 0, 255), qRgb(0, 0, 0), 255 - 170);
        EXPECT_TRUE(near(image.pixel(10, 10), border))
            << c.x2 << " " << hex(image.pixel(10, 10)).toStdString();
        EXPECT_TRUE(near(image.pixel(15, 19), border)) << c.x2;
        EXPECT_TRUE(near(image.pixel(11, 11), inside))
            << c.x2 << " " << hex(image.pixel(11, 11)).toStdString();
        // Both corners belong to the rectangle, so x = 10 and y = 19 are border while x = 9 and y
        // = 20 are outside.
        EXPECT_EQ(image.pixel(9, 10), qRgb(0, 0, 0)) << c.x2;
        EXPECT_EQ(image.pixel(15, 20), qRgb(0, 0, 0)) << c.x2;
        // Painting the overlay clears the flag that was set before the render.
        EXPECT_FALSE(canvas->SelectionChange());
    }
}

TEST(PanViewDrawingTest, OnePixelSelectionAtHalfZoomDrawsNothing)
{
    auto canvas = makeCanvas(100, 100);
    canvas->setBackGround(makePicture(300, 300, [](int, int) { return qRgb(0, 0, 0); }));
    canvas->AllowRefresh = true;
    canvas->ShowZoomSlider = false;
    canvas->SelectionColor = QColor(0, 0, 255);
    canvas->setSelection(std::make_shared<PictureSelection>(20, 20, 20, 20, false, QColor()));
    canvas->Selected = true;
    zoomTo(*canvas, 50);
    const QImage image = render(*canvas);
    // Picture pixel 20 lies at control pixel 10, but one pixel at 50 % is half a control pixel
    // wide, which leaves nothing to fill. At 400 % it covers 80 to 83 and becomes visible.
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 0));
    // No overlay was painted, so the flag is still set, unlike in the test above.
    EXPECT_TRUE(canvas->SelectionChange());
    zoomTo(*canvas, 400);
    const QImage zoomed = render(*canvas);
    EXPECT_NE(zoomed.pixel(80, 80), qRgb(0, 0, 0));
}

TEST(PanViewDrawingTest, GridSpacingBeyondTheIntRangeDrawsNoLineAndReturns)
{
    auto canvas = makeCanvas(120, 100);
    canvas->LoadZoom(true);
    canvas->setBackGround(makePicture(10, 10, [](int, int) { return qRgb(0, 0, 0); }));
    canvas->AllowRefresh = true;
    canvas->ShowZoomSlider = false;
    canvas->GridColor = QColor(0, 255, 0);
    canvas->setShowGrid(true);
    zoomTo(*canvas, 3200);
    ASSERT_EQ(canvas->Zoom(), 3200);
    // 60 million pixels at 3200 % still fit an int; 200 million and the largest int do not.
    for (const int spacing : {60000000, 200000000, std::numeric_limits<int>::max()}) {
        // At 3200 % the spacing is multiplied by 32. 60 million gives 1,920,000,000, below the int
        // limit of 2,147,483,647, while 200 million gives 6,400,000,000.
        SCOPED_TRACE(spacing);
        canvas->gridWidth = spacing;
        canvas->gridHeight = spacing;
        // With a scroll the first line depends on the remainder of scroll and spacing, so that
        // calculation also has to cope with the huge values.
        canvas->setScrollDeltaX(7);
        canvas->setScrollDeltaY(3);
        const QImage image = render(*canvas); // must return
        for (int i = 0; i < 100; ++i)
            EXPECT_NE(image.pixel(i, i), qRgb(0, 255, 0)) << i;
    }
}

// The picture composed over its background is kept for the next repaint: whatever changes
// what the composition shows (the picture, its zoom and scroll) shows
// at the next repaint, and a repaint that changes nothing paints the same pixels.
TEST(PanViewDrawingTest, RepaintsShowEveryChangeOfThePictureAndItsBackground)
{
    auto canvas = makeCanvas(50, 40);
    canvas->setBackGround(makePicture(
        100, 100, [](int x, int y) { return x == 10 && y == 1 ? qRgba(0, 0, 0, 0) : qRgb(0, 0, 0); }));
    canvas->AllowRefresh = true;
    canvas->ShowZoomSlider = false;
    ASSERT_TRUE(canvas->hasMask());
    const QImage first = render(*canvas);
    EXPECT_EQ(first.pixel(10, 1), kPattern2);
    // Nothing changed between the two paints, so the whole image has to match and not just the
    // sampled pixel.
    EXPECT_EQ(render(*canvas), first);

    Picture changed = canvas->BackGround();
    changed.image().setPixel(12, 1, qRgb(9, 9, 9));
    // Zoom and scroll stay the same here, so the new picture alone has to renew the kept
    // composition.
    canvas->setBackGround(changed);
    EXPECT_EQ(render(*canvas).pixel(12, 1), qRgb(9, 9, 9));

    // Scrolled by 2, picture column 12 appears at control column 10. Going back to 0 afterwards
    // shows that the composition made for the scrolled position is not used again.
    canvas->setScrollDeltaX(2);
    EXPECT_EQ(render(*canvas).pixel(10, 1), qRgb(9, 9, 9));
    canvas->setScrollDeltaX(0);
    EXPECT_EQ(render(*canvas).pixel(12, 1), qRgb(9, 9, 9));

    zoomTo(*canvas, 200);
    ASSERT_EQ(canvas->Zoom(), 200);
    const QImage zoomed = render(*canvas);
    // At 200 % picture pixel (12, 1) covers control columns 24 and 25 and rows 2 and 3. The two
    // checks take its opposite corners.
    EXPECT_EQ(zoomed.pixel(24, 2), qRgb(9, 9, 9));
    EXPECT_EQ(zoomed.pixel(25, 3), qRgb(9, 9, 9));
}
