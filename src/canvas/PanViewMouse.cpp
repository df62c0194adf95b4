// Mouse press, release and wheel: the press chooses what the following drag does, the
// release ends it, the wheel zooms about the pointer.
#include "canvas/PanView.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasMath.h"
#include "canvas/DisplayObject.h"
#include "canvas/EventModifiersScope.h"
#include "platform/Keys.h"
#include "skin/PictureSelection.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// One notch of a wheel in Qt's eighths of a degree.
constexpr int kNotch = 120;

void eraseFrom(std::vector<std::shared_ptr<DisplayObject>>& list,
               const std::shared_ptr<DisplayObject>& object)
{
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
}

} // namespace

bool PanView::pressZoomSlider(int x, int y)
{
    const int W = width();
    const int H = height();
    const int Q = ZoomSliderBuffer.height();
    if (!(W - 30 < x && x < W - 12 && H - Q - 12 < y && y < H - 12))
        return false;
    SelectionEdit = false;
    if (H - Q - 12 < y && y < H - Q + 5) {
        CenterOnSelection();
    } else if (H - Q + 5 < y && y < H - Q + 23) {
        ChangeZoom(1, true);
    } else if (H - 30 < y && y < H - 12) {
        ChangeZoom(-1, true);
    } else if (H - Q + 14 < y && y < H - 38) {
        // The band presses compare with lies 8 pixels above the knob as drawn.
        const int U = int(ZoomValues.size()) - 1;
        const int t = H - Q + 15 + 8 * (U - zoomIndex());
        if (y < t)
            ChangeZoom(1, true);
        else if (y > t + 10)
            ChangeZoom(-1, true);
    }
    return true;
}

bool PanView::Event_MouseDown(int x, int y, bool contextual)
{
    setFocus();
    const int px = pictureX(x);
    const int py = pictureY(y);
    if (MouseDown && MouseDown(x, y, px, py))
        return true;
    if (contextual)
        return false;
    X_Down = x;
    Y_Down = y;
    X_MovDelta = 0;
    Y_movDelta = 0;
    // Without a picture, or before the canvas has opened and has a zoom, a press is taken
    // and ignored.
    if (!AllowRefresh || mZoom <= 0)
        return true;
    if (ShowZoomSlider && !ZoomSliderBuffer.isNull() && pressZoomSlider(x, y))
        return false;

    Selected = false;
    const Qt::KeyboardModifiers modifiers = CanvasGlobals::KeyboardModifiers();
    const bool control = Keys::controlHeld(modifiers);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);

    // A press on a part that is already selected drags the whole object selection.
    if (!control) {
        for (int i = int(DisplayObjects.size()) - 1; i >= 0; --i) {
            const std::shared_ptr<DisplayObject> object = DisplayObjects[size_t(i)];
            if (object && object->InObject(px, py, -1) && object->ClickedSelected(px, py)) {
                ObjectSelectedFlag = true;
                return true;
            }
        }
    }

    SelectedObjects.clear();
    ObjectSelectedFlag = false;
    bool picked = false;
    for (int i = int(DisplayObjects.size()) - 1; i >= 0; --i) {
        if (size_t(i) >= DisplayObjects.size())
            continue;
        const std::shared_ptr<DisplayObject> object = DisplayObjects[size_t(i)];
        if (!object)
            continue;
        if (!picked && object->InObject(px, py, 0)) {
            const std::shared_ptr<DisplayObject> pressed = object->MouseDown(px, py);
            if (pressed && pressed->Selectable) {
                SelectedObjects.push_back(pressed);
                if (ObjectSelected)
                    ObjectSelected(pressed);
                picked = true;
            }
            continue;
        }
        if (shift || control) {
            const auto kept = object->AddSelectedObjects();
            SelectedObjects.insert(SelectedObjects.end(), kept.begin(), kept.end());
        } else {
            object->ClearSelected();
        }
    }
    ObjectSelectedFlag = !SelectedObjects.empty();
    if (picked) {
        QueueRefresh();
        return true;
    }

    if (mEnabledrag) {
        setCanvasCursor(QCursor(Qt::ClosedHandCursor));
    } else if (SelectionEdit) {
        Selected = true;
    } else if (mSelection) {
        setSelectionChange(true);
        // The press alone is the one picture pixel under the pointer; once the pointer moves,
        // the rectangle takes every picture pixel the control pixels it sweeps show.
        const int64_t vx = int64_t(x) + mScrolldeltax;
        const int64_t vy = int64_t(y) + mScrolldeltay;
        const CanvasMath::Shown shownX = CanvasMath::shownPixels(vx, mZoom);
        const CanvasMath::Shown shownY = CanvasMath::shownPixels(vy, mZoom);
        mAnchor = {vx,
                   vy,
                   mZoom,
                   std::min(shownX.first, DisplayWidth - 1),
                   std::min(shownX.last, DisplayWidth - 1),
                   std::min(shownY.first, DisplayHeight - 1),
                   std::min(shownY.last, DisplayHeight - 1)};
        PictureSelection& s = *mSelection;
        s.X1 = s.X2 = mAnchor.firstX;
        s.Y1 = s.Y2 = mAnchor.firstY;
        if (SelChanged)
            SelChanged(s.X1, s.Y1, s.X2, s.Y2, true);
    }
    return true;
}

