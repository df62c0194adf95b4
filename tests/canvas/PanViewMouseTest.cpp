/*
 * Drives the canvas with simulated mouse and wheel input and checks what comes out: selection
 * corners, change reports, recorded selections, object positions, zoom and scroll values. Each
 * fixture test starts from the canvas that CanvasInteraction provides, sends a press, moves and a
 * release through drag() or QTest, then reads the canvas state and what the installed callbacks
 * collected. The order matters: handlers go in, and collected changes are cleared, just before the
 * gesture under test, so earlier gestures do not count. Two tests go further than fixed cases:
 * random drags are checked against a list invariant, and drawn rectangles against an independent
 * calculation.
 */
#include "CanvasInteraction.h"

#include "canvas/DisplayObject.h"
#include "support/CoveredPixels.h"

#include <QRandomGenerator>

#include <functional>
#include <set>

using namespace CanvasTest;

namespace {

// Adds nothing to CanvasInteraction; it gives these tests a suite name of their own.
class PanViewMouseTest : public CanvasInteraction
{
};

// Builds an object with no caption or picture text to set up. Passing false for selectable makes
// one that is hit by a press but does not take it.
std::shared_ptr<DisplayObject> makeObject(int x, int y, int w, int h, bool selectable = true)
{
    return std::make_shared<DisplayObject>(x, y, w, h, selectable, true, QColor(0xFF, 0x80, 0), QString(),
                                           QString());
}

} // namespace

TEST_F(PanViewMouseTest, ADragThereAndBackGivesTheSameSelection)
{
    // Both corners belong to the selection, so the width is 109 - 10 + 1 = 100 and the height 69 -
    // 20 + 1 = 50, which gives the ratio 2.
    const QString expected = QStringLiteral("10,20-->109,69 (W=100 H=50 W/H=2)");
    drag({10, 20}, {{40, 30}, {109, 69}});
    EXPECT_EQ(canvas->Selection()->SelectionText(), expected);
    EXPECT_EQ(corners(), (std::array<int, 4>{10, 20, 109, 69}));
    EXPECT_EQ(canvas->currentSelection(), 1);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), (Change{10, 20, 109, 69, false}));

    // Clearing here makes the indexes below count from the second press: changes[0] is the old
    // selection, changes[1] the new one collapsed onto the pressed pixel.
    changes.clear();
    drag({109, 69}, {{60, 40}, {10, 20}});
    EXPECT_EQ(canvas->Selection()->SelectionText(), expected);
    // The release puts the corners in order before it records and reports them.
    EXPECT_EQ(corners(), (std::array<int, 4>{10, 20, 109, 69}));
    // The rectangle equals the first one, yet it is recorded as a further entry: equal selections
    // are not merged.
    EXPECT_EQ(canvas->currentSelection(), 2);
    EXPECT_EQ(canvas->Selections[2]->X1, 10);
    // Must be an ASSERT, because changes[1] is read next and a shorter list would be indexed out
    // of range.
    ASSERT_GE(changes.size(), 3u);
    EXPECT_EQ(changes[1], (Change{109, 69, 109, 69, true}));
    EXPECT_EQ(changes.back(), (Change{10, 20, 109, 69, false}));
}

TEST_F(PanViewMouseTest, AClickWithoutMovementReportsButRecordsNothing)
{
    select(1, 2, 3, 4);
    changes.clear();
    drag({30, 40}, {});
    // The press reports the old selection with false, then the collapsed one with true while the
    // button is down. The release reports the same single pixel with false.
    const std::vector<Change> expected = {
        {1, 2, 3, 4, false}, {30, 40, 30, 40, true}, {30, 40, 30, 40, false}};
    EXPECT_EQ(changes, expected);
    // A one-pixel result of a click does not count as a selection, so the record index stays where
    // it was.
    EXPECT_FALSE(canvas->Selected);
    EXPECT_EQ(canvas->currentSelection(), 0);
}

