/*
 * Checks how display objects answer hits, hovers, presses, drags, nesting and drawing, partly by
 * calling them directly and partly through a canvas that holds them. A hover stores a zone code in
 * EditBorder, and a later drag reads that code to decide whether to move the object or which edges
 * to resize. Selected decides whether an object takes a drag itself, so many tests set both fields
 * by hand to reach one step without the earlier ones. The standard cursor and the modifier key
 * source are global, and the tests that set them clear them again so that later tests start fresh.
 */
#include "CanvasTestSupport.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/DisplayObject.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include <cstdlib>
#include <limits>

using namespace CanvasTest;

namespace {

// The object comes back in a shared pointer, so a test can give it to a parent or canvas and still
// inspect it afterwards.
std::shared_ptr<DisplayObject> object(int x, int y, int w, int h, bool movable = true)
{
    return std::make_shared<DisplayObject>(x, y, w, h, true, movable, QColor(255, 0, 0), "o", "id");
}

// Holds the keyboard's modifier keys for the life of the object.
struct HeldKeys
{
    explicit HeldKeys(Qt::KeyboardModifiers held)
    {
        // The keys are captured by value, so the source does not depend on the constructor's
        // argument staying alive.
        CanvasGlobals::setKeyboardModifierSource([held] { return held; });
    }
    // Clears the source instead of restoring an earlier one, so two holders must not overlap. As a
    // destructor it also runs when a failed assertion leaves the test early.
    ~HeldKeys() { CanvasGlobals::setKeyboardModifierSource({}); }
};

// Records the arguments of the canvas's visibility question.
class Recorder : public DisplayObject
{
public:
    using DisplayObject::DisplayObject;
    // Holds the latest question only, and stays empty until the first one.
    std::vector<int> asked;
    bool InView(int vx, int vy, int vw, int vh, float zoom) override
    {
        // Records first, then lets the base class answer, so that watching the question does not
        // change what the canvas draws.
        asked = {vx, vy, vw, vh};
        return DisplayObject::InView(vx, vy, vw, vh, zoom);
    }
};

} // namespace

TEST(DisplayObjectTest, ConstructorDefaults)
{
    DisplayObject o(1, 2, 3, 4, true, false, QColor(0, 0, 0), "name", "id");
    EXPECT_TRUE(o.Visible);
    EXPECT_EQ(o.SelectedColor, QGuiApplication::palette().color(QPalette::Highlight));
    EXPECT_EQ(o.EditBorder, 0);
    // The Draw values describe the last drawing, so they read 0 on an object that has not been
    // drawn yet.
    EXPECT_EQ(o.DrawX(), 0);
    EXPECT_EQ(o.DrawWidth(), 0);
    EXPECT_EQ(o.Parent(), nullptr);
}

TEST(DisplayObjectTest, HitToleranceFollowsSelection)
{
    // The object spans 10 to 30 on both axes, both ends included. Selecting it adds a margin of 5
    // on every side, where its handles can be grabbed: 5 and 35 then hit, while 4 misses.
    auto o = object(10, 10, 20, 20);
    o->Selected = true;
    EXPECT_TRUE(o->InObject(5, 5, -1));
    EXPECT_TRUE(o->InObject(35, 35, -1));
    EXPECT_FALSE(o->InObject(4, 10, -1));
    o->Selected = false;
    EXPECT_FALSE(o->InObject(5, 5, -1));
    EXPECT_FALSE(o->InObject(35, 35, -1));
    EXPECT_TRUE(o->InObject(10, 10, -1));
    EXPECT_TRUE(o->InObject(30, 30, -1));
    // With a size given, the whole rectangle has to fit: 10 + 20 = 30 just reaches the far edge,
    // and 10 + 21 = 31 passes it.
    EXPECT_TRUE(o->InObject(10, 10, 20, 20));
    EXPECT_FALSE(o->InObject(10, 10, 21, 20));
}

