#include "CanvasInteraction.h"

#include "canvas/DisplayObject.h"

#include <QScrollBar>
#include <QWidget>

using namespace CanvasTest;

namespace {

class PanViewDragTest : public CanvasInteraction
{
protected:
    // Hovers over the point first, so the press edits the rectangle by the zone found there.
    void editDrag(QPoint from, std::vector<QPoint> through, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        moveTo(*canvas, from);
        drag(from, std::move(through), modifiers);
    }
};

} // namespace

TEST_F(PanViewDragTest, ADraggedObjectSnapsToAGuideLine)
{
    auto still = std::make_shared<DisplayObject>(50, 50, 40, 30, true, true, QColor(0, 0x80, 0), "", "");
    auto moving =
        std::make_shared<DisplayObject>(120, 100, 30, 30, true, true, QColor(0xFF, 0x80, 0), "", "");
    canvas->AddObject(still);
    canvas->AddObject(moving);
    int moves = 0;
    canvas->ObjectMoved = [&](const std::shared_ptr<DisplayObject>& o) {
        EXPECT_EQ(o, moving);
        ++moves;
    };

    pause();
    QTest::mousePress(canvas.get(), Qt::LeftButton, Qt::NoModifier, {135, 115});
    ASSERT_TRUE(canvas->objectSelected());
    // Its left edge would land 3 pixels right of the other's: it lands on it instead.
    moveTo(*canvas, {68, 115}, Qt::LeftButton);
    EXPECT_EQ(moving->X, 50);
    EXPECT_EQ(moving->Y, 100);
    EXPECT_EQ(canvas->guideLineX(), 50);
    EXPECT_EQ(canvas->xMovDelta(), 3);
    // The guide line shows in red down the whole control.
    const QImage painted = render(*canvas);
    EXPECT_EQ(painted.pixel(50, 5), qRgb(255, 0, 0));
    EXPECT_EQ(painted.pixel(50, 290), qRgb(255, 0, 0));
    // Drifting by less than the held-back distance keeps it on the line.
    moveTo(*canvas, {69, 115}, Qt::LeftButton);
    EXPECT_EQ(moving->X, 50);
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, Qt::NoModifier, {69, 115});
    EXPECT_EQ(canvas->guideLineX(), -1);
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(moving->Parent(), nullptr);
}

TEST_F(PanViewDragTest, WithoutGuideLinesTheObjectFollowsThePointer)
{
    auto still = std::make_shared<DisplayObject>(50, 50, 40, 30, true, true, QColor(0, 0x80, 0), "", "");
    auto moving =
        std::make_shared<DisplayObject>(120, 100, 30, 30, true, true, QColor(0xFF, 0x80, 0), "", "");
    canvas->AddObject(still);
    canvas->AddObject(moving);
    canvas->EnableGuideLines = false;
    zoomTo(*canvas, 200);
    // At 200 % a pointer move of one control pixel may be no picture pixel yet; each step is
    // the difference of floored positions, so the gesture adds up without drift.
    drag({270, 230}, {{271, 230}, {133, 231}});
    EXPECT_EQ(moving->X, 51);
    EXPECT_EQ(moving->Y, 100);
}

TEST_F(PanViewDragTest, MovingTheSelectionReportsEachAxisAndTheEnd)
{
    select(20, 20, 59, 49);
    editDrag({30, 30}, {{35, 33}});
    EXPECT_EQ(corners(), (std::array<int, 4>{25, 23, 64, 52}));
    // Press: none (an edit keeps the rectangle). Drag: after x, after y, at the end. Release.
    const std::vector<Change> expected = {
        {25, 20, 64, 49, false}, {25, 23, 64, 52, false}, {25, 23, 64, 52, false}, {25, 23, 64, 52, false}};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(canvas->currentSelection(), 1);
}

