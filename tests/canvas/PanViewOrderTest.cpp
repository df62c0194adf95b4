/*
 * Checks how a canvas reorders, centres and snaps the objects placed on it. Most tests build a
 * canvas, add small rectangles in a known order, make one call and compare list order or
 * coordinates with values worked out by hand. Snapping goes through FindGuideLine, which takes a
 * proposed movement by reference and rewrites it; the caller applies the result. What a snap
 * withholds stays in the canvas as a movement delta that the caller adds to its next proposal, so
 * these calls depend on the ones before them. The last test follows a guide line through to
 * painted pixels.
 */
#include "CanvasTestSupport.h"

#include "canvas/DisplayObject.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace CanvasTest;

namespace {

// Passes the same text for both name arguments and turns both flags on. The fill is red, which
// matters in the pixel test below, where the guide line is red too.
std::shared_ptr<DisplayObject> object(int x, int y, int w, int h, const QString& name = "o")
{
    return std::make_shared<DisplayObject>(x, y, w, h, true, true, QColor(255, 0, 0), name, name);
}

// Joins the names in list order, so a whole ordering compares as one string. This reads
// unambiguously because the reordering tests use one-letter names.
QString names(const std::vector<std::shared_ptr<DisplayObject>>& list)
{
    QString text;
    for (const auto& o : list)
        text += o->Name;
    return text;
}

// A canvas over a 400 x 300 picture.
std::unique_ptr<PanView> pictureCanvas()
{
    auto canvas = makeCanvas(300, 200);
    canvas->setBackGround(makePicture(400, 300, [](int, int) { return qRgb(255, 255, 255); }));
    canvas->AllowRefresh = true;
    return canvas;
}

} // namespace

TEST(PanViewOrderTest, SetZOrderMovesWithinItsList)
{
    struct Case
    {
        int index;
        const char* order;
        const char* expected;
    };
    // A signed order is a relative step and an unsigned one an end of the list: "+1" on c gives
    // "abdc", while "1" on a carries it past the others to "bcda". The first four cases are
    // already at the end they are sent to and must stay there.
    const Case cases[] = {
        {0, "0", "abcd"}, {0, "-1", "abcd"}, {3, "1", "abcd"},  {3, "+1", "abcd"}, {2, "+1", "abdc"},
        {0, "1", "bcda"}, {2, "0", "cabd"},  {2, "-1", "acbd"}, {1, "+1", "acbd"},
    };
    for (const Case& c : cases) {
        // A new canvas per case keeps the index meaningful, since it refers to the starting order
        // "abcd".
        auto canvas = makeCanvas(100, 100);
        for (const char* name : {"a", "b", "c", "d"})
            canvas->AddObject(object(0, 0, 5, 5, QString::fromLatin1(name)));
        canvas->SetZOrder(canvas->DisplayObjects[size_t(c.index)], QString::fromLatin1(c.order));
        EXPECT_EQ(names(canvas->DisplayObjects), QString::fromLatin1(c.expected))
            << c.index << " " << c.order;
    }
}

TEST(PanViewOrderTest, SetZOrderOfAChildStaysInItsParent)
{
    auto canvas = makeCanvas(100, 100);
    auto parent = object(0, 0, 100, 100, "p");
    auto other = object(0, 0, 1, 1, "q");
    canvas->AddObject(parent);
    canvas->AddObject(other);
    auto x = object(1, 1, 5, 5, "x");
    auto y = object(20, 20, 5, 5, "y");
    parent->AddChild(x);
    parent->AddChild(y);
    // The child moves to the end of its parent's list. The top-level list must stay "pq", so the
    // search has to start from the object's own parent.
    canvas->SetZOrder(x, "1");
    EXPECT_EQ(names(parent->Child), "yx");
    EXPECT_EQ(names(canvas->DisplayObjects), "pq");
}

TEST(PanViewOrderTest, SetZOrderFailures)
{
    auto canvas = makeCanvas(100, 100);
    auto a = object(0, 0, 5, 5, "a");
    canvas->AddObject(a);
    canvas->AddObject(object(0, 0, 5, 5, "b"));
    // An order that is not understood must be rejected before the list is touched, which the
    // unchanged "ab" confirms.
    EXPECT_THROW(canvas->SetZOrder(a, "2"), std::invalid_argument);
    EXPECT_EQ(names(canvas->DisplayObjects), "ab");
    auto stray = object(0, 0, 5, 5, "s");
    // The order is invalid here as well, yet the missing object is what gets reported: membership
    // is checked ahead of the order text. A null object returns quietly even before that.
    EXPECT_THROW(canvas->SetZOrder(stray, "2"), std::out_of_range);
    EXPECT_THROW(canvas->SetZOrder(stray, "1"), std::out_of_range);
    EXPECT_NO_THROW(canvas->SetZOrder(nullptr, "2"));
}