// The codes number the zones row by row: 1 to 3 along the top, 4, 5 and 6 for left, inside and
// right, 7 to 9 along the bottom. There are gaps between the handles: at y = 8 the top-left zone
// still holds at x = 12 but no longer at x = 13. The right handle ends at x = 34, although the hit
// margin reaches 35.
TEST(DisplayObjectTest, HoverZonesOfASelectedObject)
{
    CanvasGlobals::StandardCursor = QCursor(Qt::CrossCursor);
    struct Case
    {
        int x, y;
        int code; // -1: no cursor, EditBorder unchanged
        Qt::CursorShape shape;
    };
    // Object at (10, 10), 20 x 20: right edge 30, bottom 30, middles at 20.
    const Case cases[] = {
        {7, 7, 1, Qt::SizeFDiagCursor},  {32, 32, 9, Qt::SizeFDiagCursor}, {7, 20, 4, Qt::SizeHorCursor},
        {20, 7, 2, Qt::SizeVerCursor},   {15, 15, 5, Qt::SizeAllCursor},   {7, 14, -1, Qt::ArrowCursor},
        {5, 5, 1, Qt::SizeFDiagCursor},  {35, 35, 9, Qt::SizeFDiagCursor}, {5, 32, -1, Qt::ArrowCursor},
        {6, 32, 7, Qt::SizeBDiagCursor}, {32, 7, 3, Qt::SizeBDiagCursor},  {35, 20, -1, Qt::ArrowCursor},
        {34, 20, 6, Qt::SizeHorCursor},  {20, 33, 8, Qt::SizeVerCursor},   {30, 30, 5, Qt::SizeAllCursor},
        {12, 8, 1, Qt::SizeFDiagCursor}, {13, 8, -1, Qt::ArrowCursor},     {5, 18, 4, Qt::SizeHorCursor},
    };
    for (const Case& c : cases) {
        auto o = object(10, 10, 20, 20);
        o->Selected = true;
        // A value that no zone uses, so an untouched EditBorder can be told from one that was
        // written.
        o->EditBorder = 42;
        const auto cursor = o->MouseMove(c.x, c.y);
        if (c.code == -1) {
            EXPECT_FALSE(cursor.has_value()) << c.x << "," << c.y;
            EXPECT_EQ(o->EditBorder, 42) << c.x << "," << c.y;
        } else {
            ASSERT_TRUE(cursor.has_value()) << c.x << "," << c.y;
            EXPECT_EQ(cursor->shape(), c.shape) << c.x << "," << c.y;
            EXPECT_EQ(o->EditBorder, c.code) << c.x << "," << c.y;
        }
    }
    CanvasGlobals::StandardCursor.reset();
}

TEST(DisplayObjectTest, HoverOutsideAnUnselectedOrFixedObject)
{
    CanvasGlobals::StandardCursor = QCursor(Qt::CrossCursor);
    auto o = object(10, 10, 20, 20);
    // The point is outside and the object is unselected, so no handle zone applies even though (7,
    // 7) would be the top-left handle of a selected one.
    EXPECT_EQ(o->MouseMove(7, 7), CanvasGlobals::StandardCursor);
    EXPECT_EQ(o->EditBorder, 0);

    auto fixed = object(10, 10, 20, 20, false);
    fixed->Selected = true;
    fixed->EditBorder = 3;
    // The point is inside a selected object, yet one created as not movable offers no zone and
    // keeps its old code of 3.
    EXPECT_EQ(fixed->MouseMove(15, 15), CanvasGlobals::StandardCursor);
    EXPECT_EQ(fixed->EditBorder, 3);
    // With the code it keeps (0 here), a drag moves it.
    fixed->EditBorder = 0;
    fixed->MouseDrag(4, 2, false);
    EXPECT_EQ(fixed->X, 14);
    EXPECT_EQ(fixed->Y, 12);
    CanvasGlobals::StandardCursor.reset();
}

// Each case starts from a fresh object at (10, 10). With code 1, a drag of (-3, -2) moves the
// corner to (7, 8) and grows the size to 13 x 12, so the opposite corner stays in place. With code
// 6 and a minimum width of 6, 10 - 8 = 2 is raised to 6.
TEST(DisplayObjectTest, ResizeDragsKeepSizesAboveTheFloor)
{
    struct Case
    {
        int width, height, code, dx, dy, minWidth;
        int x, y, w, h;
    };
    const Case cases[] = {
        {1, 10, 4, 5, 0, 0, 10, 10, 1, 10}, // one pixel wide: the left edge does not move
        {3, 10, 4, 5, 0, 0, 15, 10, 1, 10}, // shrinks to the floor of 1, the right edge moves
        {10, 1, 2, 0, 5, 0, 10, 15, 10, 1}, // the top edge has no such exception
        {10, 10, 9, -20, -20, 0, 10, 10, 1, 1},
        {10, 10, 6, -8, 0, 6, 10, 10, 6, 10}, // minimum width
        {10, 10, 1, -3, -2, 0, 7, 8, 13, 12},
        {10, 10, 8, 7, 3, 0, 10, 10, 10, 13}, // the bottom edge ignores dx
    };
    for (const Case& c : cases) {
        auto o = object(10, 10, c.width, c.height);
        // Needed because an unselected object passes the drag to its children instead of resizing
        // itself.
        o->Selected = true;
        o->EditBorder = c.code;
        o->minWidth = c.minWidth;
        o->MouseDrag(c.dx, c.dy, false);
        EXPECT_EQ(std::vector<int>({o->X, o->Y, o->Width, o->Height}), std::vector<int>({c.x, c.y, c.w, c.h}))
            << "code " << c.code << " d " << c.dx << "," << c.dy;
    }
}

