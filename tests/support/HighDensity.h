#pragma once

#include <QImage>
#include <QSize>
#include <QtGlobal>

#include <cmath>

// The density the test program runs at: the scale factor its environment sets (the programs
// that check high-density screens run a second time with QT_SCALE_FACTOR=2), else 1.
inline qreal testScaleFactor()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 1.0;
}

// The pixels of an off-screen picture for an area of this size at this ratio.
inline QSize picturePixels(const QSize& area, qreal ratio)
{
    return QSize(int(std::ceil(area.width() * ratio - 1e-9)), int(std::ceil(area.height() * ratio - 1e-9)));
}

// The aligned 2 x 2 blocks of a picture that hold more than one colour. A picture drawn at one
// pixel per unit and doubled has none: each of its pixels became a uniform block.
inline int detailedBlocks(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y + 1 < picture.height(); y += 2)
        for (int x = 0; x + 1 < picture.width(); x += 2) {
            const QRgb c = picture.pixel(x, y);
            if (picture.pixel(x + 1, y) != c || picture.pixel(x, y + 1) != c ||
                picture.pixel(x + 1, y + 1) != c)
                ++count;
        }
    return count;
}