TEST(PanViewOrderTest, CenterObjects)
{
    struct Case
    {
        int x, y, w, h;
        bool horizontally, vertically;
        int expectedX, expectedY;
    };
    // Display area 400 x 300 (the picture), control 300 x 200.
    const Case cases[] = {
        {7, 9, 100, 20, true, false, 150, 9},
        {50, 9, 400, 20, true, false, 10, 9},   // exactly as wide as the area: not a fit
        {150, 9, 100, 20, true, false, 150, 9}, // already centred
        {7, 9, 100, 20, false, true, 7, 140},
        {7, 9, 500, 400, true, true, 10, 10},
    };
    for (const Case& c : cases) {
        auto canvas = pictureCanvas();
        auto o = object(c.x, c.y, c.w, c.h);
        auto child = object(c.x + 1, c.y + 1, 2, 2);
        o->AddChild(child);
        canvas->AddObject(o);
        canvas->CenterObjects(c.horizontally, c.vertically);
        EXPECT_EQ(o->X, c.expectedX) << c.x << "," << c.w;
        EXPECT_EQ(o->Y, c.expectedY) << c.y << "," << c.h;
        EXPECT_EQ(child->X, c.x + 1); // children keep their coordinates
    }

    // Several objects move together by the offset of their bounding box.
    auto canvas = pictureCanvas();
    auto left = object(0, 0, 10, 10);
    auto right = object(90, 50, 10, 10);
    canvas->AddObject(left);
    canvas->AddObject(right);
    // The box around both objects is 100 x 60, so the shared offset is (400 - 100) / 2 = 150 and
    // (300 - 60) / 2 = 120. The right object lands at 90 + 150 = 240 and 50 + 120 = 170, keeping
    // its distance to the left one.
    canvas->CenterObjects(true, true);
    EXPECT_EQ(left->X, 150);
    EXPECT_EQ(right->X, 240);
    EXPECT_EQ(left->Y, 120);
    EXPECT_EQ(right->Y, 170);
}

TEST(PanViewOrderTest, SnappingDistanceIsBelowFive)
{
    struct Case
    {
        int proposed;
        int expectedDx;
        int guideLine;
    };
    // The other object's left edge is at 100; the dragged one's at 200.
    const Case cases[] = {
        {-96, -100, 100}, {-104, -100, 100}, {-95, -95, -1}, {-105, -105, -1}, {-100, -100, 100}};
    for (const Case& c : cases) {
        auto canvas = pictureCanvas();
        auto other = object(100, 100, 50, 50);
        auto dragged = object(200, 200, 20, 20);
        canvas->AddObject(other);
        canvas->AddObject(dragged);
        int dx = c.proposed, dy = 0;
        canvas->FindGuideLine(dragged, dx, dy);
        EXPECT_EQ(dx, c.expectedDx) << c.proposed;
        EXPECT_EQ(dy, 0);
        EXPECT_EQ(canvas->guideLineX(), c.guideLine) << c.proposed;
        EXPECT_EQ(canvas->guideLineY(), -1);
        EXPECT_EQ(canvas->yMovDelta(), 0);
        // The search must leave the canvas list as it found it, with the dragged object still
        // last.
        EXPECT_EQ(canvas->DisplayObjects.size(), 2u);
        EXPECT_EQ(canvas->DisplayObjects[1], dragged);
    }
}

