/*
 * Paints soft-edged shapes pixel by pixel and makes faded grey copies of pictures. Each shape
 * painter hands shadeEveryPixel a function that returns a given colour outright where the pixel's
 * place settles it, and otherwise turns a distance into a grey bounded by greyLevel. OvalShade
 * takes its distances from DistancePointEllipse, once for the scale and then for each pixel within
 * the outline. The shapes change the caller's picture and return it; ToGray builds a new one.
 */
#include "ribbon/ShadedShapes.h"

#include "platform/Picture.h"
#include "ribbon/ColorArithmetic.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace RibbonModule {

namespace {

// Serves both as the zero test for coordinates and as the stopping limit for Newton's residual and
// step.
constexpr double kTolerance = 1e-8;

// A computed grey truncated toward zero. The laws leave 0..255 for ordinary arguments (and a
// degenerate shape gives NaN); clamping before the conversion keeps every band monotonic and
// every value defined.
int greyLevel(double value)
{
    // The negated test also catches NaN, for which every ordering comparison is false; converting
    // NaN to int is undefined.
    if (!(value > 0))
        return 0;
    if (value >= 255)
        return 255;
    return int(value);
}

// Every pixel of the picture is set opaque: the shapes are painted into plain pictures and masks.
template <typename Shade> void shadeEveryPixel(Picture& picture, Shade shade)
{
    QImage& image = picture.image();
    if (image.isNull())
        return;
    // Lines are written below as 32-bit QRgb values, so a narrower format would be overrun.
    if (image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = shade(x, y);
    }
}

} // namespace

Picture& RoundRectShade(Picture& picture, double left, double top, double width, double height, double radius,
                        double soft, const QColor& inside, const QColor& outside)
{
    const QRgb in = qRgb(inside.red(), inside.green(), inside.blue());
    const QRgb out = qRgb(outside.red(), outside.green(), outside.blue());
    const double rin = inside.red();
    const double rout = outside.red();
    const double right = left + width;
    const double bottom = top + height;
    shadeEveryPixel(picture, [&](int x, int y) {
        const bool inX = x >= left && x <= right;
        const bool inY = y >= top && y <= bottom;
        if (inX && inY)
            return in;
        // The distance to the nearest edge, or to the nearest corner when the pixel is beyond both
        // spans. With inside 0, outside 255, radius 5 and soft 10, e = 4 gives -25.5 + 48, so 22,
        // and e = 10 gives 127.5 + 120, so 247.
        double e;
        if (inX) {
            e = std::min(std::abs(y - top), std::abs(y - bottom));
        } else if (inY) {
            e = std::min(std::abs(x - left), std::abs(x - right));
        } else {
            e = std::min({std::hypot(x - left, y - top), std::hypot(x - right, y - top),
                          std::hypot(x - left, y - bottom), std::hypot(x - right, y - bottom)});
        }
        if (e > radius + soft)
            return out;
        // The 12 x e term belongs to the law: the band starts darker than the inside just
        // outside the rectangle and overshoots the outside colour at its far end.
        const int g = greyLevel(rin + (e - radius) / soft * (rout - rin) + 12 * e);
        return qRgb(g, g, g);
    });
    return picture;
}

Picture& RoundShade(Picture& picture, double cx, double cy, double radius, double soft, const QColor& inside,
                    const QColor& outside)
{
    const QRgb in = qRgb(inside.red(), inside.green(), inside.blue());
    const QRgb out = qRgb(outside.red(), outside.green(), outside.blue());
    const double rin = inside.red();
    const double rout = outside.red();
    shadeEveryPixel(picture, [&](int x, int y) {
        const double d = std::hypot(x - cx, y - cy);
        if (d <= radius)
            return in;
        // With soft 0 one of these two tests settles every finite distance, so the ramp never
        // divides by zero.
        if (d > radius + soft)
            return out;
        const int g = greyLevel(rin + (d - radius) / soft * (rout - rin));
        return qRgb(g, g, g);
    });
    return picture;
}

