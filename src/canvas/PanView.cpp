/*
 * Keeps the canvas's basic state: its opening defaults, picture, zoom, scroll offsets and modes,
 * and the conversion from control to picture pixels. A new picture enters through setBackGround,
 * which renews the sizes before it resets zoom, scroll bars and history. Setters that need a
 * repaint either force it through Redisplay or leave it to the timer through QueueRefresh, and
 * paintEvent hands the painting to Redraw.
 */
#include "canvas/PanView.h"

#include "canvas/CanvasMath.h"
#include "canvas/DisplayObject.h"
#include "canvas/RedrawTimer.h"
#include "skin/PictureSelection.h"

#include <QImageWriter>
#include <QPaintEvent>
#include <QPainter>
#include <QSaveFile>
#include <QScrollBar>

namespace {

// Whether any pixel of the picture is not fully opaque: the picture then has a mask and the
// background shows through it.
bool pictureHasMask(const QImage& image)
{
    if (image.isNull() || !image.hasAlphaChannel())
        return false;
    // The scan below reads 32-bit QRgb values, so other formats are converted first. The converted
    // image has one of the accepted formats, which ends the recursion after one step.
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_ARGB32_Premultiplied) {
        const QImage converted = image.convertToFormat(QImage::Format_ARGB32);
        return pictureHasMask(converted);
    }
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
}

} // namespace

PanView::PanView(QWidget* parent) : QWidget(parent)
{
    mSelection = std::make_shared<PictureSelection>();
    clearHistory();
    // The member has the same name as its class and hides it here, hence the leading :: to reach
    // the type.
    RedrawTimer = new ::RedrawTimer(this);
    RedrawTimer->setParent(this);
    // Hover sets the cursor and the zone of the selection under the pointer.
    setMouseTracking(true);
}

PanView::~PanView() = default;

void PanView::Event_Open()
{
    if (mOpened)
        return;
    // Set before the Open handler runs, so a handler that shows the widget and re-enters through
    // showEvent does not open it twice. The defaults below overwrite what the host set earlier;
    // changes made in the handler itself last.
    mOpened = true;
    setEraseBackground(false);
    EnableGuideLines = true;
    GuideLineX = -1;
    GuideLineY = -1;
    mPicWidth = 1;
    mPicHeight = 1;
    gridWidth = 40;
    gridHeight = 40;
    mSelection = std::make_shared<PictureSelection>();
    clearHistory();
    mZoom = 100;
    LoadZoom(false);
    SelectionColor = QColor(0xDD, 0xDD, 0xDD);
    ShowZoomSlider = true;
    mHelpTag = toolTip();
    if (Open)
        Open();
}

void PanView::showEvent(QShowEvent* event)
{
    Event_Open();
    QWidget::showEvent(event);
}

void PanView::setEraseBackground(bool erase)
{
    // With this attribute Qt does not clear the widget before a paint, so the painting has to
    // cover every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent, !erase);
    setAutoFillBackground(erase);
}

void PanView::setZoom(int value)
{
    mZoom = value;
    refreshBackground = true;
    // Called for its side effect: it raises SelChanged although the rectangle, held in picture
    // pixels, is the same. ZoomChanged follows, and no repaint is requested here.
    setSelectionChange(true);
    if (ZoomChanged)
        ZoomChanged(value);
}

void PanView::setBackGround(const Picture& picture)
{
    mBackGround = picture;
    ++mBackGroundSerial;
    if (!picture.isNull()) {
        mPicHeight = picture.height();
        mPicWidth = picture.width();
        DisplayWidth = picture.width();
        DisplayHeight = picture.height();
        HasMask = pictureHasMask(picture.image());
    } else {
        // DisplayWidth and DisplayHeight keep their last values when the picture is null.
        mPicHeight = 0;
        mPicWidth = 0;
        AllowRefresh = false;
        Redisplay();
    }
    setZoom(100);
    resizeScrollBars();
    clearHistory();
}

void PanView::setSelection(const std::shared_ptr<PictureSelection>& selection)
{
    // The object is shared, not copied, so later drags change the caller's rectangle as well. Null
    // is accepted and raises no event.
    mSelection = selection;
    if (SelChanged && selection)
        SelChanged(selection->X1, selection->Y1, selection->X2, selection->Y2, false);
}

void PanView::setScrollDeltaX(int value)
{
    // Offsets stay whole multiples of Unit so zoomed pixel blocks keep their place.
    const int snapped =
        mZoom > 0 ? CanvasMath::toControlInt(CanvasMath::toPicture(value, mZoom), mZoom) : value;
    // Compares the snapped value: at 400 % a request for 10 becomes picture pixel 2 and so offset
    // 8, and if the offset is already 8 nothing is repainted.
    if (snapped == mScrolldeltax)
        return;
    mScrolldeltax = snapped;
    Redisplay();
}

