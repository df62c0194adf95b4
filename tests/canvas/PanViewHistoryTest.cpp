/*
 * Drives the canvas through its selection history, pasting, double-clicks and keys, and checks the
 * rectangle, zoom or scroll that results. In the history tests select shows a rectangle,
 * SaveSelection stores it in one of the slots 0 to 10 of Selections, and GetSelection steps
 * through them, with currentSelection as the position. Slot 0 starts out empty and the first
 * record goes to slot 1. The fixture collects the reported rectangles in changes, so tests clear
 * it just before the action they examine. Double-clicks depend on the fixture's clock: pause
 * separates gestures, and two clicks without it belong together.
 */
#include "CanvasInteraction.h"

#include "canvas/DisplayObject.h"
#include "platform/Keys.h"

#include <QRandomGenerator>
#include <QScrollBar>
#include <QWidget>

using namespace CanvasTest;

namespace {

class PanViewHistoryTest : public CanvasInteraction
{
protected:
    // Showing a rectangle does not record it. SaveSelection is the step that moves
    // currentSelection on, so both calls are needed, in this order.
    void record(int x1, int y1, int x2, int y2)
    {
        select(x1, y1, x2, y2);
        canvas->SaveSelection();
    }
};

} // namespace

TEST_F(PanViewHistoryTest, SteppingBackFromTheFirstRecordKeepsItInsteadOfTheEmptySlot)
{
    record(5, 6, 40, 30);
    EXPECT_EQ(canvas->currentSelection(), 1);
    changes.clear();
    // One step back from slot 1 would reach slot 0, which holds no record. The position stays at
    // 1, and the rectangle is still reported although nothing moved.
    canvas->GetSelection(-1);
    EXPECT_EQ(canvas->currentSelection(), 1);
    EXPECT_EQ(corners(), (std::array<int, 4>{5, 6, 40, 30}));
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), (Change{5, 6, 40, 30, false}));
    // Slot 2 has not been recorded either, so a step forward stays as well.
    canvas->GetSelection(1);
    EXPECT_EQ(canvas->currentSelection(), 1);
    EXPECT_EQ(corners(), (std::array<int, 4>{5, 6, 40, 30}));
}

TEST_F(PanViewHistoryTest, AFreshHistoryShowsNothing)
{
    // The rectangle is selected but not recorded, so the history has nothing to show. GetSelection
    // must then leave the rectangle, the Selected flag and the host alone, whatever the direction.
    select(3, 3, 9, 9);
    canvas->Selected = false;
    changes.clear();
    for (int direction : {-1, 0, 1})
        canvas->GetSelection(direction);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(canvas->Selected);
    EXPECT_EQ(corners(), (std::array<int, 4>{3, 3, 9, 9}));
}

TEST_F(PanViewHistoryTest, ElevenRecordsPushTheOldestOut)
{
    // Records 1 to 10 fill slots 1 to 10. The eleventh pushes out the empty slot 0, and the
    // twelfth pushes out record 1, which leaves record 2 in slot 0.
    for (int i = 1; i <= 12; ++i)
        record(i, i, i + 10, i + 10);
    EXPECT_EQ(canvas->currentSelection(), 10);
    // Slots 0 to 10 hold records 2 to 12.
    for (int slot = 0; slot <= 10; ++slot)
        EXPECT_EQ(canvas->Selections[size_t(slot)]->X1, slot + 2) << slot;
    // Fifteen steps are more than the ten available, so the walk has to stop at the front. Slot 0
    // can be reached here because it now holds a real record.
    for (int i = 0; i < 15; ++i)
        canvas->GetSelection(-1);
    EXPECT_EQ(canvas->currentSelection(), 0);
    EXPECT_EQ(canvas->Selection()->X1, 2);
}