TEST(PanViewOrderTest, HeldMovementIsReleasedOnTheFifthStep)
{
    auto canvas = pictureCanvas();
    auto line = object(100, 100, 50, 50);
    auto dragged = object(100, 200, 20, 20);
    canvas->AddObject(line);
    canvas->AddObject(dragged);
    // As the drag does: each mouse event moves 1 pixel right, plus what the last snap held.
    std::vector<int> moves, held;
    for (int step = 0; step < 6; ++step) {
        // The held delta has to be added back, or a slow drag would stay stuck. The proposals grow
        // 1, 2, 3, 4 and are cancelled; the fifth is 5, out of reach, and is applied whole, so no
        // mouse movement is lost: 100 + 5 + 1 = 106.
        int dx = 1 + canvas->xMovDelta();
        int dy = 0 + canvas->yMovDelta();
        canvas->FindGuideLine(dragged, dx, dy);
        dragged->X += dx;
        moves.push_back(dx);
        held.push_back(canvas->xMovDelta());
    }
    EXPECT_EQ(moves, (std::vector<int>{0, 0, 0, 0, 5, 1}));
    EXPECT_EQ(held, (std::vector<int>{1, 2, 3, 4, 0, 0}));
    EXPECT_EQ(dragged->X, 106);
}

TEST(PanViewOrderTest, PictureAreaLinesAndTies)
{
    struct Case
    {
        int x, y, dx, dy;
        int expectedDx, expectedDy, lineX, lineY;
    };
    // Only the picture area (400 x 300): left 0, right 400, centre 200, top 0, bottom 300.
    const Case cases[] = {
        {10, 50, -7, 0, -10, 0, 0, -1}, {370, 50, 8, 0, 10, 0, 400, -1},  {150, 50, 42, 0, 40, 0, 200, -1},
        {50, 8, 0, -4, 0, -8, -1, 0},   {50, 270, 0, 12, 0, 10, -1, 300},
    };
    for (const Case& c : cases) {
        auto canvas = pictureCanvas();
        auto dragged = object(c.x, c.y, 20, 20);
        canvas->AddObject(dragged);
        int dx = c.dx, dy = c.dy;
        canvas->FindGuideLine(dragged, dx, dy);
        EXPECT_EQ(std::vector<int>({dx, dy, canvas->guideLineX(), canvas->guideLineY()}),
                  std::vector<int>({c.expectedDx, c.expectedDy, c.lineX, c.lineY}))
            << c.x << "," << c.y;
    }

    // Equally close lines: the earlier object supplies the line.
    auto canvas = pictureCanvas();
    canvas->AddObject(object(103, 0, 10, 10));
    canvas->AddObject(object(97, 0, 10, 10));
    auto dragged = object(200, 200, 20, 20);
    canvas->AddObject(dragged);
    // The proposed left edge is 100, 3 away from both 103 and 97. Taking 103 turns -100 into -97,
    // and the held delta is proposed minus applied, -3.
    int dx = -100, dy = 0;
    canvas->FindGuideLine(dragged, dx, dy);
    EXPECT_EQ(canvas->guideLineX(), 103);
    EXPECT_EQ(dx, -97);
    EXPECT_EQ(canvas->xMovDelta(), -3);

    // The winner's first line within reach applies: B's left edge, 4 away, although B won
    // with its right edge 1 away.
    auto second = pictureCanvas();
    second->AddObject(object(102, 0, 200, 10)); // left edge 2 away
    second->AddObject(object(104, 0, 15, 10));  // left 4 away, right 1 away
    auto moved = object(200, 200, 20, 20);
    second->AddObject(moved);
    dx = -100;
    dy = 0;
    second->FindGuideLine(moved, dx, dy);
    // Snapping to 104 gives 104 - 200 = -96. Using the closer right edge would have given 119 -
    // 220 = -101 instead.
    EXPECT_EQ(second->guideLineX(), 104);
    EXPECT_EQ(dx, -96);
}

TEST(PanViewOrderTest, GuideLineIsDrawnWhereTheObjectIs)
{
    auto canvas = pictureCanvas();
    canvas->ShowZoomSlider = false;
    zoomTo(*canvas, 200);
    canvas->setScrollDeltaX(30);
    canvas->AddObject(object(50, 10, 10, 10));
    auto dragged = object(80, 100, 10, 10);
    canvas->AddObject(dragged);
    // The proposal puts the left edge at 52, 2 away from the line at 50.
    int dx = -28, dy = 0;
    canvas->FindGuideLine(dragged, dx, dy);
    ASSERT_EQ(canvas->guideLineX(), 50);
    const QImage image = render(*canvas);
    // Picture x 50 is painted at 50 * 2 - 30 = 70. The line is one pixel wide and reaches the top
    // row. Rows 150 and 0 are sampled because the red object at x 50 also covers column 70, on
    // rows 20 to 39.
    EXPECT_EQ(image.pixel(70, 150), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(70, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(69, 150), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(71, 150), qRgb(255, 255, 255));
}