void PanView::Event_MouseUp(int x, int y)
{
    GuideLineX = -1;
    GuideLineY = -1;
    if (checkDoubleClick(x, y))
        return;
    if (ObjectSelectedFlag) {
        for (size_t i = 0; i < SelectedObjects.size(); ++i)
            if (SelectedObjects[i])
                SelectedObjects[i]->MouseUp();
        if (SelectedObjects.size() == 1 && SelectedObjects.front())
            dropObject(SelectedObjects.front());
        QueueRefresh();
    } else if (mEnableselection && mSelection) {
        PictureSelection& s = *mSelection;
        s.Normalize();
        if (Selected)
            SaveSelection();
    }
    if (MouseUp)
        MouseUp(x, y);
    if (SelChanged && mSelection)
        SelChanged(mSelection->X1, mSelection->Y1, mSelection->X2, mSelection->Y2, false);
    QueueRefresh();
}

// The dropped object ends in exactly one list. It stays with its parent while the parent
// still holds it wholly; otherwise the topmost top-level object that holds it wholly adopts
// it (or the deepest of that object's children that does), and when none does it is a
// top-level object, the topmost when it has just left its parent.
void PanView::dropObject(const std::shared_ptr<DisplayObject>& dropped)
{
    const DisplayObject& d = *dropped;
    std::shared_ptr<DisplayObject> adopter;
    for (int i = int(DisplayObjects.size()) - 1; i >= 0; --i) {
        const std::shared_ptr<DisplayObject> target = DisplayObjects[size_t(i)];
        if (!target || target == dropped)
            continue;
        target->test = false;
        if (!adopter && target->InObject(d.X, d.Y, d.Width, d.Height))
            adopter = target;
    }

    const std::shared_ptr<DisplayObject> parent = dropped->Parent();
    if (parent && parent->InObject(d.X, d.Y, d.Width, d.Height))
        return;
    if (parent) {
        eraseFrom(parent->Child, dropped);
        dropped->setParent(nullptr);
    }
    if (adopter) {
        eraseFrom(DisplayObjects, dropped);
        adopter->AddChild(dropped);
        // Nothing that holds it took it (a child of its own lies in the way): keep it shown.
        if (!dropped->Parent())
            DisplayObjects.push_back(dropped);
        return;
    }
    if (std::find(DisplayObjects.begin(), DisplayObjects.end(), dropped) == DisplayObjects.end())
        DisplayObjects.push_back(dropped);
}

bool PanView::Event_MouseWheel(int x, int y, int deltaX, int deltaY)
{
    if (MouseWheel && MouseWheel(x, y, deltaX, deltaY))
        return true;
    if (deltaY == 0)
        return false;
    const bool zoomIn = CanvasGlobals::Invert_MouseWheel ? deltaY < 0 : deltaY > 0;
    ChangeZoom(zoomIn ? 1 : -1, x, y, false);
    return false;
}

void PanView::mousePressEvent(QMouseEvent* event)
{
    const EventModifiersScope held(event->modifiers());
    mButtonDown = true;
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::MiddleButton) {
        // A middle-button drag pans the view, whatever the left button would do.
        setFocus();
        X_Down = p.x();
        Y_Down = p.y();
        setCanvasCursor(QCursor(Qt::ClosedHandCursor));
        event->accept();
        return;
    }
    mPressTaken = Event_MouseDown(p.x(), p.y(), event->button() == Qt::RightButton);
    event->accept();
}

void PanView::mouseMoveEvent(QMouseEvent* event)
{
    const EventModifiersScope held(event->modifiers());
    mButtonDown = event->buttons() != Qt::NoButton;
    const QPoint p = event->position().toPoint();
    if (event->buttons() == Qt::MiddleButton) {
        dragHand(p.x(), p.y());
        event->accept();
        return;
    }
    Event_MouseMove(p.x(), p.y());
    if (mButtonDown && mPressTaken)
        Event_MouseDrag(p.x(), p.y());
    event->accept();
}

void PanView::mouseReleaseEvent(QMouseEvent* event)
{
    const EventModifiersScope held(event->modifiers());
    mButtonDown = event->buttons() != Qt::NoButton;
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::MiddleButton && !mPressTaken) {
        setCanvasCursor(CanvasGlobals::StandardCursor);
        Event_MouseMove(p.x(), p.y());
        event->accept();
        return;
    }
    if (mPressTaken) {
        mPressTaken = false;
        Event_MouseUp(p.x(), p.y());
    }
    event->accept();
}

// Qt counts a notch as 120 and a turn away from the user as positive; the canvas's delta
// counts notches and calls that turn negative. Smooth wheels deliver a notch in parts, which
// are gathered until a whole notch is turned; an event then zooms one step, however many
// notches it carries.
void PanView::wheelEvent(QWheelEvent* event)
{
    const EventModifiersScope held(event->modifiers());
    const QPoint p = event->position().toPoint();
    mWheelRestX += event->angleDelta().x();
    mWheelRestY += event->angleDelta().y();
    const int notchesX = mWheelRestX / kNotch;
    const int notchesY = mWheelRestY / kNotch;
    mWheelRestX -= notchesX * kNotch;
    mWheelRestY -= notchesY * kNotch;
    if (notchesX != 0 || notchesY != 0)
        Event_MouseWheel(p.x(), p.y(), -notchesX, -notchesY);
    event->accept();
}