TEST_F(PanViewHistoryTest, RecordingAfterSteppingBackDiscardsTheForwardPart)
{
    for (int i = 1; i <= 4; ++i)
        record(i, 0, i + 5, 5);
    // Two steps back lead from slot 4 to slot 2. The next record goes to slot 3 in place of the
    // old one, and the record in slot 4 is dropped, so a step forward finds nothing.
    canvas->GetSelection(-1);
    canvas->GetSelection(-1);
    EXPECT_EQ(canvas->currentSelection(), 2);
    record(50, 50, 60, 60);
    EXPECT_EQ(canvas->currentSelection(), 3);
    canvas->GetSelection(1);
    EXPECT_EQ(canvas->currentSelection(), 3);
    EXPECT_EQ(corners(), (std::array<int, 4>{50, 50, 60, 60}));
    // An emptied slot holds a rectangle with equal corners. Both corners belong to it, so its
    // width is 1 and not 0, while the rectangles recorded here are 6 or 11 wide.
    for (int slot = 4; slot <= 10; ++slot)
        EXPECT_EQ(canvas->Selections[size_t(slot)]->Width(), 1);
}

TEST_F(PanViewHistoryTest, StepBackWithoutSelectionReshowsTheCurrentSlot)
{
    record(1, 1, 10, 10);
    record(2, 2, 20, 20);
    // With no selection shown, the first step back brings the current record back instead of
    // moving past it, so the position stays at 2.
    canvas->Selected = false;
    canvas->GetSelection(-1);
    EXPECT_EQ(canvas->currentSelection(), 2);
    EXPECT_TRUE(canvas->Selected);
    EXPECT_EQ(corners(), (std::array<int, 4>{2, 2, 20, 20}));
}

// Random walks through the history against a plain model of it: the shown rectangle is
// always a recorded one and never the empty rectangle of an unused slot.
TEST_F(PanViewHistoryTest, RandomWalkNeverShowsAnEmptySlot)
{
    // The fixed seed makes a failing walk repeat exactly, and the run and step numbers in the
    // message then point to the same place.
    QRandomGenerator random(1402);
    for (int run = 0; run < 20; ++run) {
        // Setting a picture empties the history, so each run starts level with a model that has no
        // records and a current index of -1.
        canvas->setBackGround(makePicture(200, 150, [](int, int) { return qRgb(1, 2, 3); }));
        std::vector<std::array<int, 4>> model;
        int current = -1;
        for (int step = 0; step < 200; ++step) {
            const int choice = int(random.bounded(4));
            if (choice == 0) {
                const int x = int(random.bounded(1, 150));
                const int y = int(random.bounded(1, 100));
                // x and y are at least 1, so a recorded rectangle cannot equal the empty 0, 0, 0,
                // 0 that the last check looks for. Widths and heights run from 1 to 40.
                const std::array<int, 4> r{x, y, x + int(random.bounded(40)), y + int(random.bounded(40))};
                record(r[0], r[1], r[2], r[3]);
                // Cutting the model just after the current record drops the forward part, as
                // recording does in the canvas. At the first record current is -1, so the size
                // becomes 0.
                model.resize(size_t(current + 1));
                model.push_back(r);
                if (model.size() > 11)
                    model.erase(model.begin());
                // The model has no empty slot, so its index is one behind currentSelection until
                // the canvas has pushed that slot out. This is why rectangles are compared, and
                // the canvas position is checked just for its range.
                current = int(model.size()) - 1;
            } else {
                // Choices 1, 2 and 3 become the directions -1, 0 and 1.
                const int direction = choice - 2;
                if (random.bounded(5) == 0)
                    canvas->Selected = false;
                // Read before the call, because GetSelection turns Selected on again, and whether
                // a step back moves depends on the earlier state.
                const bool wasSelected = canvas->Selected;
                changes.clear();
                canvas->GetSelection(direction);
                if (current < 0) {
                    EXPECT_TRUE(changes.empty());
                    continue;
                }
                // A step back moves only from a shown selection, while a step forward moves in
                // either case. Direction 0 and steps past either end show the current record
                // again.
                if (direction < 0 && wasSelected && current > 0)
                    --current;
                else if (direction > 0 && current + 1 < int(model.size()))
                    ++current;
                EXPECT_EQ(corners(), model[size_t(current)]) << run << " " << step;
                for (const Change& c : changes)
                    EXPECT_FALSE(c.x1 == 0 && c.y1 == 0 && c.x2 == 0 && c.y2 == 0);
            }
            ASSERT_GE(canvas->currentSelection(), 0);
            ASSERT_LE(canvas->currentSelection(), 10);
        }
    }
}

