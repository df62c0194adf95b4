// The canvas's repaint: background pattern, picture, objects, guide lines, selection
// overlay, grid and zoom slider, composed in an off-screen buffer of the control's size.
#include "canvas/PanView.h"

#include "canvas/CanvasMath.h"
#include "platform/Graphics.h"
#include "skin/PictureSelection.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr QImage::Format kBufferFormat = QImage::Format_ARGB32_Premultiplied;

QSize surfaceSize(QPainter* g, const QWidget* fallback)
{
    if (g && g->device())
        return QSize(g->device()->width(), g->device()->height());
    return fallback->size();
}

bool isDirect32(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// A colour seen through a mask grey: black shows it whole, white hides it.
QColor masked(const QColor& color, int grey)
{
    QColor c = color;
    c.setAlpha(255 - std::clamp(grey, 0, 255));
    return c;
}

// The contiguous range of destination positions [first, last) whose source position
// start + floor(pos * 100 / zoom) lies inside 0..sourceSize-1, within 0..extent-1.
void sourceRange(int start, int zoom, int sourceSize, int extent, int& first, int& last)
{
    first = 0;
    last = 0;
    if (extent <= 0 || sourceSize <= 0)
        return;
    // Lowest position whose source is >= 0.
    int lo = 0;
    if (start < 0)
        lo = int((int64_t(-start) * zoom + 99) / 100);
    // First position whose source is >= sourceSize.
    const int64_t beyond = sourceSize - int64_t(start);
    int hi = beyond <= 0 ? 0 : int(std::min<int64_t>(extent, (beyond * zoom + 99) / 100));
    while (hi < extent && start + int64_t(hi) * 100 / zoom < sourceSize)
        ++hi;
    while (hi > 0 && start + int64_t(hi - 1) * 100 / zoom >= sourceSize)
        --hi;
    first = std::clamp(lo, 0, extent);
    last = std::clamp(hi, first, extent);
}

} // namespace

void PanView::Redraw(QPainter* g)
{
    if (!g)
        return;
    if (width() * height() != lastSize) {
        resizeScrollBars();
        lastSize = width() * height();
    }
    const QSize surface = surfaceSize(g, this);

    if (width() <= 0 || height() <= 0) {
        // A collapsed control has nothing to show.
    } else if (!AllowRefresh) {
        if (PicWidth() < surface.width() || PicHeight() < surface.height())
            DrawBackground(g, true);
    } else {
        // One buffer of the control's size serves every zoom, so the area beside a small,
        // zoomed-in picture gets its background and the slider keeps its corner.
        if (buffer.isNull() || buffer.size() != size()) {
            buffer = QImage(size(), kBufferFormat);
            buffer.fill(Qt::white);
        }
        const bool withBackground = PicWidth() < buffer.width() || PicHeight() < buffer.height() || HasMask;
        const bool patternCurrent =
            !withBackground || BackGroundSingleColor ||
            (!refreshBackground && !BackgroundBuffer.isNull() && BackgroundBuffer.size() == size());
        if (composed.isNull() || !patternCurrent || composedFor != composedKey()) {
            if (withBackground) {
                QPainter bg(&buffer);
                DrawBackground(&bg, false);
            }
            drawPicture(buffer);
            composed = buffer;
            composedFor = composedKey();
        }
        // The composition is opaque: the overlays drawn on the target right over it give the
        // pixels they would give drawn into a copy of it, without the copy.
        g->drawImage(0, 0, composed);
        g->save();
        g->setClipRect(QRect(QPoint(0, 0), size()), Qt::IntersectClip);
        DrawObjects(g);
        DrawGuideLine(g);
        DrawSelection(g);
        if (mShowGrid)
            DrawGrid(g);
        if (ShowZoomSlider)
            DrawZoomSlider(g);
        g->restore();
    }
    if (Refreshed)
        Refreshed();
}

