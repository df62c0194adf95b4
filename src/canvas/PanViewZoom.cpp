// Zoom steps, scrolling through the host's scroll bars, and the scroll bars' ranges.
#include "canvas/PanView.h"

#include "canvas/CanvasMath.h"
#include "skin/PictureSelection.h"

#include <QScrollBar>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const char* const kNormalSteps = "0.5 0.75 1 2 4 8";
const char* const kWideSteps = "0.1 0.25 0.50 1 2 4 6 8 16 32";

// The index of the zoom as a step factor; -1 when the list lacks it.
int stepIndex(const std::vector<float>& steps, int zoom)
{
    const float factor = float(zoom / 100.0);
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i] == factor)
            return int(i);
    return -1;
}

int percentOf(float factor)
{
    return int(double(factor) * 100);
}

} // namespace

void PanView::LoadZoom(bool wide)
{
    ZoomValues.clear();
    const QStringList fields = QString::fromLatin1(wide ? kWideSteps : kNormalSteps).split(QLatin1Char(' '));
    for (const QString& field : fields)
        ZoomValues.push_back(float(field.toDouble()));
    std::sort(ZoomValues.begin(), ZoomValues.end());
    if (!ZoomValues.empty() && ZoomValues.front() == 0)
        ZoomValues.erase(ZoomValues.begin());
    ZoomSliderBuffer = QImage();
}

void PanView::ChangeZoom(int step, int x, int y, bool centre)
{
    if (step == 0)
        return;
    const bool bars = hasScrollBars();
    const int oldH = bars ? horizontalSB->value() : 0;
    const int oldV = bars ? verticalSB->value() : 0;
    const int oldZoom = mZoom;

    // An empty list, or a step out from a zoom the list lacks, falls back to 100 %.
    int newZoom = 100;
    if (!ZoomValues.empty()) {
        const float largest = ZoomValues.back();
        while (!ZoomValues.empty() && ZoomValues.front() == 0)
            ZoomValues.erase(ZoomValues.begin());
        if (!ZoomValues.empty()) {
            const float smallest = ZoomValues.front();
            const int i = stepIndex(ZoomValues, mZoom);
            if (step >= 1 && mZoom < double(largest) * 100) {
                if (i >= 0) {
                    if (size_t(i) + 1 < ZoomValues.size())
                        newZoom = percentOf(ZoomValues[size_t(i) + 1]);
                } else {
                    // Not a listed zoom: go to the first listed step above it.
                    newZoom = percentOf(largest);
                    for (float value : ZoomValues)
                        if (double(value) * 100 > mZoom) {
                            newZoom = percentOf(value);
                            break;
                        }
                }
            } else if (step < 0 && double(smallest) * 100 < mZoom) {
                if (i >= 1)
                    newZoom = percentOf(ZoomValues[size_t(i) - 1]);
            } else {
                return;
            }
        }
    }

    // A listed factor below 1 % truncates to zoom 0, which shows nothing and would leave
    // the next step dividing 0 by 0: it is no step.
    if (newZoom <= 0)
        return;

    setZoom(newZoom);
    resizeScrollBars();

    const double W = width();
    const double H = height();
    const double from = oldZoom > 0 ? oldZoom : newZoom;
    if (bars) {
        horizontalSB->setValue(CanvasMath::toDrawn((x + oldH) / from * newZoom - W / 2));
        verticalSB->setValue(CanvasMath::toDrawn((y + oldV) / from * newZoom - H / 2));
    } else if (ChangeScroll) {
        ChangeScroll(CanvasMath::toDrawn((x + mScrolldeltax) / from * newZoom - W / 2),
                     CanvasMath::toDrawn((y + mScrolldeltay) / from * newZoom - H / 2), false);
    }
    if (centre)
        CenterOnSelection();
    QueueRefresh();
}

void PanView::ChangeZoom(int step, bool centre)
{
    ChangeZoom(step, std::min(PicWidth(), width()) / 2, std::min(PicHeight(), height()) / 2, centre);
}

