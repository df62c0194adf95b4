#include "editor/EditFieldGlobals.h"

#include "editor/EditorPictures.h"

#include <algorithm>

namespace EditFieldGlobals {

QColor DarkerColor(const QColor& color, int amount)
{
    amount = std::max(amount, 0);
    return QColor(std::max(color.red() - amount, 0), std::max(color.green() - amount, 0),
                  std::max(color.blue() - amount, 0));
}

QColor LighterColor(const QColor& color, int amount)
{
    amount = std::max(amount, 0);
    return QColor(std::min(color.red() + amount, 255), std::min(color.green() + amount, 255),
                  std::min(color.blue() + amount, 255));
}

QColor InvertColor(const QColor& color)
{
    return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue());
}

QImage loadMaskedPicture(const QImage& source)
{
    if (source.isNull())
        return QImage();
    const int half = source.width() / 2;
    if (half <= 0)
        return QImage();
    QImage picture = source.copy(0, 0, half, source.height()).convertToFormat(QImage::Format_ARGB32);
    const QImage mask = source.copy(half, 0, half, source.height()).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < half; ++x)
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), 255 - qGray(m[x]));
    }
    return picture;
}

int LongestCommonPrefixIndex(const QString& a, const QString& b)
{
    const int n = static_cast<int>(std::min(a.size(), b.size()));
    int i = 0;
    while (i < n && (a.at(i) == b.at(i) || a.at(i).toCaseFolded() == b.at(i).toCaseFolded()))
        ++i;
    return i;
}

QImage BlockFoldedTrailImage()
{
    static QImage trail;
    if (trail.isNull())
        trail = loadMaskedPicture(EditorPictures::blockFoldedTrailMarker());
    return trail;
}

} // namespace EditFieldGlobals