TEST(PanViewPasteTest, PlacesTheRectangleInTheMiddleOfTheVisiblePicture)
{
    struct Case
    {
        int controlWidth, controlHeight, pictureWidth, pictureHeight, zoom, scrollX, scrollY, w, h;
        std::array<int, 4> expected;
    };
    // The visible part is the smaller of the picture and the control divided by the zoom. The left
    // edge is the scroll in picture pixels plus half the space left over. In the second case 800 /
    // 2 = 400 is cut to the picture's 200, and (200 - 50) / 2 = 75. In the last, (100 - 300) / 2 =
    // -100, which is kept.
    const std::vector<Case> cases = {
        // The picture is wider and taller than the control.
        {400, 300, 600, 500, 100, 0, 0, 100, 50, {150, 125, 249, 174}},
        // A small picture fully visible at 200 %.
        {800, 600, 200, 100, 200, 0, 0, 50, 20, {75, 40, 124, 59}},
        // Scrolled by 30 and 10 control pixels at 100 %.
        {400, 300, 600, 500, 100, 30, 10, 100, 50, {180, 135, 279, 184}},
        // Larger than the visible part: a negative offset from its edge.
        {100, 100, 600, 500, 100, 0, 0, 300, 20, {-100, 40, 199, 59}},
    };
    for (const Case& c : cases) {
        auto canvas = makeCanvas(c.controlWidth, c.controlHeight);
        canvas->setBackGround(
            makePicture(c.pictureWidth, c.pictureHeight, [](int, int) { return qRgb(0, 0, 0); }));
        zoomTo(*canvas, c.zoom);
        canvas->setScrollDeltaX(c.scrollX);
        canvas->setScrollDeltaY(c.scrollY);
        int raised = 0;
        canvas->SelChanged = [&](int, int, int, int, bool isNew) {
            EXPECT_FALSE(isNew);
            ++raised;
        };
        // Pasting shows the rectangle, reports it once as not new and records it in slot 1, all
        // without a call to SaveSelection.
        canvas->PasteSelection(c.w, c.h);
        const PictureSelection& s = *canvas->Selection();
        EXPECT_EQ((std::array<int, 4>{s.X1, s.Y1, s.X2, s.Y2}), c.expected)
            << c.controlWidth << " " << c.zoom;
        EXPECT_TRUE(canvas->Selected);
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(canvas->currentSelection(), 1);
        EXPECT_EQ(canvas->Selections[1]->X1, c.expected[0]);
    }
}

TEST(PanViewPasteTest, InSelectionReachesOnePixelBeyondTheRightAndBottomEdges)
{
    auto canvas = makeCanvas(100, 100);
    PictureSelection& s = *canvas->Selection();
    // The right and bottom edges are at 19, yet 20 still counts as inside and 21 does not. The
    // left side has no such margin, so 9 is outside.
    s = PictureSelection(10, 10, 19, 19, false, QColor());
    EXPECT_TRUE(canvas->InSelection(20, 20));
    EXPECT_TRUE(canvas->InSelection(10, 10));
    EXPECT_FALSE(canvas->InSelection(9, 10));
    EXPECT_FALSE(canvas->InSelection(21, 15));
    // The corners are not put in order for this test. A range from 19 down to 10 contains no
    // point, so even the middle is outside.
    s = PictureSelection(19, 19, 10, 10, false, QColor());
    EXPECT_FALSE(canvas->InSelection(15, 15));
}