void PanView::CenterOnSelection()
{
    if (!Selected || !mSelection)
        return;
    const PictureSelection& s = *mSelection;
    const int h = CanvasMath::toDrawn(CanvasMath::toControl(s.X1, mZoom) -
                                      (width() - CanvasMath::toControl(s.Width(), mZoom)) / 2);
    const int v = CanvasMath::toDrawn(CanvasMath::toControl(s.Y1, mZoom) -
                                      (height() - CanvasMath::toControl(s.Height(), mZoom)) / 2);
    if (hasScrollBars()) {
        horizontalSB->setValue(h);
        verticalSB->setValue(v);
    } else if (ChangeScroll) {
        ChangeScroll(h, v, false);
    }
    QueueRefresh();
}

void PanView::SetScrollbars(QScrollBar* horizontal, QScrollBar* vertical, bool autoHide)
{
    horizontalSB = horizontal;
    verticalSB = vertical;
    setAutoHideScrollbars(autoHide);
    resizeScrollBars();
}

void PanView::resizeScrollBars()
{
    if (AlreadyRunningResize)
        return;
    AlreadyRunningResize = true;
    const bool allowRefresh = AllowRefresh;
    try {
        if (!hasScrollBars()) {
            if (ChangeScroll)
                ChangeScroll(getRightBound() - width(), getBottomBound() - height(), true);
            AlreadyRunningResize = false;
            return;
        }
        if (mAutoHideScrollbars) {
            // No picture drawing or press while the control and its bars change size.
            AllowRefresh = false;
            // Each bar's need depends on the other, which narrows the view while it shows. Judged
            // against the canvas's size as it was, a bar could stay that the picture no longer
            // needs, or go while the picture is still larger than the view. So both are judged
            // against the places the canvas has with and without the other bar.
            const int pictureWidth = CanvasMath::toDrawn(CanvasMath::toControl(DisplayWidth, mZoom));
            const int pictureHeight = CanvasMath::toDrawn(CanvasMath::toControl(DisplayHeight, mZoom));
            bool showH = pictureWidth > verticalSB->x() + verticalSB->width() - x();
            bool showV = pictureHeight > horizontalSB->y() + horizontalSB->height() - y();
            if (showH && !showV)
                showV = pictureHeight > horizontalSB->y() - y();
            if (showV && !showH)
                showH = pictureWidth > verticalSB->x() - x();
            if (horizontalSB->isHidden() == showH)
                horizontalSB->setVisible(showH);
            if (verticalSB->isHidden() == showV)
                verticalSB->setVisible(showV);
            const int newHeight =
                showH ? horizontalSB->y() - y() : horizontalSB->y() + horizontalSB->height() - y();
            if (height() != newHeight)
                resize(width(), newHeight);
            if (verticalSB->height() != newHeight)
                verticalSB->resize(verticalSB->width(), newHeight);
            const int newWidth = showV ? verticalSB->x() - x() : verticalSB->x() + verticalSB->width() - x();
            if (width() != newWidth)
                resize(newWidth, height());
            if (horizontalSB->width() != newWidth)
                horizontalSB->resize(newWidth, horizontalSB->height());
            AllowRefresh = allowRefresh;
        }
        // The ranges are those of the canvas's size now, which hiding or showing a bar changed.
        const int lineStep = int(Unit());
        horizontalSB->setMaximum(std::max(0, getRightBound() - width()));
        horizontalSB->setPageStep(width());
        horizontalSB->setSingleStep(lineStep);
        verticalSB->setMaximum(std::max(0, getBottomBound() - height()));
        verticalSB->setPageStep(height());
        verticalSB->setSingleStep(lineStep);
    } catch (...) {
        // Resizing never fails towards its caller.
        AllowRefresh = allowRefresh;
    }
    AlreadyRunningResize = false;
}

void PanView::AutoScroll(int x, int y)
{
    const int W = width();
    const int H = height();
    if (horizontalSB) {
        if (x <= 9 && mScrolldeltax > 0)
            horizontalSB->setValue(horizontalSB->value() + x - 11);
        else if (x > W - 10 && mScrolldeltax + W < PicWidth())
            horizontalSB->setValue(horizontalSB->value() + std::abs(W - x) + 11);
    }
    if (verticalSB) {
        if (y <= 9 && mScrolldeltay > 0)
            verticalSB->setValue(verticalSB->value() + y - 11);
        else if (y > H - 10 && mScrolldeltay + H < PicHeight())
            verticalSB->setValue(verticalSB->value() + std::abs(H - y) + 11);
    }
}
