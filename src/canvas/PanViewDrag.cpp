// Mouse dragging: moving the selected display objects, scrolling with the hand, moving or
// resizing the selection rectangle, and stretching a new one.
#include "canvas/PanView.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasMath.h"
#include "canvas/DisplayObject.h"
#include "skin/PictureSelection.h"

#include <QScrollBar>

#include <algorithm>

void PanView::Event_MouseDrag(int x, int y)
{
    if (!AllowRefresh || mZoom <= 0)
        return;
    // The platform repeats the notification while the button is held; only movement counts.
    if (x == X_Down && y == Y_Down)
        return;
    if (MouseDrag)
        MouseDrag(x, y, pictureX(x), pictureY(y));
    if (ObjectSelectedFlag) {
        dragObjects(x, y);
    } else if (mEnabledrag) {
        dragHand(x, y);
    } else if (mEnableselection) {
        if (SelectionEdit)
            editSelection(x, y);
        else
            stretchSelection(x, y);
        if (mSelectionchange && SelChanged && mSelection)
            SelChanged(mSelection->X1, mSelection->Y1, mSelection->X2, mSelection->Y2, false);
    }
}

void PanView::dragObjects(int x, int y)
{
    // Each position is floored on its own, so the steps of a gesture add up without drift.
    int dx = CanvasMath::toPicture(x, mZoom) - CanvasMath::toPicture(X_Down, mZoom);
    int dy = CanvasMath::toPicture(y, mZoom) - CanvasMath::toPicture(Y_Down, mZoom);
    X_Down = x;
    Y_Down = y;
    dx += X_MovDelta;
    dy += Y_movDelta;
    const int n = int(DisplayObjects.size()) - 1;
    if (EnableGuideLines && SelectedObjects.size() == 1 && SelectedObjects.front())
        FindGuideLine(SelectedObjects.front(), dx, dy);
    for (size_t i = 0; i < SelectedObjects.size(); ++i) {
        const std::shared_ptr<DisplayObject> object = SelectedObjects[i];
        if (!object)
            continue;
        object->MouseDrag(dx, dy, false);
        if (ObjectMoved)
            ObjectMoved(object);
    }

    if (SelectedObjects.size() == 1 && SelectedObjects.front()) {
        const std::shared_ptr<DisplayObject> dragged = SelectedObjects.front();
        const DisplayObject& d = *dragged;
        const std::shared_ptr<DisplayObject> parent = dragged->Parent();
        if (parent && !parent->InObject(d.X, d.Y, d.Width, d.Height)) {
            // Dragged out of its parent: at once the topmost top-level object.
            auto& siblings = parent->Child;
            const auto found = std::find(siblings.begin(), siblings.end(), dragged);
            if (found != siblings.end())
                siblings.erase(found);
            dragged->setParent(nullptr);
            DisplayObjects.push_back(dragged);
        }
        // Top-level objects that wholly hold the dragged one are marked as drop targets.
        for (int i = std::min(n, int(DisplayObjects.size()) - 1); i >= 0; --i) {
            const std::shared_ptr<DisplayObject> other = DisplayObjects[size_t(i)];
            if (other && other != dragged)
                other->test = other->InObject(d.X, d.Y, d.Width, d.Height);
        }
    }
    QueueRefresh();
}

void PanView::dragHand(int x, int y)
{
    const int dx = x - X_Down;
    const int dy = y - Y_Down;
    X_Down = x;
    Y_Down = y;
    if (!hasScrollBars())
        return;
    // The picture follows the pointer; the bars' value changes scroll and repaint.
    if (dx != 0)
        horizontalSB->setValue(
            std::clamp(horizontalSB->value() - dx, 0, std::max(0, horizontalSB->maximum())));
    if (dy != 0)
        verticalSB->setValue(std::clamp(verticalSB->value() - dy, 0, std::max(0, verticalSB->maximum())));
}