TEST_F(PanViewDragTest, EdgesAndCornersResizeByTheirZone)
{
    struct Case
    {
        QPoint from;
        QPoint to;
        std::array<int, 4> expected;
    };
    // The rectangle spans control pixels 20 to 60 across and 20 to 50 down.
    const std::vector<Case> cases = {
        {{20, 35}, {10, 40}, {10, 20, 59, 49}}, // left edge
        {{61, 35}, {71, 30}, {20, 20, 69, 49}}, // right edge
        {{40, 18}, {45, 10}, {20, 12, 59, 49}}, // top edge, sideways ignored
        {{40, 52}, {40, 62}, {20, 20, 59, 59}}, // bottom edge
        {{17, 17}, {22, 27}, {25, 30, 59, 49}}, // top-left corner
        {{62, 52}, {72, 57}, {20, 20, 69, 54}}, // bottom-right corner
        {{61, 35}, {10, 35}, {8, 20, 20, 49}},  // right edge across the left one, ordered on release
    };
    for (const Case& c : cases) {
        select(20, 20, 59, 49);
        editDrag(c.from, {c.to});
        EXPECT_EQ(corners(), c.expected) << c.from.x() << "," << c.from.y();
    }
}

TEST_F(PanViewDragTest, ShiftOnACornerMakesASquareAnchoredAtTheFirstCorner)
{
    struct Case
    {
        QPoint to;
        std::array<int, 4> expected;
    };
    const std::vector<Case> cases = {
        {{30, 50}, {0, 0, 30, 30}},
        {{50, 30}, {0, 0, 30, 30}},
    };
    for (const Case& c : cases) {
        select(0, 0, 20, 20);
        editDrag({21, 21}, {c.to}, Qt::ShiftModifier);
        EXPECT_EQ(corners(), c.expected) << c.to.x() << "," << c.to.y();
    }
    // On an edge Shift changes nothing.
    select(0, 0, 20, 20);
    editDrag({21, 10}, {{31, 40}}, Qt::ShiftModifier);
    EXPECT_EQ(corners(), (std::array<int, 4>{0, 0, 30, 20}));
}

TEST_F(PanViewDragTest, EditingFollowsTheViewWhenItScrollsAutomatically)
{
    ScrolledCanvas host(200, 150);
    PanView* view = host.canvas;
    host.loadPicture(makePicture(1000, 800, [](int, int) { return qRgb(9, 9, 9); }));
    PictureSelection& s = *view->Selection();
    s = PictureSelection(100, 50, 149, 99, false, QColor());
    view->Selected = true;

    moveTo(*view, {151, 75});
    ASSERT_TRUE(view->selectionEdit());
    ASSERT_EQ(view->editBorder(), 6);
    pause();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, {151, 75});
    // Near the right edge the view scrolls by |W - x| + 11 = 20; the edge keeps up with it.
    moveTo(*view, {191, 75}, Qt::LeftButton);
    EXPECT_EQ(view->scrollDeltaX(), 20);
    EXPECT_EQ(s.X2, 149 + 40 + 20);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, {191, 75});
}

TEST_F(PanViewDragTest, TheHandScrollsWithinTheBars)
{
    ScrolledCanvas host(200, 150);
    PanView* view = host.canvas;
    QScrollBar* horizontal = host.horizontal;
    QScrollBar* vertical = host.vertical;
    host.loadPicture(makePicture(300, 200, [](int, int) { return qRgb(9, 9, 9); }));
    view->setEnableDrag(true);
    horizontal->setValue(50);
    vertical->setValue(20);

    pause();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, {100, 100});
    EXPECT_EQ(view->cursor().shape(), Qt::ClosedHandCursor);
    moveTo(*view, {90, 95}, Qt::LeftButton);
    EXPECT_EQ(horizontal->value(), 60);
    EXPECT_EQ(vertical->value(), 25);
    EXPECT_EQ(view->scrollDeltaX(), 60);
    // Never beyond the ends.
    moveTo(*view, {-500, 500}, Qt::LeftButton);
    EXPECT_EQ(horizontal->value(), horizontal->maximum());
    EXPECT_EQ(vertical->value(), 0);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, {-500, 500});
}

TEST_F(PanViewDragTest, AnUnchangedPointerDoesNothing)
{
    int drags = 0;
    canvas->MouseDrag = [&](int, int, int, int) { ++drags; };
    pause();
    QTest::mousePress(canvas.get(), Qt::LeftButton, Qt::NoModifier, {30, 30});
    moveTo(*canvas, {30, 30}, Qt::LeftButton);
    EXPECT_EQ(drags, 0);
    moveTo(*canvas, {31, 30}, Qt::LeftButton);
    EXPECT_EQ(drags, 1);
    moveTo(*canvas, {31, 30}, Qt::LeftButton);
    EXPECT_EQ(drags, 1);
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, Qt::NoModifier, {31, 30});
}