void PanView::setScrollDeltaY(int value)
{
    const int snapped =
        mZoom > 0 ? CanvasMath::toControlInt(CanvasMath::toPicture(value, mZoom), mZoom) : value;
    if (snapped == mScrolldeltay)
        return;
    mScrolldeltay = snapped;
    Redisplay();
}

int PanView::PicHeight() const
{
    return CanvasMath::toControlInt(mPicHeight, mZoom);
}

int PanView::PicWidth() const
{
    return CanvasMath::toControlInt(mPicWidth, mZoom);
}

// Dragging and selecting exclude each other, though both may be off. The cross call passes false,
// which does not call back, so the pair cannot recurse endlessly.
void PanView::setEnableDrag(bool value)
{
    mEnabledrag = value;
    if (value)
        setEnableSelection(false);
}

void PanView::setEnableSelection(bool value)
{
    mEnableselection = value;
    if (value)
        setEnableDrag(false);
}

void PanView::setSelectionChange(bool value)
{
    mSelectionchange = value;
    // Every call with true raises the event, even if the flag was already set; callers use this to
    // announce each change of the rectangle.
    if (value && SelChanged && mSelection)
        SelChanged(mSelection->X1, mSelection->Y1, mSelection->X2, mSelection->Y2, false);
}

void PanView::setBackgroundTileSize(int value)
{
    mBackgroundTileSize = value;
    BackgroundBuffer = QImage();
}

void PanView::setAutoHideScrollbars(bool value)
{
    if (!value && mAutoHideScrollbars && hasScrollBars()) {
        AlreadyRunningResize = true;
        horizontalSB->setVisible(true);
        verticalSB->setVisible(true);
        // The bars' positions are used as the canvas's far edges, which requires them to share its
        // parent: a canvas at x 10 with the vertical bar at 410 becomes 400 wide. The canvas is
        // resized first because the bars then take their lengths from it.
        resize(verticalSB->x() - x(), horizontalSB->y() - y());
        horizontalSB->resize(width(), horizontalSB->height());
        verticalSB->resize(verticalSB->width(), height());
        AlreadyRunningResize = false;
    }
    mAutoHideScrollbars = value;
    resizeScrollBars();
}

void PanView::setShowGrid(bool value)
{
    mShowGrid = value;
    QueueRefresh();
}

int PanView::getBottomBound() const
{
    // Never less than the widget's own height: 300 picture pixels in a 500 pixel high widget give
    // 600 at 200 % but 500 at 100 %.
    return std::max(CanvasMath::toDrawn(CanvasMath::toControl(DisplayHeight, mZoom)), height());
}

int PanView::getRightBound() const
{
    return std::max(CanvasMath::toDrawn(CanvasMath::toControl(DisplayWidth, mZoom)), width());
}

void PanView::QueueRefresh()
{
    if (RedrawTimer)
        RedrawTimer->arm();
}

bool PanView::RefreshQueued() const
{
    return RedrawTimer && RedrawTimer->isActive();
}

bool PanView::Save(const QString& file, const char* format)
{
    if (file.isEmpty() || mBackGround.isNull())
        return false;
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&out, format);
    if (!writer.write(mBackGround.image())) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

void PanView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    mPainting = true;
    Redraw(&painter);
    mPainting = false;
}

void PanView::Redisplay()
{
    // A repaint asked for while painting (a scroll bar moved by the repaint's own resizing)
    // cannot run inside the paint; it follows it instead.
    if (mPainting)
        update();
    else
        repaint();
}

int PanView::pictureX(int x) const
{
    // The offset is in control pixels and is added before the division: x 10 with offset 8 at 400
    // % gives picture pixel 4. The result is not limited to the picture.
    return CanvasMath::toPicture(int64_t(x) + mScrolldeltax, mZoom);
}

int PanView::pictureY(int y) const
{
    return CanvasMath::toPicture(int64_t(y) + mScrolldeltay, mZoom);
}

int PanView::zoomIndex() const
{
    // Narrowed to float to match the table: 110 gives the double 1.1, which would not equal a
    // stored 1.1f.
    const float factor = float(mZoom / 100.0);
    for (size_t i = 0; i < ZoomValues.size(); ++i)
        if (ZoomValues[i] == factor)
            return int(i);
    return -1;
}

void PanView::setCanvasCursor(const std::optional<QCursor>& cursor)
{
    if (mCursor == cursor)
        return;
    mCursor = cursor;
    if (cursor)
        setCursor(*cursor);
    else
        unsetCursor();
}

bool PanView::hasScrollBars() const
{
    return horizontalSB && verticalSB;
}