// A lock blocks both moving (code 5) and resizing (code 9) by the object's own drag, but the
// offset from a parent's move still reaches it, which keeps the child at the same place inside the
// parent.
TEST(DisplayObjectTest, LockedObjectsMoveOnlyWithTheirParent)
{
    auto parent = object(0, 0, 100, 100);
    auto child = object(10, 10, 20, 20);
    parent->AddChild(child);
    child->Locked = true;
    child->Selected = true;
    child->EditBorder = 5;
    child->MouseDrag(3, 3, false);
    EXPECT_EQ(child->X, 10);
    child->EditBorder = 9;
    child->MouseDrag(3, 3, false);
    EXPECT_EQ(child->Width, 20);

    parent->Selected = true;
    parent->EditBorder = 5;
    parent->MouseDrag(4, 6, false);
    EXPECT_EQ(parent->X, 4);
    EXPECT_EQ(child->X, 14);
    EXPECT_EQ(child->Y, 16);

    // A zero drag must leave both positions alone, with no leftover from the previous drag applied
    // again.
    parent->MouseDrag(0, 0, false);
    EXPECT_EQ(parent->X, 4);
    EXPECT_EQ(child->X, 14);
}

TEST(DisplayObjectTest, UnselectedParentHandsTheDragToSelectedChildren)
{
    auto parent = object(0, 0, 100, 100);
    auto a = object(10, 10, 10, 10);
    auto b = object(50, 50, 10, 10);
    parent->AddChild(a);
    parent->AddChild(b);
    b->Selected = true;
    b->EditBorder = 5;
    // The parent is unselected, so it stays put and only b, the selected child, takes the offset:
    // 50 + 2 = 52.
    parent->MouseDrag(2, 2, false);
    EXPECT_EQ(parent->X, 0);
    EXPECT_EQ(a->X, 10);
    EXPECT_EQ(b->X, 52);
}

TEST(DisplayObjectTest, PressSelectsAndModifiersKeepOrToggle)
{
    auto parent = object(0, 0, 100, 100);
    auto a = object(10, 10, 10, 10);
    auto b = object(50, 50, 10, 10);
    parent->AddChild(a);
    parent->AddChild(b);
    auto grandchild = object(12, 12, 4, 4);
    a->AddChild(grandchild);
    grandchild->Selected = true;

    // Without modifiers, a press on an empty part selects the object and clears the subtree.
    EXPECT_EQ(parent->MouseDown(80, 20), parent);
    EXPECT_TRUE(parent->Selected);
    EXPECT_FALSE(grandchild->Selected);

    // A plain press moves the selection to the deepest object under the pointer, so the parent
    // selected just before loses it.
    EXPECT_EQ(parent->MouseDown(55, 55), b);
    EXPECT_TRUE(b->Selected);
    EXPECT_FALSE(parent->Selected);
    {
        HeldKeys shift(Qt::ShiftModifier);
        // The grandchild starts at y = 12, so a press at y = 11 lands on a itself. Shift adds a to
        // the selection and keeps b.
        EXPECT_EQ(parent->MouseDown(15, 11), a);
        EXPECT_TRUE(a->Selected);
        EXPECT_TRUE(b->Selected);
    }
    {
        HeldKeys control(Qt::MetaModifier);
        EXPECT_EQ(parent->MouseDown(55, 55), b);
        EXPECT_FALSE(b->Selected);
        EXPECT_TRUE(a->Selected);
    }
    // Ctrl is the control key too: it toggles the object back on and off, keeping the others.
    for (const bool expected : {true, false}) {
        // The key is held anew for each pass. b enters the loop unselected, so the first press
        // turns it on and the second turns it off.
        HeldKeys control(Qt::ControlModifier);
        EXPECT_EQ(parent->MouseDown(55, 55), b);
        EXPECT_EQ(b->Selected, expected);
        EXPECT_TRUE(a->Selected);
    }
}

