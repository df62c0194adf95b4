#include "platform/Picture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <vector>

namespace {

// Anything larger is refused before it is decoded: a damaged or hostile header must not make
// the program try to allocate gigabytes.
constexpr qint64 kMaxSide = 20000;
constexpr qint64 kMaxPixels = 100LL * 1000 * 1000;

bool acceptableSize(const QSize& size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return false;
    const qint64 w = size.width();
    const qint64 h = size.height();
    return w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

// Reads a BMP, PNG or JPEG file as ARGB32; null when it cannot be read or is too large, with
// the reason in failure and, for an unreadable file, the reader's words in reason.
QImage readImage(const QString& path, Picture::LoadFailure& failure, QString* reason = nullptr)
{
    failure = Picture::LoadFailure::Unreadable;
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const auto unreadable = [&] {
        // An empty file is no format at all; the reader would call it an unsupported one.
        if (reason)
            *reason = QFileInfo(path).isFile() && QFileInfo(path).size() == 0
                          ? QStringLiteral("The file is empty")
                          : reader.errorString();
        return QImage();
    };
    if (!reader.canRead())
        return unreadable();
    const QSize declared = reader.size();
    if (declared.isValid() && !declared.isEmpty() && !acceptableSize(declared)) {
        failure = Picture::LoadFailure::TooLarge;
        return QImage();
    }
    // The reader's own guard (in MB) keeps a lying or size-less header from allocating more
    // than the largest picture we accept.
    QImageReader::setAllocationLimit(int(kMaxPixels * 4 / (1024 * 1024)) + 1);
    QImage image = reader.read();
    if (image.isNull())
        return unreadable();
    if (!acceptableSize(image.size())) {
        failure = Picture::LoadFailure::TooLarge;
        return QImage();
    }
    failure = Picture::LoadFailure::None;
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage readImage(const QString& path)
{
    Picture::LoadFailure ignored;
    return readImage(path, ignored);
}

QImage whiteImage(int width, int height)
{
    if (!acceptableSize(QSize(width, height)))
        return QImage();
    QImage image(width, height, QImage::Format_ARGB32);
    if (!image.isNull())
        image.fill(QColor(Qt::white));
    return image;
}

} // namespace

Picture::Picture(int width, int height) : mImage(whiteImage(width, height)) {}

Picture::Picture(const QImage& image)
{
    if (!image.isNull())
        mImage = image.convertToFormat(QImage::Format_ARGB32);
}

Picture Picture::load(const QString& path, LoadFailure* failure, QString* reason)
{
    LoadFailure why = LoadFailure::Unreadable;
    Picture picture;
    picture.mImage = readImage(path, why, reason);
    if (failure)
        *failure = why;
    return picture;
}

Picture Picture::loadMasked(const QString& path)
{
    return fromMasked(readImage(path));
}

Picture Picture::fromMasked(const QImage& doubleWidth)
{
    if (doubleWidth.isNull())
        return Picture();
    // An odd width leaves its last column unused: the mask starts right after the picture, so
    // picture and mask stay aligned pixel for pixel.
    const int half = doubleWidth.width() / 2;
    const int height = doubleWidth.height();
    Picture result(half, height);
    if (result.isNull())
        return result;
    const QImage source = doubleWidth.convertToFormat(QImage::Format_ARGB32);
    {
        // Drawn onto the new white picture, as any picture is, so a source with transparency
        // of its own shows white there before the mask is applied.
        QPainter painter(&result.mImage);
        painter.drawImage(QPoint(0, 0), source, QRect(0, 0, half, height));
    }
    result.applyMask(source.copy(half, 0, half, height));
    return result;
}

QColor Picture::pixel(int x, int y) const
{
    if (!mImage.valid(x, y))
        return QColor();
    return QColor::fromRgba(mImage.pixel(x, y));
}

void Picture::setPixel(int x, int y, const QColor& color)
{
    if (!mImage.valid(x, y))
        return;
    if (mImage.format() != QImage::Format_ARGB32)
        mImage.convertTo(QImage::Format_ARGB32);
    mImage.setPixel(x, y, color.rgba());
}

void Picture::applyMask(const QImage& mask)
{
    if (mImage.isNull())
        return;
    if (mImage.format() != QImage::Format_ARGB32)
        mImage.convertTo(QImage::Format_ARGB32);
    if (mask.isNull()) {
        // No mask: every pixel shows.
        for (int y = 0; y < mImage.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(mImage.scanLine(y));
            for (int x = 0; x < mImage.width(); ++x)
                line[x] |= 0xff000000u;
        }
        return;
    }
    QImage grey = mask.size() == mImage.size()
                      ? mask
                      : mask.scaled(mImage.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    grey.convertTo(QImage::Format_RGB32);
    for (int y = 0; y < mImage.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(mImage.scanLine(y));
        const QRgb* maskLine = reinterpret_cast<const QRgb*>(grey.constScanLine(y));
        for (int x = 0; x < mImage.width(); ++x) {
            const int alpha = 255 - qGray(maskLine[x]);
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
        }
    }
}

QImage Picture::mask() const
{
    if (mImage.isNull())
        return QImage();
    // RGB32 rather than a grey format, so callers can paint into the mask with any painter.
    QImage grey(mImage.size(), QImage::Format_RGB32);
    const QImage source = mImage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const int g = 255 - qAlpha(line[x]);
            out[x] = qRgb(g, g, g);
        }
    }
    return grey;
}

void Picture::floodFill(int x, int y, const QColor& color, bool keepOpacity)
{
    if (!mImage.valid(x, y))
        return;
    if (mImage.format() != QImage::Format_ARGB32)
        mImage.convertTo(QImage::Format_ARGB32);
    const QRgb compared = keepOpacity ? 0x00ffffffu : 0xffffffffu;
    const QRgb target = mImage.pixel(x, y) & compared;
    const QRgb replacement = color.rgba() & compared;
    if (target == replacement)
        return;
    const auto matches = [&](QRgb pixel) { return (pixel & compared) == target; };
    const auto replace = [&](QRgb pixel) { return (pixel & ~compared) | replacement; };

    // Scan-line fill with an explicit stack: each entry is a seed; its whole run on the row is
    // filled, then the rows above and below are searched for new runs. Large areas cost heap,
    // never call depth.
    const int width = mImage.width();
    const int height = mImage.height();
    std::vector<QPoint> seeds;
    seeds.emplace_back(x, y);
    while (!seeds.empty()) {
        const QPoint seed = seeds.back();
        seeds.pop_back();
        QRgb* line = reinterpret_cast<QRgb*>(mImage.scanLine(seed.y()));
        if (!matches(line[seed.x()]))
            continue;
        int left = seed.x();
        while (left > 0 && matches(line[left - 1]))
            --left;
        int right = seed.x();
        while (right + 1 < width && matches(line[right + 1]))
            ++right;
        for (int i = left; i <= right; ++i)
            line[i] = replace(line[i]);
        for (int row : {seed.y() - 1, seed.y() + 1}) {
            if (row < 0 || row >= height)
                continue;
            const QRgb* next = reinterpret_cast<const QRgb*>(mImage.constScanLine(row));
            bool inRun = false;
            for (int i = left; i <= right; ++i) {
                const bool match = matches(next[i]);
                if (match && !inRun)
                    seeds.emplace_back(i, row);
                inRun = match;
            }
        }
    }
}
