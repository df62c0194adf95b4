// The selection history, placing a rectangle of a given size, the selection's hit test and
// double-clicks.
#include "canvas/PanView.h"

#include "canvas/DisplayObject.h"
#include "platform/Ticks.h"
#include "skin/PictureSelection.h"

#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kLastSlot = 10;

} // namespace

void PanView::clearHistory()
{
    for (auto& slot : Selections)
        slot = std::make_shared<PictureSelection>();
    mRecorded.fill(false);
    CurrentSelection = 0;
}

void PanView::SaveSelection()
{
    if (!mSelection)
        return;
    if (CurrentSelection == kLastSlot) {
        // A full history drops its oldest rectangle.
        for (int i = 1; i <= kLastSlot; ++i) {
            Selections[size_t(i - 1)]->Copy(*Selections[size_t(i)]);
            mRecorded[size_t(i - 1)] = mRecorded[size_t(i)];
        }
    } else {
        CurrentSelection = std::min(CurrentSelection + 1, kLastSlot);
    }
    Selections[size_t(CurrentSelection)]->Copy(*mSelection);
    mRecorded[size_t(CurrentSelection)] = true;
    // Recording discards the forward part of the history.
    for (int i = CurrentSelection + 1; i <= kLastSlot; ++i) {
        Selections[size_t(i)] = std::make_shared<PictureSelection>();
        mRecorded[size_t(i)] = false;
    }
}

void PanView::GetSelection(int direction)
{
    // Only recorded slots are stepped onto: an empty slot's 1 x 1 rectangle at the origin
    // would reach the host as an element position. At either end the current slot stays.
    if (direction < 0) {
        if (Selected && CurrentSelection > 0 && mRecorded[size_t(CurrentSelection - 1)])
            --CurrentSelection;
    } else if (direction > 0) {
        if (CurrentSelection < kLastSlot && mRecorded[size_t(CurrentSelection + 1)])
            ++CurrentSelection;
    }
    if (!mRecorded[size_t(CurrentSelection)] || !mSelection)
        return;
    mSelection->Copy(*Selections[size_t(CurrentSelection)]);
    Selected = true;
    setSelectionChange(true);
    CenterOnSelection();
    QueueRefresh();
}

void PanView::PasteSelection(int w, int h)
{
    if (!mSelection || mZoom <= 0)
        return;
    // The visible part of the picture, in picture pixels.
    const double visibleWidth = std::min(double(width()) * 100 / mZoom, double(mPicWidth));
    const double visibleHeight = std::min(double(height()) * 100 / mZoom, double(mPicHeight));
    mSelection->X1 = int((visibleWidth - w) / 2 + double(mScrolldeltax) * 100 / mZoom);
    mSelection->Y1 = int((visibleHeight - h) / 2 + double(mScrolldeltay) * 100 / mZoom);
    mSelection->setWidth(w);
    mSelection->setHeight(h);
    Selected = true;
    setSelectionChange(true);
    SaveSelection();
    QueueRefresh();
}

bool PanView::InSelection(int x, int y) const
{
    if (!mSelection)
        return false;
    const PictureSelection& s = *mSelection;
    return s.X1 <= x && x <= s.X1 + s.Width() && s.Y1 <= y && y <= s.Y1 + s.Height();
}

bool PanView::checkDoubleClick(int x, int y)
{
    const int now = int(Ticks::ticks());
    const int interval = Ticks::doubleClickTicks();
    bool isDouble = false;
    if (now - lastClickTicks <= interval && std::abs(x - lastMouseUpX) <= 4 &&
        std::abs(y - lastMouseUpY) <= 4) {
        handleDoubleClick(x, y);
        isDouble = true;
    }
    // Recorded after the handling, so a third quick release is a double-click again.
    lastClickTicks = now;
    lastMouseUpX = x;
    lastMouseUpY = y;
    return isDouble;
}

void PanView::handleDoubleClick(int x, int y)
{
    const int px = pictureX(x);
    const int py = pictureY(y);
    if (InSelection(px, py) && DblClick && DblClick(x, y, px, py))
        return;

    // Only top-level objects are asked; children answer through their parent.
    const size_t count = DisplayObjects.size();
    for (size_t i = 0; i < count && i < DisplayObjects.size(); ++i) {
        const std::shared_ptr<DisplayObject> object = DisplayObjects[i];
        if (object && object->InObject(px, py, 0)) {
            if (ObjectDoubleClick)
                ObjectDoubleClick(object);
            return;
        }
    }

    if (DblClick && DblClick(x, y, px, py))
        return;

    if (mZoom <= 100)
        return;
    const int oldZoom = mZoom;
    setZoom(100);
    AllowRefresh = false;
    if (hasScrollBars()) {
        // The double-clicked picture point keeps its place in the control.
        horizontalSB->setValue(int(double(x + horizontalSB->value()) * 100 / oldZoom - x));
        verticalSB->setValue(int(double(y + verticalSB->value()) * 100 / oldZoom - y));
    } else if (ChangeScroll) {
        ChangeScroll(0, 0, false);
    }
    resizeScrollBars();
    AllowRefresh = true;
    setSelectionChange(true);
    QueueRefresh();
}