TEST(DisplayObjectTest, NestingFindsTheDeepestContainer)
{
    auto root = object(0, 0, 100, 100);
    auto box = object(10, 10, 50, 50);
    root->AddChild(box);
    // Equal bounds count as contained, so root passes this object down to box instead of keeping
    // it as a second child.
    auto same = object(10, 10, 50, 50);
    root->AddChild(same);
    EXPECT_EQ(root->Child.size(), 1u);
    ASSERT_EQ(box->Child.size(), 1u);
    EXPECT_EQ(same->Parent(), box);

    // It ends at 40 + 50 = 90, beyond box's edge at 60, so overlapping alone is not enough and it
    // stays directly under root.
    auto overlapping = object(40, 40, 50, 50);
    root->AddChild(overlapping);
    EXPECT_EQ(root->Child.size(), 2u);
    EXPECT_EQ(overlapping->Parent(), root);
    // Adding a child again or adding an object to itself changes nothing; otherwise the tree would
    // hold a duplicate or a cycle.
    root->AddChild(overlapping);
    root->AddChild(root);
    EXPECT_EQ(root->Child.size(), 2u);

    // The parent link is weak: it reads as none once the parent is gone.
    auto orphan = object(0, 0, 1, 1);
    {
        auto temporary = object(0, 0, 10, 10);
        temporary->AddChild(orphan);
        EXPECT_EQ(orphan->Parent(), temporary);
    }
    EXPECT_EQ(orphan->Parent(), nullptr);
}

TEST(DisplayObjectTest, SelectedObjectsDepthFirst)
{
    auto parent = object(0, 0, 100, 100);
    auto child = object(10, 10, 50, 50);
    auto grandchild = object(20, 20, 5, 5);
    auto other = object(70, 70, 5, 5);
    parent->AddChild(child);
    parent->AddChild(other);
    child->AddChild(grandchild);
    parent->Selected = child->Selected = grandchild->Selected = true;
    const auto selected = parent->AddSelectedObjects();
    // A parent is listed before its descendants, and the unselected sibling is left out.
    EXPECT_EQ(selected, (std::vector<std::shared_ptr<DisplayObject>>{parent, child, grandchild}));
    // The point does lie inside other, which spans 70 to 75, so the answer is false only because
    // other is not selected.
    EXPECT_TRUE(other->ClickedSelected(71, 71) == false);
    EXPECT_TRUE(parent->ClickedSelected(21, 21));
    parent->ClearSelected();
    EXPECT_FALSE(parent->ChildSelected());
}

TEST(DisplayObjectTest, CanvasHitOrder)
{
    auto canvas = makeCanvas(200, 200);
    auto back = object(10, 10, 50, 50);
    auto front = object(30, 30, 50, 50);
    canvas->AddObject(back);
    canvas->AddObject(front);
    // Both objects cover this point. The one added later lies in front and wins.
    EXPECT_EQ(canvas->ObjectForXY(40, 40), front);
    EXPECT_EQ(canvas->ObjectForXY(QPoint(15, 15)), back);
    EXPECT_EQ(canvas->ObjectForXY(150, 150), nullptr);

    // Among children the earlier one wins.
    auto first = object(35, 35, 20, 20);
    auto second = object(40, 40, 20, 20);
    // Fills the list directly to fix the order of the children. Both cover (45, 45), so only that
    // order decides the hit.
    front->Child = {first, second};
    EXPECT_EQ(canvas->ObjectForXY(45, 45), first);

    // A selected top-level object is hit within its margin.
    back->Selected = true;
    // 10 - 5 = 5, so (6, 6) falls within back's margin.
    EXPECT_EQ(canvas->ObjectForXY(6, 6), back);

    canvas->RemoveObject(0);
    EXPECT_EQ(canvas->DisplayObjects.size(), 1u);
    // An index past the end throws, whereas -1 is accepted: it removes the one remaining object
    // and does nothing on an empty list.
    EXPECT_THROW(canvas->RemoveObject(3), std::out_of_range);
    canvas->RemoveObject(-1);
    EXPECT_TRUE(canvas->DisplayObjects.empty());
    canvas->RemoveObject(-1);
    EXPECT_TRUE(canvas->DisplayObjects.empty());
}

