#include "platform/Graphics.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>
#include <QStaticText>

#include <algorithm>
#include <cmath>

namespace {

// Characters a text layout takes for a line or page break (or draws as nothing) would break a
// drawn word in two or hide themselves: each is drawn, and measured, as a mark of its own.
QString shownForm(const QString& text)
{
    const auto markOf = [](QChar c) -> char16_t {
        switch (c.unicode()) {
        case 0x000C:
            return u'\u240C'; // form feed
        case 0x0085:
            return u'\u2424'; // next line
        case 0x2028:
            return u'\u21B2'; // line separator
        case 0x2029:
            return u'\u204B'; // paragraph separator
        case 0xFEFF:
            return u'\uFFFD'; // zero-width no-break space (byte-order mark)
        default:
            return 0;
        }
    };
    if (std::none_of(text.cbegin(), text.cend(), [&](QChar c) { return markOf(c) != 0; }))
        return text;
    QString shown = text;
    for (QChar& c : shown)
        if (const char16_t mark = markOf(c))
            c = QChar(mark);
    return shown;
}

// A pen thinner than a pixel still draws one pixel, as the outlines are laid out in whole
// pixels.
double penOf(double width)
{
    return std::max(1.0, width);
}

QColor colorOf(const QColor& color)
{
    return color.isValid() ? color : QColor(Qt::black);
}

// Corners are given as diameters; a corner can be at most as large as the rectangle.
double cornerRadius(double diameter, double side)
{
    return std::clamp(diameter, 0.0, side) / 2;
}

// The outline of a shape drawn inside its area: the shape minus the same shape inset by the
// pen width. Filling that ring, instead of stroking a path, keeps every pixel inside the
// w x h area and gives the same pixels on every platform.
QPainterPath ring(const QRectF& outer, double rx, double ry, double pen, bool oval)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    if (oval)
        path.addEllipse(outer);
    else
        path.addRoundedRect(outer, rx, ry);
    const QRectF inner = outer.adjusted(pen, pen, -pen, -pen);
    if (inner.width() > 0 && inner.height() > 0) {
        if (oval)
            path.addEllipse(inner);
        else
            path.addRoundedRect(inner, std::max(0.0, rx - pen), std::max(0.0, ry - pen));
    }
    return path;
}

// Words already measured and laid out, by font and device resolution. Painting runs on the
// event loop only; the store is emptied when it grows large, so it never holds more than a
// screenful of documents' distinct words.
struct WordEntry
{
    double width = 0;
    QStaticText glyphs;
    bool laidOut = false;
};

// The entry of a text in the store of a font, measured when it is new.
WordEntry& storedWord(const QString& storeKey, const QFontMetricsF& metrics, const QString& text)
{
    static QHash<QString, QHash<QString, WordEntry>> stores;
    static int total = 0;
    QHash<QString, WordEntry>& store = stores[storeKey];
    auto it = store.find(text);
    if (it != store.end())
        return *it;
    if (++total > 200000) {
        stores.clear();
        total = 1;
    }
    WordEntry& entry = stores[storeKey][text];
    entry.width = metrics.horizontalAdvance(text);
    return entry;
}

} // namespace

Graphics::Graphics(QPaintDevice* device) : mPainter(new QPainter(device)), mOwnsPainter(true) {}

Graphics::Graphics(QPainter* painter) : mPainter(painter), mOwnsPainter(false) {}

Graphics::~Graphics()
{
    if (mOwnsPainter)
        delete mPainter;
}

void Graphics::prepare(bool fill)
{
    mPainter->setRenderHint(QPainter::Antialiasing, AntiAlias);
    mPainter->setRenderHint(QPainter::SmoothPixmapTransform, AntiAlias);
    const QColor color = colorOf(ForeColor);
    if (fill) {
        mPainter->setPen(Qt::NoPen);
        mPainter->setBrush(color);
    } else {
        QPen pen(color);
        pen.setWidthF(penOf(PenWidth));
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        mPainter->setPen(pen);
        mPainter->setBrush(Qt::NoBrush);
    }
}

void Graphics::FillRect(double x, double y, double w, double h)
{
    if (w <= 0 || h <= 0)
        return;
    prepare(true);
    mPainter->fillRect(QRectF(x, y, w, h), colorOf(ForeColor));
}

void Graphics::DrawRect(double x, double y, double w, double h)
{
    if (w <= 0 || h <= 0)
        return;
    prepare(true);
    const QColor color = colorOf(ForeColor);
    const double p = penOf(PenWidth);
    if (w <= 2 * p || h <= 2 * p) {
        mPainter->fillRect(QRectF(x, y, w, h), color);
        return;
    }
    mPainter->fillRect(QRectF(x, y, w, p), color);
    mPainter->fillRect(QRectF(x, y + h - p, w, p), color);
    mPainter->fillRect(QRectF(x, y + p, p, h - 2 * p), color);
    mPainter->fillRect(QRectF(x + w - p, y + p, p, h - 2 * p), color);
}