TEST_F(PanViewMouseTest, ThePressAnchorIsLimitedToThePicture)
{
    setUpCanvas(400, 300, 40, 30);
    zoomTo(*canvas, 200);
    pause();
    // At 200 % two control pixels show one picture pixel: x = 101 / 2 = 50 lies past the last
    // column and becomes 39, while y = 51 / 2 = 25 is kept.
    QTest::mousePress(canvas.get(), Qt::LeftButton, Qt::NoModifier, {101, 51});
    EXPECT_EQ(corners(), (std::array<int, 4>{39, 25, 39, 25}));
    // The moving corner stays on the picture too.
    moveTo(*canvas, {390, 290}, Qt::LeftButton);
    EXPECT_EQ(corners(), (std::array<int, 4>{39, 25, 39, 29}));
    // Left of and above the picture the moving corner stops at 0. The corners stay unsorted during
    // the drag, so X1 = 39 is still greater than X2 = 0.
    moveTo(*canvas, {-50, -20}, Qt::LeftButton);
    EXPECT_EQ(corners(), (std::array<int, 4>{39, 25, 0, 0}));
    // Sorting works per axis: 39 and 0 become 0 and 39, 25 and 0 become 0 and 25.
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, Qt::NoModifier, {-50, -20});
    EXPECT_EQ(corners(), (std::array<int, 4>{0, 0, 39, 25}));
}

TEST_F(PanViewMouseTest, PressModes)
{
    auto object = makeObject(100, 100, 40, 30);
    canvas->AddObject(object);
    std::vector<std::shared_ptr<DisplayObject>> picked;
    canvas->ObjectSelected = [&](const std::shared_ptr<DisplayObject>& o) { picked.push_back(o); };

    // The host takes the press over: nothing else happens, the release still reports.
    int ups = 0;
    canvas->MouseUp = [&](int, int) { ++ups; };
    // Returning true claims the press for the host, so the object under the pointer is neither
    // picked nor selected.
    canvas->MouseDown = [](int, int, int, int) { return true; };
    drag({110, 110}, {{150, 150}});
    EXPECT_TRUE(picked.empty());
    EXPECT_FALSE(object->Selected);
    EXPECT_EQ(ups, 1);
    // The handler has to go, or it would claim the presses of the following steps as well.
    canvas->MouseDown = nullptr;

    // A contextual click is not taken: no drag, no release.
    pause();
    QTest::mousePress(canvas.get(), Qt::RightButton, Qt::NoModifier, {110, 110});
    moveTo(*canvas, {150, 150}, Qt::RightButton);
    QTest::mouseRelease(canvas.get(), Qt::RightButton, Qt::NoModifier, {150, 150});
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(object->X, 100);
    // Still 1 from the first step: the right button's release raised no MouseUp.
    EXPECT_EQ(ups, 1);

    // Objects win over the hand and the selection.
    canvas->setEnableDrag(true);
    // The hand is enabled and the press lies on the object, so the object moves by the pointer's
    // path of (10, 5), from (100, 100) to (110, 105).
    drag({110, 110}, {{120, 115}});
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked.front(), object);
    EXPECT_EQ(object->X, 110);
    EXPECT_EQ(object->Y, 105);

    // A press beside the objects clears their selection and takes the hand.
    drag({10, 10}, {{20, 20}});
    EXPECT_FALSE(object->Selected);
    EXPECT_FALSE(canvas->objectSelected());
    EXPECT_EQ(canvas->cursor().shape(), Qt::ClosedHandCursor);
}

TEST_F(PanViewMouseTest, AnUnselectableHitLetsThePressReachTheObjectsBelow)
{
    auto below = makeObject(100, 100, 40, 30);
    // Covers the pressed point (110, 110) and is added last, so it lies on top and is hit first.
    auto above = makeObject(90, 90, 60, 60, false);
    canvas->AddObject(below);
    canvas->AddObject(above);
    drag({110, 110}, {});
    EXPECT_TRUE(below->Selected);
    ASSERT_EQ(canvas->selectedObjects().size(), 1u);
    EXPECT_EQ(canvas->selectedObjects().front(), below);
}

TEST_F(PanViewMouseTest, ShiftKeepsTheOtherSelectedObjectsAndDragsThemTogether)
{
    auto first = makeObject(20, 20, 20, 20);
    auto second = makeObject(100, 100, 20, 20);
    canvas->AddObject(first);
    canvas->AddObject(second);
    drag({30, 30}, {});
    // Without Shift this click would drop the first object from the selection.
    drag({110, 110}, {}, Qt::ShiftModifier);
    EXPECT_TRUE(first->Selected);
    EXPECT_TRUE(second->Selected);
    // The handler is installed after the two clicks, so it counts the moves of the joint drag
    // alone.
    std::vector<std::shared_ptr<DisplayObject>> moved;
    canvas->ObjectMoved = [&](const std::shared_ptr<DisplayObject>& o) { moved.push_back(o); };
    // Pressing an already selected object keeps the whole object selection for the drag.
    drag({30, 30}, {{37, 33}});
    // The pointer travels (7, 3). Both objects shift by that amount, though the press touched only
    // the first.
    EXPECT_EQ(first->X, 27);
    EXPECT_EQ(second->X, 107);
    EXPECT_EQ(second->Y, 103);
    EXPECT_EQ(moved.size(), 2u);
}