PanView::ComposedKey PanView::composedKey() const
{
    ComposedKey key;
    key.zoom = mZoom;
    key.scrollX = mScrolldeltax;
    key.scrollY = mScrolldeltay;
    key.width = width();
    key.height = height();
    key.tileSize = mBackgroundTileSize;
    key.picture = mBackGround.isNull() ? 0 : mBackGround.image().cacheKey();
    key.pattern = BackgroundBuffer.cacheKey();
    key.colour1 = BackgroundColor1.rgba();
    key.colour2 = BackgroundColor2.rgba();
    key.mask = HasMask;
    key.singleColour = BackGroundSingleColor;
    key.withBackground = PicWidth() < width() || PicHeight() < height() || HasMask;
    return key;
}

// Nearest-neighbour scaling of only the source pixels that land in the visible area:
// control pixel (x, y) shows picture pixel (sx + floor(x / Unit), sy + floor(y / Unit)).
void PanView::drawPicture(QImage& target)
{
    if (mBackGround.isNull() || mZoom <= 0)
        return;
    const QImage& picture = mBackGround.image();
    const int sx = int(int64_t(mScrolldeltax) * 100 / mZoom);
    const int sy = int(int64_t(mScrolldeltay) * 100 / mZoom);
    const int extentX = std::min(PicWidth(), target.width());
    const int extentY = std::min(PicHeight(), target.height());
    int x0, x1, y0, y1;
    sourceRange(sx, mZoom, picture.width(), extentX, x0, x1);
    sourceRange(sy, mZoom, picture.height(), extentY, y0, y1);
    if (x0 >= x1 || y0 >= y1)
        return;

    const auto sourceX = [&](int x) { return sx + int(int64_t(x) * 100 / mZoom); };
    const auto sourceY = [&](int y) { return sy + int(int64_t(y) * 100 / mZoom); };

    // Formats other than 32-bit are converted for the visible source rectangle only.
    const QImage* source = &picture;
    QImage converted;
    int ox = 0, oy = 0;
    if (!isDirect32(picture.format())) {
        const QRect region(QPoint(sourceX(x0), sourceY(y0)), QPoint(sourceX(x1 - 1), sourceY(y1 - 1)));
        converted =
            picture.copy(region).convertToFormat(HasMask ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        source = &converted;
        ox = region.x();
        oy = region.y();
    }

    std::vector<int> columns(size_t(x1 - x0));
    for (int x = x0; x < x1; ++x)
        columns[size_t(x - x0)] = sourceX(x) - ox;

    const bool blend = HasMask;
    QImage blended;
    if (blend)
        blended = QImage(x1 - x0, y1 - y0,
                         source->format() == QImage::Format_ARGB32_Premultiplied
                             ? QImage::Format_ARGB32_Premultiplied
                             : QImage::Format_ARGB32);
    const bool identity = mZoom == 100;
    const int count = x1 - x0;
    int lastSourceRow = -1;
    QRgb* lastLine = nullptr;
    for (int y = y0; y < y1; ++y) {
        const int row = sourceY(y) - oy;
        QRgb* out = blend ? reinterpret_cast<QRgb*>(blended.scanLine(y - y0))
                          : reinterpret_cast<QRgb*>(target.scanLine(y)) + x0;
        if (row == lastSourceRow && lastLine) {
            // Zoomed in, consecutive rows repeat one source row.
            std::memcpy(out, lastLine, size_t(count) * sizeof(QRgb));
            continue;
        }
        const QRgb* in = reinterpret_cast<const QRgb*>(source->constScanLine(row));
        if (identity) {
            std::memcpy(out, in + columns[0], size_t(count) * sizeof(QRgb));
        } else {
            for (int i = 0; i < count; ++i)
                out[i] = in[columns[size_t(i)]];
        }
        if (!blend && source->format() == QImage::Format_RGB32)
            for (int i = 0; i < count; ++i)
                out[i] |= 0xFF000000u;
        lastSourceRow = row;
        lastLine = out;
    }
    if (blend) {
        QPainter p(&target);
        p.drawImage(x0, y0, blended);
    }
}

void PanView::DrawBackground(QPainter* g, bool withSlider)
{
    if (!g)
        return;
    if (!HasMask && width() < PicWidth() && height() < PicHeight())
        return;
    const QSize surface = surfaceSize(g, this);
    if (BackGroundSingleColor) {
        g->fillRect(0, 0, surface.width(), surface.height(), BackgroundColor1);
        return;
    }
    if (refreshBackground || BackgroundBuffer.isNull() || BackgroundBuffer.size() != size()) {
        BackgroundBuffer = QImage(surface, kBufferFormat);
        BackgroundBuffer.fill(Qt::white);
        QPainter p(&BackgroundBuffer);
        const int T = mBackgroundTileSize;
        if (T < 1) {
            p.fillRect(BackgroundBuffer.rect(), BackgroundColor1);
        } else {
            // The pattern is anchored to the control's corner, not to the picture.
            for (int x = 0, i = 0; x <= BackgroundBuffer.width() - 1; x += T, ++i)
                for (int y = 0, j = 0; y <= BackgroundBuffer.height() - 1; y += T, ++j)
                    p.fillRect(x, y, T, T, (i + j) % 2 == 0 ? BackgroundColor1 : BackgroundColor2);
        }
        refreshBackground = false;
        if (ShowZoomSlider && withSlider)
            DrawZoomSlider(&p);
    }
    // Without a picture nothing covers any part of the control.
    if (HasMask || mBackGround.isNull()) {
        g->drawImage(0, 0, BackgroundBuffer);
        return;
    }
    if (PicWidth() < surface.width())
        g->drawImage(PicWidth(), 0, BackgroundBuffer, PicWidth(), 0, -1, -1);
    if (PicHeight() < surface.height())
        g->drawImage(0, PicHeight(), BackgroundBuffer, 0, PicHeight(), -1, -1);
}

void PanView::DrawSelection(QPainter* g)
{
    if (!g || !Selected || !mSelection)
        return;
    const PictureSelection& s = *mSelection;
    const double w = CanvasMath::toControl(s.Width(), mZoom);
    const double h = CanvasMath::toControl(s.Height(), mZoom);
    const QColor border = masked(SelectionColor, 0x44);
    const int left = CanvasMath::toDrawn(CanvasMath::toControl(s.RealX(), mZoom) - mScrolldeltax);
    const int top = CanvasMath::toDrawn(CanvasMath::toControl(s.RealY(), mZoom) - mScrolldeltay);

    // A rectangle larger than the control is drawn through a control-sized overlay; the
    // test uses the sizes' magnitudes so a rectangle drawn leftwards or upwards counts too.
    if (width() < std::fabs(w) || height() < std::fabs(h)) {
        SelectionPic = QImage(size(), kBufferFormat);
        if (SelectionPic.isNull())
            return;
        SelectionPic.fill(Qt::transparent);
        QPainter p(&SelectionPic);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        const int aw = CanvasMath::toDrawn(std::fabs(w));
        const int ah = CanvasMath::toDrawn(std::fabs(h));
        Graphics::framePixels(p, left, top, aw, ah, border);
        Graphics::fillPixels(p, left + 1, top + 1, aw - 2, ah - 2, masked(SelectionColor, 0xAA));
        p.end();
        g->drawImage(0, 0, SelectionPic);
    } else {
        if (mSelectionchange || SelectionPic.isNull() || SelectionPic.width() == width()) {
            const int K = int(std::abs(s.Width()) * mZoom / 100.0);
            const int M = int(std::abs(s.Height()) * mZoom / 100.0);
            if (K < 1 || M < 1)
                return; // too small to show at this zoom; stays marked as changed
            QImage overlay(K, M, kBufferFormat);
            if (overlay.isNull())
                return;
            overlay.fill(Qt::transparent);
            QPainter p(&overlay);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            Graphics::fillPixels(p, 1, 1, K - 2, M - 2, masked(SelectionColor, SelectionAlpha));
            Graphics::framePixels(p, 0, 0, K, M, border);
            p.end();
            SelectionPic = overlay;
        }
        g->drawImage(left, top, SelectionPic);
    }
    setSelectionChange(false);
}

void PanView::DrawGrid(QPainter* g)
{
    if (!g || gridHeight == 0 || gridWidth == 0)
        return;
    const int W = width();
    const int H = height();
    // A spacing below one control pixel would never advance the line position: that
    // direction of the grid is left out. Positions are reals until they are known to lie in
    // the control: a spacing beyond the int range (a large grid at a high zoom) draws no line
    // rather than converting out of range.
    const double sy = CanvasMath::toControl(gridHeight, mZoom);
    if (sy >= 1) {
        const int64_t n = sy < 9.0e18 ? int64_t(sy) : INT64_MAX;
        double y = std::trunc(sy - double(mScrolldeltay % n));
        while (y < H) {
            Graphics::linePixels(*g, 0, int(y), W, int(y), GridColor);
            y = std::trunc(y + sy);
        }
    }
    const double sx = CanvasMath::toControl(gridWidth, mZoom);
    if (sx >= 1) {
        const int64_t n = sx < 9.0e18 ? int64_t(sx) : INT64_MAX;
        double x = std::trunc(sx - double(mScrolldeltax % n));
        while (x < W) {
            Graphics::linePixels(*g, int(x), 0, int(x), H, GridColor);
            x = std::trunc(x + sx);
        }
    }
}

void PanView::DrawZoomSlider(QPainter* g)
{
    if (!g)
        return;
    if (ZoomSliderBuffer.isNull() || mZoom != lastZoom) {
        rebuildZoomSlider();
        lastZoom = mZoom;
    }
    g->drawImage(width() - 30, height() - ZoomSliderBuffer.height() - 12, ZoomSliderBuffer);
}

void PanView::rebuildZoomSlider()
{
    const auto fill = &Graphics::fillPixels;
    const auto frame = &Graphics::framePixels;
    const auto line = &Graphics::linePixels;
    const int n = int(ZoomValues.size()) - 1;
    const int Q = 8 * n + 64;
    const QColor box(0xBB, 0xBB, 0xBB);
    const QColor blue(0x66, 0x88, 0xCC);
    const QColor track(0xAA, 0xAA, 0xAA);
    const QColor white(255, 255, 255);

    int i = -1;
    const float factor = float(mZoom / 100.0);
    for (size_t j = 0; j < ZoomValues.size(); ++j)
        if (ZoomValues[j] == factor) {
            i = int(j);
            break;
        }
    const int k = 35 + 8 * (n - i);

    QImage knob(16, 10, kBufferFormat);
    knob.fill(Qt::white);
    {
        QPainter p(&knob);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(track, 1));
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 9), 3, 3);
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 9), 4, 4);
        p.setPen(QPen(QColor(0xEE, 0xEE, 0xEE), 1));
        p.drawRoundedRect(QRectF(2.5, 2.5, 11, 5), 2, 2);
        p.setRenderHint(QPainter::Antialiasing, false);
        line(p, 4, 4, 11, 4, blue);
        line(p, 4, 5, 11, 5, blue);
    }

    Picture slider(18, std::max(Q, 1));
    {
        QPainter p(&slider.image());
        frame(p, 0, 0, 18, 18, box);
        p.setPen(QPen(blue, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(5, 5, 7, 7);
        frame(p, 0, 17, 18, 18, box);
        line(p, 5, 25, 12, 25, blue);
        line(p, 5, 26, 12, 26, blue);
        line(p, 8, 22, 8, 29, blue);
        line(p, 9, 22, 9, 29, blue);
        line(p, 6, 35, 6, 8 * n + 45, track);
        line(p, 11, 35, 11, 8 * n + 45, track);
        for (int y = 40; y <= 8 * n + 40; y += 8)
            line(p, 8, y, 9, y, track);
        frame(p, 0, 8 * n + 46, 18, 18, box);
        fill(p, 1, 8 * n + 47, 16, 16, white);
        line(p, 5, 8 * n + 54, 12, 8 * n + 54, blue);
        line(p, 5, 8 * n + 55, 12, 8 * n + 55, blue);
        p.drawImage(1, k, knob);
    }

    // Beside the track the picture behind shows through, except where the knob lies.
    QImage mask(slider.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.fillRect(0, 35, 6, 8 * n + 11, Qt::white);
        p.fillRect(12, 35, 6, 8 * n + 11, Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(1, k, 16, 10), 3, 3);
    }
    slider.applyMask(mask);
    // Premultiplied once here, so each repaint draws it without a conversion.
    ZoomSliderBuffer = slider.image().convertToFormat(kBufferFormat);
}