void PanView::editSelection(int x, int y)
{
    if (!mSelection)
        return;
    PictureSelection& s = *mSelection;
    const int sx0 = mScrolldeltax;
    const int sy0 = mScrolldeltay;
    int dx = CanvasMath::toPicture(x, mZoom) - CanvasMath::toPicture(X_Down, mZoom);
    int dy = CanvasMath::toPicture(y, mZoom) - CanvasMath::toPicture(Y_Down, mZoom);
    X_Down = x;
    Y_Down = y;
    AutoScroll(x, y);
    // The view may have scrolled: the dragged edge keeps up with the picture under the pointer.
    const double unit = mZoom / 100.0;
    dx = int(dx - sx0 / unit + mScrolldeltax / unit);
    dy = int(dy - sy0 / unit + mScrolldeltay / unit);

    if (dx != 0 || dy != 0) {
        const int code = EditBorder;
        const bool shift = CanvasGlobals::KeyboardModifiers().testFlag(Qt::ShiftModifier);
        if (code == 5) {
            if (dx != 0) {
                s.X1 += dx;
                s.X2 += dx;
                setSelectionChange(true);
            }
            if (dy != 0) {
                s.Y1 += dy;
                s.Y2 += dy;
                setSelectionChange(true);
            }
        } else if (shift && code % 2 == 1) {
            // A square, anchored at (X1, Y1) whichever corner handle is dragged.
            const int px = pictureX(x);
            const int py = pictureY(y);
            if (px - s.X1 < py - s.Y1) {
                if (s.X2 != px) {
                    s.X2 = px;
                    s.setHeight(s.Width());
                    setSelectionChange(true);
                }
            } else if (s.Y2 != py) {
                s.Y2 = py;
                s.setWidth(s.Height());
                setSelectionChange(true);
            }
        } else {
            if (dx != 0) {
                if (code == 1 || code == 4 || code == 7)
                    s.X1 += dx;
                else if (code == 3 || code == 6 || code == 9)
                    s.X2 += dx;
                setSelectionChange(true);
            }
            if (dy != 0) {
                if (code == 1 || code == 2 || code == 3)
                    s.Y1 += dy;
                else if (code == 7 || code == 8 || code == 9)
                    s.Y2 += dy;
                setSelectionChange(true);
            }
        }
    }
    Selected = true;
    if (mSelectionchange)
        QueueRefresh();
}

void PanView::stretchSelection(int x, int y)
{
    if (!mSelection)
        return;
    PictureSelection& s = *mSelection;
    // The rectangle holds every picture pixel shown by the control pixels from the pressed one
    // to the one under the pointer, both included; the moving corner stays on the picture.
    const auto corners = [this](int64_t anchor, int anchorFirst, int anchorLast, int64_t pointer, int limit) {
        const CanvasMath::Shown shown = CanvasMath::shownPixels(pointer, mZoom);
        const int first = std::max(std::min(std::min(shown.first, anchorFirst), limit - 1), 0);
        const int last = std::max(std::min(std::max(shown.last, anchorLast), limit - 1), 0);
        // Ahead of the press (or on it) the pressed side is the rectangle's start, behind it its end.
        const bool ahead = pointer * mAnchor.zoom >= anchor * mZoom;
        return ahead ? std::pair(first, last) : std::pair(last, first);
    };
    const auto [x1, x2] =
        corners(mAnchor.x, mAnchor.firstX, mAnchor.lastX, int64_t(x) + mScrolldeltax, DisplayWidth);
    const auto [y1, y2] =
        corners(mAnchor.y, mAnchor.firstY, mAnchor.lastY, int64_t(y) + mScrolldeltay, DisplayHeight);
    if (s.X1 != x1 || s.X2 != x2) {
        s.X1 = x1;
        s.X2 = x2;
        setSelectionChange(true);
    }
    if (s.Y1 != y1 || s.Y2 != y2) {
        s.Y1 = y1;
        s.Y2 = y2;
        setSelectionChange(true);
    }
    Selected = true;
    AutoScroll(x, y);
    if (mSelectionchange)
        QueueRefresh();
    X_Down = x;
    Y_Down = y;
}