TEST_F(PanViewMouseTest, ZoomSliderZones)
{
    render(*canvas);
    const int W = canvas->width();
    const int H = canvas->height();
    const int Q = 104;
    struct Case
    {
        int y;
        int zoom;
    };
    // At 100 % the knob band is H - Q + 39 .. H - Q + 49.
    const std::vector<Case> cases = {
        {H - Q + 30, 200}, {H - Q + 50, 75}, {H - Q + 45, 100}, {H - Q + 10, 200},
        {H - 20, 75},      {H - Q + 5, 100}, {H - 35, 100},
    };
    // Each case starts at 100 %, where one step up is 200 and one step down is 75. With the knob
    // at 39 to 49, a press at 30 steps up, one at 50 steps down and one at 45 changes nothing.
    // Some places, such as H - 35, take the press without zooming.
    for (const Case& c : cases) {
        zoomTo(*canvas, 100);
        pause();
        // Called directly because the return value is the point: false means the slider used the
        // press, true that it went on to the picture.
        EXPECT_FALSE(canvas->Event_MouseDown(W - 20, c.y)) << c.y - (H - Q);
        EXPECT_EQ(canvas->Zoom(), c.zoom) << c.y - (H - Q);
    }
    // Just outside the box the press goes on to the picture.
    EXPECT_TRUE(canvas->Event_MouseDown(W - 30, H - Q + 30));
    EXPECT_TRUE(canvas->Event_MouseDown(W - 12, H - Q + 30));
    // Relies on the last case leaving the zoom at 100; a case appended with another result would
    // break this check.
    EXPECT_EQ(canvas->Zoom(), 100);
}

TEST_F(PanViewMouseTest, WithoutAPictureThePressIsTakenAndIgnored)
{
    // With refreshing off the canvas behaves as one without a picture: moves raise no MouseDrag
    // and the press reports no selection change.
    canvas->AllowRefresh = false;
    int drags = 0;
    canvas->MouseDrag = [&](int, int, int, int) { ++drags; };
    changes.clear();
    pause();
    QTest::mousePress(canvas.get(), Qt::LeftButton, Qt::NoModifier, {10, 10});
    moveTo(*canvas, {50, 50}, Qt::LeftButton);
    EXPECT_EQ(drags, 0);
    EXPECT_TRUE(changes.empty());
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, Qt::NoModifier, {50, 50});
    // This one report comes from the release, as the list was still empty before it.
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(PanViewMouseTest, OneWheelNotchZoomsOneStep)
{
    struct Case
    {
        bool invert;
        std::vector<QPoint> turns;
        int zoom;
    };
    // A notch is 120 units. Half a notch does nothing by itself, but two halves add up to one
    // step. A single event of 240 still gives one step, while two events of 120 give two.
    // Horizontal turns leave the zoom alone, and clearing invert swaps the directions.
    const std::vector<Case> cases = {
        {true, {{0, 120}}, 200},         {true, {{0, -120}}, 75}, {true, {{0, 60}}, 100},
        {true, {{0, 60}, {0, 60}}, 200}, {true, {{0, 240}}, 200}, {true, {{0, 120}, {0, 120}}, 400},
        {true, {{120, 0}}, 100},         {false, {{0, 120}}, 75}, {false, {{0, -120}}, 200},
    };
    for (const Case& c : cases) {
        // Starts every case at 100 % again, so the zoom reached by one case does not carry into
        // the next.
        setUpCanvas(400, 300, 200, 150);
        // This setting is global rather than part of the canvas, so it has to be set for each
        // case.
        CanvasGlobals::Invert_MouseWheel = c.invert;
        for (const QPoint& angle : c.turns)
            turnWheel(*canvas, {50, 50}, angle);
        EXPECT_EQ(canvas->Zoom(), c.zoom) << c.invert << " " << c.turns.size() << " " << c.turns[0].y();
    }
}