void Graphics::FillRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight)
{
    if (w <= 0 || h <= 0)
        return;
    prepare(true);
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), cornerRadius(arcWidth, w), cornerRadius(arcHeight, h));
    mPainter->fillPath(path, colorOf(ForeColor));
}

void Graphics::DrawRoundRect(double x, double y, double w, double h, double arcWidth, double arcHeight)
{
    if (w <= 0 || h <= 0)
        return;
    prepare(true);
    const QPainterPath outline = ring(QRectF(x, y, w, h), cornerRadius(arcWidth, w),
                                      cornerRadius(arcHeight, h), penOf(PenWidth), false);
    mPainter->fillPath(outline, colorOf(ForeColor));
}

void Graphics::FillOval(double x, double y, double w, double h)
{
    if (w <= 0 || h <= 0)
        return;
    prepare(true);
    QPainterPath path;
    path.addEllipse(QRectF(x, y, w, h));
    mPainter->fillPath(path, colorOf(ForeColor));
}

void Graphics::DrawOval(double x, double y, double w, double h)
{
    if (w <= 0 || h <= 0)
        return;
    prepare(true);
    mPainter->fillPath(ring(QRectF(x, y, w, h), 0, 0, penOf(PenWidth), true), colorOf(ForeColor));
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2)
{
    const double p = penOf(PenWidth);
    if (p <= 1 && !AntiAlias) {
        // Straight lines on whole pixels, the bulk of all drawing, are filled rectangles: the
        // same pixels at a fraction of a stroked line's cost on a 32-bit picture.
        const bool whole =
            x1 == std::floor(x1) && y1 == std::floor(y1) && x2 == std::floor(x2) && y2 == std::floor(y2);
        if (whole && (x1 == x2 || y1 == y2) && mPainter->transform().type() <= QTransform::TxTranslate &&
            std::abs(x2 - x1) < 1e9 && std::abs(y2 - y1) < 1e9 && std::abs(x1) < 1e9 && std::abs(y1) < 1e9) {
            mPainter->fillRect(
                QRectF(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1),
                colorOf(ForeColor));
            return;
        }
        prepare(false);
        // A one-pixel aliased line: the cosmetic pen with square caps covers both ends; the
        // end points are set once more so no platform rounding can drop the last one.
        mPainter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
        mPainter->drawPoint(QPointF(x1, y1));
        mPainter->drawPoint(QPointF(x2, y2));
        return;
    }
    prepare(false);
    // Pixel (x, y) has its centre at (x + 0.5, y + 0.5); a wide line runs centred on the
    // pixels it joins, its square caps covering both end pixels.
    mPainter->drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
}

void Graphics::DrawPicture(const QImage& image, double x, double y)
{
    if (image.isNull())
        return;
    prepare(true);
    mPainter->drawImage(QPointF(x, y), image);
}

void Graphics::DrawPicture(const QImage& image, double x, double y, double w, double h, double sx, double sy,
                           double sw, double sh)
{
    if (image.isNull() || w <= 0 || h <= 0 || sw <= 0 || sh <= 0)
        return;
    prepare(true);
    mPainter->drawImage(QRectF(x, y, w, h), image, QRectF(sx, sy, sw, sh));
}

namespace {

std::vector<Graphics::DrawnText>* gTextLog = nullptr;

} // namespace

void Graphics::setTextLog(std::vector<DrawnText>* log)
{
    gTextLog = log;
}

void Graphics::logText(const QString& text, double x, double baseline)
{
    if (!gTextLog)
        return;
    const QFontMetricsF& metrics = cachedMetrics();
    const QTransform& world = mPainter->worldTransform();
    DrawnText drawn;
    drawn.device = mPainter->device();
    drawn.surface = logicalSize(drawn.device);
    drawn.box = world.mapRect(QRectF(x, baseline - metrics.ascent(), metrics.horizontalAdvance(text),
                                     metrics.ascent() + metrics.descent()));
    if (mPainter->hasClipping())
        drawn.clip = world.mapRect(mPainter->clipBoundingRect());
    drawn.text = text;
    gTextLog->push_back(drawn);
}

void Graphics::DrawString(const QString& given, double x, double y)
{
    if (given.isEmpty())
        return;
    const QString text = shownForm(given);
    prepare(false);
    mPainter->setFont(cachedFont());
    mPainter->setPen(colorOf(ForeColor));
    mPainter->drawText(QPointF(x, y), text);
    logText(text, x, y);
}

const QFont& Graphics::cachedFont()
{
    const FontKey key{TextFont, TextSize, Bold, Italic, Underline};
    if (!(key == mFontKey) || !mMetrics) {
        mFontKey = key;
        mFont = currentFont();
        mMetrics = std::make_unique<QFontMetricsF>(mFont, mPainter->device());
        const QPaintDevice* device = mPainter->device();
        mWordStoreKey = mFont.key() + QLatin1Char('@') + QString::number(device ? device->logicalDpiY() : 0);
    }
    return mFont;
}

const QFontMetricsF& Graphics::cachedMetrics()
{
    cachedFont();
    return *mMetrics;
}

