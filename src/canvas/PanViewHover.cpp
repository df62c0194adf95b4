// Hover: the cursor and help tag for the point under the pointer, and the record of which
// zone of the selection rectangle lies there, which the next press and drag act on.
#include "canvas/PanView.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasMath.h"
#include "canvas/DisplayObject.h"
#include "skin/PictureSelection.h"

#include <algorithm>

namespace {

struct Zone
{
    int code;
    Qt::CursorShape shape;
};

} // namespace

void PanView::Event_MouseMove(int x, int y)
{
    const int px = pictureX(x);
    const int py = pictureY(y);
    if (MouseMove)
        MouseMove(x, y, px, py);
    // While a button is held the zone recorded before the press stays in force.
    if (mButtonDown)
        return;

    const int W = width();
    const int H = height();
    if (ShowZoomSlider && !ZoomSliderBuffer.isNull() && W - 30 < x && x < W - 12) {
        const int Q = ZoomSliderBuffer.height();
        SelectionEdit = false;
        if ((H - Q - 12 < y && y < H - Q + 23) || (H - 30 < y && y < H - 12)) {
            setCanvasCursor(QCursor(Qt::PointingHandCursor));
            return;
        }
        if (H - Q - 14 <= y && y < H - 20) {
            setCanvasCursor(QCursor(Qt::OpenHandCursor));
            return;
        }
    }

    if (mEnabledrag) {
        setCanvasCursor(QCursor(Qt::OpenHandCursor));
    } else if (mEnableselection) {
        if (!Selected || !mSelection) {
            SelectionEdit = false;
        } else {
            // The rectangle's edges in control pixels; the zones keep their size at any zoom.
            const PictureSelection& s = *mSelection;
            const double L = CanvasMath::toControl(s.X1, mZoom) - mScrolldeltax;
            const double R = CanvasMath::toControl(double(s.X2) + 1, mZoom) - mScrolldeltax;
            const double T = CanvasMath::toControl(s.Y1, mZoom) - mScrolldeltay;
            const double B = CanvasMath::toControl(double(s.Y2) + 1, mZoom) - mScrolldeltay;
            if (!(L - 5 <= x && x <= R + 5 && T - 5 <= y && y <= B + 5)) {
                setCanvasCursor(CanvasGlobals::StandardCursor);
                SelectionEdit = false;
            } else {
                // The edges and corners grab from 5 pixels outside to a few inside, so the
                // visible frame resizes; a small rectangle keeps its middle for moving.
                const double inX = std::min(6.0, (R - L) / 3.0);
                const double inY = std::min(6.0, (B - T) / 3.0);
                const bool left = L - 5 <= x && x < L + inX;
                const bool right = R - inX < x && x <= R + 5;
                const bool top = T - 5 <= y && y < T + inY;
                const bool bottom = B - inY < y && y <= B + 5;
                Zone zone{8, Qt::SizeVerCursor};
                if (left && top)
                    zone = {1, Qt::SizeFDiagCursor};
                else if (right && bottom)
                    zone = {9, Qt::SizeFDiagCursor};
                else if (left && bottom)
                    zone = {7, Qt::SizeBDiagCursor};
                else if (right && top)
                    zone = {3, Qt::SizeBDiagCursor};
                else if (left)
                    zone = {4, Qt::SizeHorCursor};
                else if (right)
                    zone = {6, Qt::SizeHorCursor};
                else if (top)
                    zone = {2, Qt::SizeVerCursor};
                else if (!bottom)
                    zone = {5, Qt::SizeAllCursor};
                // Every other point of the near box lies on the bottom edge.
                setCanvasCursor(QCursor(zone.shape));
                SelectionEdit = true;
                EditBorder = zone.code;
            }
        }
    }
    if (SelectionEdit)
        return;

    for (int i = int(DisplayObjects.size()) - 1; i >= 0; --i) {
        const std::shared_ptr<DisplayObject> object = DisplayObjects[size_t(i)];
        if (!object || !object->InObject(px, py, 5))
            continue;
        setCanvasCursor(object->MouseMove(px, py));
        const std::shared_ptr<DisplayObject> over = object->ObjectMouseOver(px, py);
        if (over && !over->HelpTag.isEmpty() && over->HelpTag != toolTip())
            setToolTip(over->HelpTag);
        return;
    }
    if (toolTip() != mHelpTag)
        setToolTip(mHelpTag);
    setCanvasCursor(CanvasGlobals::StandardCursor);
}