TEST_F(PanViewMouseTest, TheHostMayTakeTheWheel)
{
    std::vector<std::array<int, 2>> deltas;
    canvas->MouseWheel = [&](int, int, int dx, int dy) {
        deltas.push_back({dx, dy});
        return true;
    };
    turnWheel(*canvas, {50, 50}, {0, 120});
    turnWheel(*canvas, {50, 50}, {120, 0});
    turnWheel(*canvas, {50, 50}, {0, -360});
    EXPECT_EQ(canvas->Zoom(), 100);
    // The host receives whole notches with the sign reversed: 120 arrives as -1 and -360 as 3.
    // Horizontal turns reach it too, although they never zoom.
    EXPECT_EQ(deltas, (std::vector<std::array<int, 2>>{{0, -1}, {-1, 0}, {0, 3}}));
}

TEST_F(PanViewMouseTest, ADroppedObjectIsAdoptedByTheObjectThatHoldsIt)
{
    auto panel = makeObject(20, 20, 100, 100);
    auto button = makeObject(150, 30, 10, 10);
    canvas->AddObject(panel);
    canvas->AddObject(button);
    // Into the panel: the button becomes its child.
    drag({155, 35}, {{100, 35}, {55, 45}});
    // The button is grabbed 5 pixels inside its corner and moves by (-100, 10) to (50, 40), so its
    // 10 by 10 area lies wholly within the panel.
    ASSERT_EQ(button->Parent(), panel);
    EXPECT_EQ(canvas->DisplayObjects.size(), 1u);
    EXPECT_FALSE(panel->test);
    // Out again: back at the top level, on top of the others.
    drag({55, 45}, {{150, 150}});
    EXPECT_EQ(button->Parent(), nullptr);
    EXPECT_TRUE(panel->Child.empty());
    // The drag by (95, 105) puts the button at (145, 145), beyond the panel's last pixel 119.
    // Being last in the list means being on top.
    ASSERT_EQ(canvas->DisplayObjects.size(), 2u);
    EXPECT_EQ(canvas->DisplayObjects.back(), button);
}

TEST_F(PanViewMouseTest, ADroppedObjectStaysWithItsParentWhenAnotherObjectAlsoHoldsIt)
{
    auto parent = makeObject(10, 10, 100, 100);
    auto overlapping = makeObject(50, 50, 100, 100);
    canvas->AddObject(parent);
    canvas->AddObject(overlapping);
    auto child = makeObject(20, 20, 10, 10);
    parent->AddChild(child);
    // Inside both the parent and the object above it.
    drag({25, 25}, {{75, 75}});
    // The child lands on 70 to 79, inside both the parent (10 to 109) and the object above it (50
    // to 149). The existing parent wins over the stacking order.
    EXPECT_EQ(child->Parent(), parent);
    EXPECT_EQ(parent->Child.size(), 1u);
    EXPECT_TRUE(overlapping->Child.empty());
}

namespace {

// Every object sits in exactly one list, and its parent link names that list's owner.
void expectOneListEach(const PanView& canvas, const std::vector<std::shared_ptr<DisplayObject>>& all)
{
    // A multiset keeps repeats, so an object held by two lists counts 2 instead of being hidden.
    std::multiset<const DisplayObject*> seen;
    // A std::function rather than a plain lambda, because the visitor calls itself for the
    // children.
    std::function<void(const std::shared_ptr<DisplayObject>&)> visit =
        [&](const std::shared_ptr<DisplayObject>& o) {
            seen.insert(o.get());
            for (const auto& c : o->Child) {
                EXPECT_EQ(c->Parent(), o);
                visit(c);
            }
        };
    for (const auto& o : canvas.DisplayObjects) {
        EXPECT_EQ(o->Parent(), nullptr);
        visit(o);
    }
    for (const auto& o : all)
        EXPECT_EQ(seen.count(o.get()), 1u);
    // The counts above catch lost and doubled objects; the total catches one that is listed but
    // was never added by the test.
    EXPECT_EQ(seen.size(), all.size());
}

} // namespace