Picture& OvalShade(Picture& picture, double /*p*/, double /*q*/, double a, double b, const QColor& inside,
                   const QColor& outside)
{
    const QRgb out = qRgb(outside.red(), outside.green(), outside.blue());
    const double rin = inside.red();
    const double rout = outside.red();
    int iterations = 0;
    double nearX = 0;
    double nearY = 0;
    // The distance from the corner of the ellipse's box to the ellipse: the deepest a pixel
    // can usually lie, so the grey reaches the inside colour about there.
    const double normaliser =
        DistancePointEllipse(int(std::trunc(-a)), int(std::trunc(-b)), a, b, iterations, nearX, nearY);
    shadeEveryPixel(picture, [&](int x, int y) {
        const double dx = x - a;
        const double dy = y - b;
        // Outside pixels must leave here: the distance has no sign, so they would otherwise be
        // shaded like inside ones.
        if ((dx / a) * (dx / a) + (dy / b) * (dy / b) - 1 > 0)
            return out;
        const double n =
            DistancePointEllipse(int(std::trunc(dx)), int(std::trunc(dy)), a, b, iterations, nearX, nearY);
        // At n = 0 this gives the outside grey, at n = normaliser the inside one. For a = b = 10
        // the normaliser is about 4.14, so the centre, with n = 10, runs past the inside value;
        // from outside 255 to inside 0 it is clamped to 0.
        const int g = greyLevel(rin + (rout - rin) * (1 - n / normaliser));
        return qRgb(g, g, g);
    });
    return picture;
}

double DistancePointEllipse(int u, int v, double a, double b, int& iterations, double& nearX, double& nearY)
{
    double x = u;
    double y = v;
    const bool mirrorX = x < 0;
    const bool mirrorY = y < 0;
    if (mirrorX)
        x = -x;
    if (mirrorY)
        y = -y;
    // The ellipse is symmetric, so the point is folded into the first quadrant with a as the
    // longer semi-axis; the cases below rely on both.
    const bool swapped = a < b;
    if (swapped) {
        std::swap(a, b);
        std::swap(x, y);
    }

    double px;
    double py;
    double distance;
    if (std::abs(x) < kTolerance) {
        px = 0;
        py = b;
        distance = std::abs(y - b);
        iterations = 0;
    } else if (std::abs(y) < kTolerance) {
        // Near the centre the closest point lies off the long axis. With a = 5 and b = 3 the limit
        // is 3.2: x = 2 gives (3.125, 2.34) at distance 2.6, nearer than the tip at 3. A circle's
        // limit is 0, so a * a - b * b is not zero here.
        if (x < a - b * b / a) {
            px = a * a * x / (a * a - b * b);
            py = b * std::sqrt(std::abs(1 - (px / a) * (px / a)));
            distance = std::sqrt((px - x) * (px - x) + py * py);
        } else {
            px = a;
            py = 0;
            distance = std::abs(x - a);
        }
        iterations = 0;
    } else {
        // This start makes Q exactly 1, so F = P * P is positive and t lies below the root. F
        // falls and flattens as t grows, so the steps approach the root from one side, which is
        // why the stopping tests need no absolute values.
        double t = b * (y - b);
        bool stopped = false;
        double P = 0;
        double Q = 0;
        for (int i = 0; i < 32; ++i) {
            P = a * x / (t + a * a);
            Q = b * y / (t + b * b);
            const double F = P * P + Q * Q - 1;
            if (F < kTolerance) {
                iterations = i;
                stopped = true;
                break;
            }
            const double step = F / (2 * (P * P / (t + a * a) + Q * Q / (t + b * b)));
            if (step < kTolerance) {
                iterations = i;
                stopped = true;
                break;
            }
            t += step;
        }
        if (!stopped) {
            iterations = -1;
            return 2 * a;
        }
        px = a * P;
        py = b * Q;
        distance = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
    }

    // Undone in reverse order, because the mirror flags refer to the axes before the swap.
    if (swapped)
        std::swap(px, py);
    if (mirrorY)
        py = -py;
    if (mirrorX)
        px = -px;
    nearX = px;
    nearY = py;
    return distance;
}

Picture ToGray(const Picture& picture)
{
    if (picture.isNull())
        return Picture();
    Picture grey(picture.width(), picture.height());
    if (grey.isNull())
        return grey;
    QImage& image = grey.image();
    {
        // Drawn onto the new white picture through its own transparency, as any picture is.
        QPainter painter(&image);
        painter.drawImage(QPoint(0, 0), picture.image());
    }
    // The transparency must come from the source, since drawing onto white has lost it.
    const QImage source = picture.image().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const QRgb* sourceLine = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int g = ToGray(QColor::fromRgb(line[x])).red();
            // The mask level (255 - alpha) is raised by 127, capped at white.
            const int maskLevel = std::min(255 - qAlpha(sourceLine[x]) + 127, 255);
            // Alpha 255 gives mask level 127 and so alpha 128; alpha 127 or less reaches the cap
            // and vanishes.
            line[x] = qRgba(g, g, g, 255 - maskLevel);
        }
    }
    return grey;
}

} // namespace RibbonModule