double Graphics::StringWidth(const QString& text)
{
    return cachedMetrics().horizontalAdvance(shownForm(text));
}

double Graphics::WordWidth(const QString& text)
{
    cachedFont();
    return storedWord(mWordStoreKey, *mMetrics, shownForm(text)).width;
}

void Graphics::DrawWord(const QString& given, double x, double y)
{
    if (given.isEmpty())
        return;
    const QString text = shownForm(given);
    prepare(false);
    const QFont& f = cachedFont();
    WordEntry& word = storedWord(mWordStoreKey, *mMetrics, text);
    if (!word.laidOut) {
        word.glyphs.setText(text);
        word.glyphs.setTextFormat(Qt::PlainText);
        word.glyphs.prepare(QTransform(), f);
        word.laidOut = true;
    }
    mPainter->setFont(f);
    mPainter->setPen(colorOf(ForeColor));
    // Laid-out text is placed by its top; the font's ascent brings the baseline to y.
    mPainter->drawStaticText(QPointF(x, y - mMetrics->ascent()), word.glyphs);
    logText(text, x, y);
}

double Graphics::TextHeight()
{
    return cachedMetrics().height();
}

double Graphics::TextAscent()
{
    return cachedMetrics().ascent();
}

void Graphics::ClearRect(double x, double y, double w, double h)
{
    if (w <= 0 || h <= 0)
        return;
    mPainter->setRenderHint(QPainter::Antialiasing, AntiAlias);
    mPainter->fillRect(QRectF(x, y, w, h), QColor(Qt::white));
}

QImage Graphics::screenPicture(int width, int height, qreal ratio, QImage::Format format)
{
    const qreal r = ratio > 0 ? ratio : 1;
    QImage picture(std::max(1, int(std::ceil(width * r - 1e-9))),
                   std::max(1, int(std::ceil(height * r - 1e-9))), format);
    picture.setDevicePixelRatio(r);
    return picture;
}

QSize Graphics::logicalSize(const QPaintDevice* device)
{
    if (!device)
        return QSize();
    const int type = device->devType();
    const qreal ratio = device->devicePixelRatioF();
    if ((type != QInternal::Image && type != QInternal::Pixmap) || ratio == 1)
        return QSize(device->width(), device->height());
    // A picture made by screenPicture holds at most one pixel more than the area times the
    // ratio.
    return QSize(int(std::floor(device->width() / ratio + 1e-6)),
                 int(std::floor(device->height() / ratio + 1e-6)));
}

QFont Graphics::currentFont() const
{
    QFont f = font(TextFont, TextSize, Bold, Italic);
    f.setUnderline(Underline);
    return f;
}

QFont Graphics::font(const QString& name, double size, bool bold, bool italic)
{
    QFont f = QApplication::font();
    const bool system = name.isEmpty() || name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0;
    const bool smallSystem = name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0;
    if (!system && !smallSystem)
        f.setFamily(name);
    if (size > 0) {
        // Sizes are pixels: the layouts that use them were measured where a point is a pixel.
        f.setPixelSize(std::max(1, qRound(size)));
    } else if (smallSystem) {
        if (f.pointSizeF() > 0)
            f.setPointSizeF(std::max(1.0, f.pointSizeF() - 2));
        else if (f.pixelSize() > 0)
            f.setPixelSize(std::max(1, f.pixelSize() - 2));
    }
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

double Graphics::defaultTextSize(const QString& name)
{
    const QFont f = font(name, 0);
    double pixels = f.pixelSize();
    if (pixels <= 0) {
        // Points become pixels at the resolution the program's pictures measure text at.
        const QImage scratch(1, 1, QImage::Format_Mono);
        pixels = f.pointSizeF() * scratch.logicalDpiY() / 72.0;
    }
    return pixels;
}

double Graphics::systemFontScale()
{
    // The usual font's size in pixels: the layouts that use fixed sizes were measured with it.
    constexpr double kUsualPixels = 12;
    const double pixels = defaultTextSize(QStringLiteral("System"));
    return pixels > 0 ? pixels / kUsualPixels : 1.0;
}

int Graphics::systemScaled(double designPixels)
{
    return std::max(1, int(std::lround(designPixels * systemFontScale())));
}

int Graphics::listRowHeight(const QFont& font, int usualPixels)
{
    const QFontMetricsF metrics(font);
    return std::max(usualPixels, int(std::ceil(metrics.height())) + 2);
}

void Graphics::fillPixels(QPainter& p, int x, int y, int w, int h, const QColor& color)
{
    if (w > 0 && h > 0)
        p.fillRect(x, y, w, h, color);
}

void Graphics::framePixels(QPainter& p, int x, int y, int w, int h, const QColor& color)
{
    if (w <= 0 || h <= 0)
        return;
    p.fillRect(x, y, w, 1, color);
    p.fillRect(x, y + h - 1, w, 1, color);
    p.fillRect(x, y, 1, h, color);
    p.fillRect(x + w - 1, y, 1, h, color);
}

void Graphics::linePixels(QPainter& p, int x1, int y1, int x2, int y2, const QColor& color)
{
    p.fillRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1, color);
}