class PanViewDoubleClickTest : public CanvasInteraction
{
protected:
    void click(QPoint p)
    {
        // Press and release share one point, so the click is no drag. The double-click is
        // recognised when the second release arrives.
        QTest::mousePress(canvas.get(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseRelease(canvas.get(), Qt::LeftButton, Qt::NoModifier, p);
    }
};

TEST_F(PanViewDoubleClickTest, TwoQuickReleasesCloseTogetherAreADoubleClick)
{
    struct Case
    {
        QPoint second;
        qint64 after;
        bool isDouble;
    };
    const int interval = Ticks::doubleClickMilliseconds();
    // The two releases must be less than 5 pixels apart on each axis: 4 right and 4 up still
    // count, 5 on a single axis does not. The last case waits 100 ms more than the platform's
    // interval, so it holds for whatever interval is set.
    const std::vector<Case> cases = {
        {{104, 96}, 0, true},
        {{105, 100}, 0, false},
        {{100, 105}, 0, false},
        {{100, 100}, interval + 100, false},
    };
    for (const Case& c : cases) {
        int doubles = 0;
        int ups = 0;
        canvas->DblClick = [&](int, int, int, int) {
            ++doubles;
            return true;
        };
        canvas->MouseUp = [&](int, int) { ++ups; };
        // Without the pause the first click could pair up with the last click of the case before.
        pause();
        click({100, 100});
        // Moving the fixture's clock on replaces real waiting.
        now += c.after;
        click(c.second);
        EXPECT_EQ(doubles, c.isDouble ? 1 : 0) << c.second.x() << "," << c.second.y() << " +" << c.after;
        // The release that completes a double-click raises DblClick in place of MouseUp, so
        // MouseUp is counted once instead of twice.
        EXPECT_EQ(ups, c.isDouble ? 1 : 2);
    }
}

TEST_F(PanViewDoubleClickTest, ADoubleClickOnEmptyPictureReturnsToFullSize)
{
    zoomTo(*canvas, 400);
    click({50, 50});
    // Drops what the first click reported, so a change found below comes from the double-click
    // itself.
    changes.clear();
    click({50, 50});
    EXPECT_EQ(canvas->Zoom(), 100);
    ASSERT_FALSE(changes.empty());
    // No history entry and no release events for the double-click itself.
    EXPECT_EQ(canvas->currentSelection(), 0);
    click({50, 50});
    EXPECT_EQ(canvas->Zoom(), 100);
}

TEST_F(PanViewDoubleClickTest, ADoubleClickOnAnObjectGoesToTheHost)
{
    auto object = std::make_shared<DisplayObject>(40, 40, 20, 20, true, true, QColor(1, 1, 1), "", "");
    canvas->AddObject(object);
    zoomTo(*canvas, 200);
    std::shared_ptr<DisplayObject> got;
    canvas->ObjectDoubleClick = [&](const std::shared_ptr<DisplayObject>& o) { got = o; };
    // At 200 % the object covers control pixels 80 to 120, so (100, 100) hits its middle. The
    // object takes the double-click, and the zoom therefore stays at 200 instead of going back to
    // 100.
    click({100, 100});
    click({100, 100});
    EXPECT_EQ(got, object);
    EXPECT_EQ(canvas->Zoom(), 200);
}

class PanViewKeyTest : public CanvasInteraction
{
};

TEST_F(PanViewKeyTest, ArrowsMoveAndResizeTheSelection)
{
    // An arrow moves the rectangle by 1 and with Shift by 10. With Control it moves the second
    // corner instead, by the same steps, while the first corner stays. Control and Shift with
    // Right, for example, takes X2 from 109 to 119.
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::array<int, 4> expected;
    };
    // Control is Ctrl, or Meta.
    const std::vector<Case> cases = {
        {Qt::Key_Up, Qt::ShiftModifier, {10, 10, 109, 59}},
        {Qt::Key_Right, Qt::ControlModifier, {10, 20, 110, 69}},
        {Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, {10, 20, 109, 59}},
        {Qt::Key_Right, Qt::MetaModifier | Qt::ShiftModifier, {10, 20, 119, 69}},
        {Qt::Key_Left, Qt::NoModifier, {9, 20, 108, 69}},
        {Qt::Key_Down, Qt::MetaModifier, {10, 20, 109, 70}},
        {Qt::Key_Left, Qt::MetaModifier | Qt::ShiftModifier, {10, 20, 99, 69}},
    };
    for (const Case& c : cases) {
        select(10, 20, 109, 69);
        changes.clear();
        QTest::keyClick(canvas.get(), c.key, c.modifiers);
        EXPECT_EQ(corners(), c.expected) << c.key << " " << c.modifiers;
        // One key press gives exactly one report, even though a move changes both corners.
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes.back(),
                  (Change{c.expected[0], c.expected[1], c.expected[2], c.expected[3], false}));
    }
    // Resizing never goes past the first corner: the size stops at one pixel.
    select(10, 20, 12, 69);
    // Ten less than 12 would put the second corner at 2, left of the first one, so it stops at X1
    // = 10.
    QTest::keyClick(canvas.get(), Qt::Key_Left, Qt::MetaModifier | Qt::ShiftModifier);
    EXPECT_EQ(corners(), (std::array<int, 4>{10, 20, 10, 69}));
}