TEST_F(PanViewMouseTest, RandomDragsKeepEveryObjectInOneList)
{
    // The fixed seed makes a failing sequence repeatable.
    QRandomGenerator random(14);
    for (int run = 0; run < 10; ++run) {
        setUpCanvas(400, 300, 390, 290);
        canvas->EnableGuideLines = run % 2 == 0;
        std::vector<std::shared_ptr<DisplayObject>> all;
        for (int i = 0; i < 8; ++i) {
            const int w = int(random.bounded(10, 150));
            const int h = int(random.bounded(10, 150));
            // The upper bounds are exclusive. Subtracting the size keeps the whole object on the
            // 390 by 290 picture, with some room to spare.
            all.push_back(makeObject(int(random.bounded(0, 380 - w)), int(random.bounded(0, 280 - h)), w, h));
            canvas->AddObject(all.back());
        }
        for (int step = 0; step < 40; ++step) {
            // The press goes to the middle of the target, but another object may cover that point
            // and be dragged instead. The invariant must hold whichever one moves.
            const auto& target = all[size_t(random.bounded(int(all.size())))];
            const QPoint from(target->X + target->Width / 2, target->Y + target->Height / 2);
            const QPoint to(int(random.bounded(0, 390)), int(random.bounded(0, 290)));
            drag(from, {QPoint((from.x() + to.x()) / 2, (from.y() + to.y()) / 2), to});
            expectOneListEach(*canvas, all);
            // The helper's EXPECTs do not stop the caller, so this ends the run at the first
            // broken step instead of repeating the failure in later ones.
            if (HasFailure())
                return;
        }
    }
}

TEST(PanViewUnopenedTest, ACanvasWithoutZoomIgnoresThePointer)
{
    // A plain PanView, never opened, stands in place of the fixture's canvas. The press is
    // accepted, but neither it nor the moves may start or change a selection.
    PanView canvas;
    canvas.resize(200, 100);
    canvas.AllowRefresh = true;
    canvas.setEnableSelection(true);
    EXPECT_TRUE(canvas.Event_MouseDown(50, 50));
    canvas.Event_MouseDrag(80, 70);
    canvas.Event_MouseMove(80, 70);
    EXPECT_FALSE(canvas.Selected);
    EXPECT_EQ(canvas.Selection()->X1, 0);
    EXPECT_EQ(canvas.Selection()->X2, 0);
}

TEST_F(PanViewMouseTest, AMiddleButtonDragPansTheViewAndDrawsNoRectangle)
{
    ScrolledCanvas host(300, 200);
    PanView* view = host.canvas;
    host.loadPicture(makePicture(1000, 1000, [](int, int) { return qRgb(9, 9, 9); }));
    host.horizontal->setValue(100);
    host.vertical->setValue(100);
    // A reference to the live selection, so the checks at the end see any change the pan makes to
    // these marker values.
    PictureSelection& s = *view->Selection();
    s.X1 = 1;
    s.Y1 = 2;
    s.X2 = 3;
    s.Y2 = 4;
    view->Selected = false;
    QTest::mousePress(view, Qt::MiddleButton, Qt::NoModifier, {150, 100});
    moveTo(*view, {110, 70}, Qt::MiddleButton);
    moveTo(*view, {90, 60}, Qt::MiddleButton);
    QTest::mouseRelease(view, Qt::MiddleButton, Qt::NoModifier, {90, 60});
    // The picture followed the pointer: 60 pixels left and 40 up.
    EXPECT_EQ(host.horizontal->value(), 160);
    EXPECT_EQ(host.vertical->value(), 140);
    EXPECT_FALSE(view->Selected);
    EXPECT_EQ(s.X1, 1);
    EXPECT_EQ(s.X2, 3);
}