TEST(DisplayObjectTest, DrawnPlaceFollowsZoomAndScroll)
{
    auto canvas = makeCanvas(200, 120);
    canvas->setBackGround(makePicture(400, 400, [](int, int) { return qRgb(255, 255, 255); }));
    canvas->AllowRefresh = true;
    zoomTo(*canvas, 200);
    canvas->setScrollDeltaX(30);
    canvas->setScrollDeltaY(10);
    // Picture columns 10..14 lie left of the view, which starts at column 15.
    auto recorder = std::make_shared<Recorder>(10, 10, 5, 5, true, true, QColor(255, 0, 0), "r", "r");
    canvas->AddObject(recorder);
    render(*canvas);
    // The question is asked in picture pixels, so scroll and control size are divided by the zoom
    // factor of 2: 30 / 2 = 15, 10 / 2 = 5, 200 / 2 = 100, 120 / 2 = 60.
    EXPECT_EQ(recorder->asked, (std::vector<int>{15, 5, 100, 60}));
    EXPECT_EQ(recorder->DrawX(), 0); // not in view, so never drawn

    QImage image(200, 120, QImage::Format_ARGB32);
    QPainter painter(&image);
    // Drawing directly bypasses the canvas's visibility question. The place is position times zoom
    // minus scroll: 10 x 2 - 30 = -10 across and 10 x 2 - 10 = 10 down, with a size of 5 x 2 = 10.
    recorder->Draw(&painter, 30, 10, 200, canvas.get());
    EXPECT_EQ(recorder->DrawX(), -10);
    EXPECT_EQ(recorder->DrawY(), 10);
    EXPECT_EQ(recorder->DrawWidth(), 10);
    EXPECT_EQ(recorder->DrawHeight(), 10);
}

TEST(DisplayObjectTest, SelectionDecorationPixels)
{
    auto canvas = makeCanvas(100, 100);
    canvas->setBackGround(makePicture(100, 100, [](int, int) { return qRgb(0, 0, 0); }));
    canvas->AllowRefresh = true;
    // Keeps the slider from painting over the pixels that are compared.
    canvas->ShowZoomSlider = false;
    auto o = object(20, 20, 30, 30);
    o->Selected = true;
    canvas->AddObject(o);
    auto hidden = object(60, 60, 10, 10);
    hidden->Selected = true;
    hidden->Visible = false;
    canvas->AddObject(hidden);
    const QImage image = render(*canvas);
    const QRgb red = qRgb(255, 0, 0);
    // The frames lie outside the object: its left edge is at 20, the inner frame at 19 and the
    // outer at 18, and column 17 shows the black picture again.
    EXPECT_EQ(image.pixel(19, 30), red); // inner frame
    EXPECT_EQ(image.pixel(18, 30), red); // outer frame
    EXPECT_EQ(image.pixel(17, 20), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(33, 16), red); // top handle at DX + DW/2 - 2
    EXPECT_EQ(image.pixel(51, 51), red); // bottom-right handle, inside its white frame
    // The object ends at 20 + 30 = 50, where the corner handle's frame begins; it covers 50 to 54.
    // The top-left one mirrors it, starting at 20 - 5 = 15.
    EXPECT_EQ(image.pixel(50, 50), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(54, 54), qRgb(255, 255, 255)); // its white 5 x 5 frame
    EXPECT_EQ(image.pixel(15, 15), qRgb(255, 255, 255));
    // A visible selected object would have its inner frame in this column, at 60 - 1.
    EXPECT_EQ(image.pixel(59, 60), qRgb(0, 0, 0)); // the invisible object draws nothing
}

// A zoom of 3200 multiplies by 32, so a width of 1000000000 becomes 32000000000, far beyond an
// int. The drawn values must be limited without the width turning zero or negative.
TEST(DisplayObjectTest, AHugeObjectAtHighZoomStaysInTheDrawableRange)
{
    auto canvas = makeCanvas(200, 120);
    const struct
    {
        int x, width;
        int viewX;
    } cases[] = {{10, 1000000000, 0}, {1000000000, 1000000000, 0}, {-1000000000, 5, 0}, {0, 10, -2000000000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        DisplayObject object(c.x, 0, c.width, 10, true, true, QColor(255, 0, 0), "big", "big");
        object.Selected = true;
        QImage image(200, 120, QImage::Format_ARGB32);
        QPainter painter(&image);
        object.Draw(&painter, c.viewX, 0, 3200, canvas.get());
        // Held in 64 bits so that the sum in the check below cannot overflow itself.
        const int64_t drawnX = object.DrawX();
        const int64_t drawnWidth = object.DrawWidth();
        EXPECT_GT(drawnWidth, 0);
        // Sums of a few drawn values, as the decoration uses, stay in the int range.
        EXPECT_LT(std::abs(drawnX) + 4 * drawnWidth, int64_t(std::numeric_limits<int>::max()));
        // The height is small enough to need no limit, so it keeps its exact value of 10 x 32.
        EXPECT_EQ(object.DrawHeight(), 320);
    }
}