TEST_F(PanViewKeyTest, KeyboardResizingStopsAtOnePixelAndMovingStaysOnThePicture)
{
    // The picture is 200 x 150. A rectangle 201 wide shrinks by 10 a press, 25 times.
    select(10, 20, 210, 69);
    // Twenty presses bring X2 from 210 down to 10, and the remaining five must change nothing.
    for (int i = 0; i < 25; ++i)
        QTest::keyClick(canvas.get(), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(corners(), (std::array<int, 4>{10, 20, 10, 69}));
    EXPECT_EQ(canvas->Selection()->Width(), 1);
    // Four presses take Y2 from 69 to 29. The fifth is cut short at 20, and the others have no
    // effect.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(canvas.get(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(corners(), (std::array<int, 4>{10, 20, 10, 20}));
    EXPECT_EQ(canvas->Selection()->Height(), 1);
    // It grows again from there.
    QTest::keyClick(canvas.get(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(corners(), (std::array<int, 4>{10, 20, 11, 20}));

    // Arrows move it up to the picture's edges and no further.
    select(10, 20, 59, 39);
    // Ten presses reach the left edge and five more push against it. Going up, two steps of 10 are
    // enough and the third has no room.
    for (int i = 0; i < 15; ++i)
        QTest::keyClick(canvas.get(), Qt::Key_Left);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(canvas.get(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(corners(), (std::array<int, 4>{0, 0, 49, 19}));
    // The size of 50 x 20 is kept, so the first corner stops at 200 - 50 = 150 across and 150 - 20
    // = 130 down.
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(canvas.get(), Qt::Key_Right, Qt::ShiftModifier);
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(canvas.get(), Qt::Key_Down, Qt::ShiftModifier);
    // The whole rectangle stays on the 200 x 150 picture: its far edges stop at the last pixels.
    EXPECT_EQ(corners(), (std::array<int, 4>{150, 130, 199, 149}));
    // One wider than the picture is already off it at both sides: it stays where it is.
    select(-5, 10, 204, 39);
    // Pulling the rectangle back to an edge would shift it by 5 pixels, since it sticks out by 5
    // on both sides. Neither direction may do that.
    QTest::keyClick(canvas.get(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(corners(), (std::array<int, 4>{-5, 10, 204, 39}));
    QTest::keyClick(canvas.get(), Qt::Key_Left);
    EXPECT_EQ(corners(), (std::array<int, 4>{-5, 10, 204, 39}));

    // Crossed corners are put in order before a key resizes them.
    select(109, 69, 10, 20);
    // The ordered rectangle is 10, 20, 109, 69, and the key then takes 1 off its right edge.
    QTest::keyClick(canvas.get(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(corners(), (std::array<int, 4>{10, 20, 108, 69}));
}

TEST_F(PanViewKeyTest, ZoomKeys)
{
    // The result does not say whether the zoom changed: plus and minus return false, the page keys
    // return true, and all four change it. The key arrives as a string, with PageUp and PageDown
    // packed into a single character.
    EXPECT_FALSE(canvas->Event_KeyDown(QStringLiteral("+")));
    EXPECT_EQ(canvas->Zoom(), 200);
    EXPECT_FALSE(canvas->Event_KeyDown(QStringLiteral("-")));
    EXPECT_EQ(canvas->Zoom(), 100);
    EXPECT_TRUE(canvas->Event_KeyDown(QString(QChar(Keys::PageUp))));
    EXPECT_EQ(canvas->Zoom(), 200);
    EXPECT_TRUE(canvas->Event_KeyDown(QString(QChar(Keys::PageDown))));
    EXPECT_EQ(canvas->Zoom(), 100);
    QTest::keyClick(canvas.get(), Qt::Key_Plus);
    EXPECT_EQ(canvas->Zoom(), 200);
    EXPECT_FALSE(canvas->Event_KeyDown(QStringLiteral("a")));
}

TEST_F(PanViewKeyTest, TheHostTakesKeysFirst)
{
    select(10, 20, 109, 69);
    // A host callback that returns true ends the handling. The arrow then leaves the rectangle
    // alone, and plus neither zooms nor returns its usual false.
    canvas->KeyDown = [](const QString&) { return true; };
    QTest::keyClick(canvas.get(), Qt::Key_Right);
    EXPECT_EQ(corners(), (std::array<int, 4>{10, 20, 109, 69}));
    EXPECT_TRUE(canvas->Event_KeyDown(QStringLiteral("+")));
    EXPECT_EQ(canvas->Zoom(), 100);
}

TEST_F(PanViewKeyTest, WithoutSelectionArrowsScrollAndNudgeSelectedObjects)
{
    ScrolledCanvas host(300, 200);
    PanView* view = host.canvas;
    QScrollBar* horizontal = host.horizontal;
    QScrollBar* vertical = host.vertical;
    host.loadPicture(makePicture(1000, 1000, [](int, int) { return qRgb(9, 9, 9); }));
    zoomTo(*view, 200);
    // The bars are set after zooming, so that the distances below start from 0 whatever the zoom
    // did to them.
    horizontal->setValue(0);
    vertical->setValue(0);

    // A plain arrow scrolls by 60 control pixels and Shift makes it 600. The view's own scroll
    // follows the bar.
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(horizontal->value(), 60);
    EXPECT_EQ(vertical->value(), 0);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(vertical->value(), 600);
    EXPECT_EQ(view->scrollDeltaY(), 600);

    // A selected object moves by one picture pixel whatever Shift says.
    auto object = std::make_shared<DisplayObject>(400, 400, 20, 20, true, true, QColor(1, 1, 1), "", "");
    view->AddObject(object);
    // A shown selection would take the arrow keys for itself, so it is turned off before the
    // object is tried.
    view->Selected = false;
    pause();
    // Turns the object's middle, picture point (410, 410), into control coordinates: multiplied by
    // 2 for 200 %, less the scroll.
    const QPoint onObject(410 * 2 - view->scrollDeltaX(), 410 * 2 - view->scrollDeltaY());
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, onObject);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, onObject);
    ASSERT_TRUE(view->objectSelected());
    QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(object->X, 399);
    EXPECT_EQ(object->Y, 400);
}

TEST_F(PanViewKeyTest, ReturnEnterAndSpaceCentreOnTheSelection)
{
    std::vector<std::array<int, 2>> asked;
    // Calls with ranges set are left out, so asked holds just the requested positions.
    canvas->ChangeScroll = [&](int x, int y, bool ranges) {
        if (!ranges)
            asked.push_back({x, y});
    };
    // The rectangle is 40 x 20 because both corners count. The control is larger than the space
    // before it, so the requested positions come out negative and are passed to the host uncut.
    // Each of the three keys makes the same request.
    select(100, 100, 139, 119);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(canvas.get(), key);
    // 100 - (400 - 40) / 2 and 100 - (300 - 20) / 2.
    EXPECT_EQ(asked, (std::vector<std::array<int, 2>>(3, {-80, -40})));
}

TEST_F(PanViewDoubleClickTest, BackToFullSizeKeepsTheDoubleClickedPointInPlace)
{
    ScrolledCanvas host(300, 200);
    PanView* view = host.canvas;
    QScrollBar* horizontal = host.horizontal;
    QScrollBar* vertical = host.vertical;
    host.loadPicture(makePicture(1000, 800, [](int, int) { return qRgb(9, 9, 9); }));
    zoomTo(*view, 400);
    horizontal->setValue(2000);
    vertical->setValue(1200);
    ASSERT_EQ(view->scrollDeltaX(), 2000);

    // Picture point (525, 320) lies under control point (100, 80) before and after.
    for (int i = 0; i < 2; ++i) {
        // Both clicks fall on the same point with no pause between them, which makes them a
        // double-click. The point is (2000 + 100) / 4 = 525 across and (1200 + 80) / 4 = 320 down.
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, {100, 80});
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, {100, 80});
    }
    EXPECT_EQ(view->Zoom(), 100);
    // At 100 % the same picture point needs a scroll of 525 - 100 = 425 and 320 - 80 = 240.
    EXPECT_EQ(view->scrollDeltaX(), 425);
    EXPECT_EQ(view->scrollDeltaY(), 240);
    // Painting has to be allowed once the zoom is done, as the picture is not drawn without it.
    EXPECT_TRUE(view->AllowRefresh);
}