// A rectangle drawn on the canvas holds every picture pixel that the control pixels it sweeps
// show, from the pressed one to the one under the pointer at the release, both included,
// whatever the zoom, the direction of the drag and the scrolling; the moving corner stays on the
// picture. The oracle works the rule out from the pixels' edges, with no help from the canvas.
TEST_F(PanViewMouseTest, ADrawnRectangleHoldsThePicturePixelsItCoversAtEveryZoom)
{
    ScrolledCanvas host(300, 200);
    PanView* view = host.canvas;
    const int pictureWidth = 1300;
    const int pictureHeight = 950;
    host.loadPicture(
        makePicture(pictureWidth, pictureHeight, [](int x, int y) { return qRgb(x % 256, y % 256, 9); }));
    // Held on the picture, as the moving corner is.
    const auto covered = [](int from, int to, int zoom, int size) {
        const auto [first, last] = coveredPixels(from, to, zoom);
        return std::pair(std::clamp(first, 0, size - 1), std::clamp(last, 0, size - 1));
    };
    // Needs at least one point in through, since the release happens at its last one. The corners
    // are read after the release, when they are in order.
    const auto drawOn = [&](QPoint press, std::vector<QPoint> through) {
        pause();
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, press);
        for (const QPoint& p : through)
            moveTo(*view, p, Qt::LeftButton);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, through.back());
        const PictureSelection& s = *view->Selection();
        return std::array<int, 4>{s.X1, s.Y1, s.X2, s.Y2};
    };
    std::set<int> zooms;
    for (const bool wide : {false, true}) {
        view->LoadZoom(wide);
        // Rounds instead of truncating, because a float step times 100 can fall just below the
        // whole percentage.
        for (const float step : view->ZoomValues)
            zooms.insert(int(std::lround(step * 100)));
    }
    ASSERT_TRUE(zooms.count(75) && zooms.count(10) && zooms.count(3200));
    const QPoint presses[] = {{150, 100}, {41, 37}, {233, 151}};
    const QPoint offsets[] = {{1, 1},  {2, 3},   {3, -2},  {-1, 4},   {7, 7},    {-5, -9},
                              {20, 1}, {74, 49}, {75, 50}, {-37, 26}, {99, -60}, {0, 13}};
    int drawn = 0;
    for (const int zoom : zooms) {
        // 75 % needs the list loaded with false; the other zooms use the one loaded with true. The
        // ASSERT below stops the test if the zoom was not reached.
        view->LoadZoom(zoom != 75);
        zoomTo(*view, zoom);
        ASSERT_EQ(view->Zoom(), zoom);
        for (const QPoint scroll : {QPoint(0, 0), QPoint(37, 53)}) {
            host.horizontal->setValue(scroll.x());
            host.vertical->setValue(scroll.y());
            for (const QPoint& press : presses) {
                for (const QPoint& offset : offsets) {
                    // Away from the edges, where the view would scroll by itself.
                    const QRect inside = view->rect().adjusted(12, 12, -12, -12);
                    const QPoint release = press + offset;
                    if (!inside.contains(release))
                        continue;
                    // Read back rather than taken from scroll: at 10 % the picture is just 130 by
                    // 95 pixels, and a scroll bar limits its value to its range.
                    const int sx = view->scrollDeltaX();
                    const int sy = view->scrollDeltaY();
                    // Past the release and back, as a hand overshoots.
                    const QPoint past = press + offset * 3 / 2;
                    const std::array<int, 4> got =
                        drawOn(press, inside.contains(past) ? std::vector<QPoint>{past, release}
                                                            : std::vector<QPoint>{release});
                    // Adding the scroll offset turns view positions into positions on the zoomed
                    // picture, which the oracle measures from.
                    const auto [x1, x2] = covered(press.x() + sx, release.x() + sx, zoom, pictureWidth);
                    const auto [y1, y2] = covered(press.y() + sy, release.y() + sy, zoom, pictureHeight);
                    ASSERT_EQ(got, (std::array<int, 4>{x1, y1, x2, y2}))
                        << "zoom " << zoom << " scrolled " << sx << "," << sy << " from " << press.x() << ","
                        << press.y() << " to " << release.x() << "," << release.y();
                    // The expected corners assume one offset for the whole drag, so the view must
                    // not have scrolled meanwhile.
                    ASSERT_EQ(view->scrollDeltaX(), sx);
                    ++drawn;
                }
            }
        }
    }
    // Releases near an edge are skipped, so this makes sure that enough combinations were really
    // drawn.
    EXPECT_GT(drawn, 500);
    // At 75 % a rectangle drawn over 75 control pixels is 100 picture pixels wide and high.
    view->LoadZoom(false);
    zoomTo(*view, 75);
    host.horizontal->setValue(0);
    host.vertical->setValue(0);
    // Control pixels 30 to 104 span the edges 30 and 105. Divided by 0.75 these are 40 and 140,
    // which is picture pixels 40 to 139.
    drawOn({30, 30}, {{104, 104}});
    EXPECT_EQ(view->Selection()->Width(), 100);
    EXPECT_EQ(view->Selection()->Height(), 100);
}
