/*
 * Paints the bundle's non-icon pictures in code and returns them as images, leaving the saving to
 * the caller. Gutter marks and the cursor come back in masked form, picture and mask side by side,
 * so an 11 x 11 mark is 22 pixels wide; the splash and the device frames are opaque. The small
 * marks and the splash paint through a lambda handed to Paint, while the cursor sets its pixels
 * directly. A frame and its silhouette read the same Device record, which keeps them the same
 * size. Within a picture, later calls cover earlier ones, so their order matters.
 */
#include "Pictures.h"

#include "Paint.h"

#include <QFont>
#include <QtMath>

using namespace Paint;

namespace Pictures {

namespace {

const QColor kMarkFill(128, 128, 128);
const QColor kMarkLine(80, 80, 80);

// Coordinates are pixels here, since the scale is 1. Closing the path gives the outline its third
// side, because addPolygon leaves the last corner unconnected to the first.
QImage triangleMark(const QPolygonF& corners)
{
    return masked(11, 11, 1.0, [&](QPainter& p) {
        QPainterPath path;
        path.addPolygon(corners);
        path.closeSubpath();
        shape(p, path, kMarkFill, kMarkLine, 1.0);
    });
}

// A portrait device: rounded body with a metal rim, a black screen where the emulator puts
// the skin, the earpiece and camera above it and the round home button below.
struct Device
{
    int width;
    int height;
    double radius;
    // In picture pixels from the top left corner, like home below, which is the centre of the
    // button.
    QRectF screen;
    QPointF home;
    double homeRadius;
};

const Device kIPhone{395, 760, 58, QRectF(39, 157, 320, 480), QPointF(196.5, 678.5), 30};
const Device kIPad{1004, 1298, 70, QRectF(119, 147, 768, 1004), QPointF(503, 1215), 27};

// Works from the body inwards, so the screen and the buttons lie on top of the body's gradient.
QImage device(const Device& d)
{
    return plain(d.width, d.height, Qt::white, [&](QPainter& p) {
        // The inset of 2 is half the 4 pixel rim: the stroke is centred on the edge, so its outer
        // side just reaches the picture's border.
        const QRectF body(2, 2, d.width - 4, d.height - 4);
        roundRect(p, body, d.radius,
                  diagonal(0, 0, d.width, d.height, QColor(62, 64, 72), QColor(14, 14, 18)),
                  QColor(196, 200, 210), 4.0);
        roundRect(p, body.adjusted(5, 5, -5, -5), d.radius - 5, Qt::transparent, QColor(0, 0, 0), 1.5);
        // Screen, a little frame around it.
        roundRect(p, d.screen.adjusted(-3, -3, 3, 3), 3, QColor(0, 0, 0), QColor(40, 40, 46), 1.0);
        const double cx = d.width / 2.0;
        // Placed from the space above the screen: a screen top of 157 gives 86.5, with the camera
        // between 56.5 and 66.5.
        const double speakerY = d.screen.top() / 2 + 8;
        roundRect(p, QRectF(cx - d.width * 0.06, speakerY - 3, d.width * 0.12, 6), 3, QColor(20, 20, 24),
                  QColor(90, 94, 104), 1.2);
        ellipse(p, QRectF(cx - 5, speakerY - 30, 10, 10), QColor(20, 24, 40), QColor(90, 94, 104), 1.2);
        const double r = d.homeRadius;
        ellipse(p, QRectF(d.home.x() - r, d.home.y() - r, 2 * r, 2 * r),
                vertical(d.home.y() - r, d.home.y() + r, QColor(20, 20, 24), QColor(50, 52, 60)),
                QColor(120, 124, 134), 2.0);
        roundRect(p, QRectF(d.home.x() - r * 0.36, d.home.y() - r * 0.36, r * 0.72, r * 0.72), r * 0.14,
                  Qt::transparent, QColor(170, 174, 184), 1.6);
    });
}

// Black on white, covering the frame out to its rim. The radius grows by 2 because the rim's outer
// side lies 2 pixels outside the body path.
QImage silhouette(const Device& d)
{
    return plain(d.width, d.height, Qt::white, [&](QPainter& p) {
        roundRect(p, QRectF(0, 0, d.width, d.height), d.radius + 2, Qt::black, Qt::black, 0);
    });
}

} // namespace

QImage bookmark()
{
    // Points on half pixels let the 1 pixel outline cover whole pixel columns and rows: a line at
    // x 1.5 fills 1 to 2.
    return masked(11, 11, 1.0, [](QPainter& p) {
        QPainterPath ribbon;
        ribbon.moveTo(1.5, 0.5);
        ribbon.lineTo(9.5, 0.5);
        ribbon.lineTo(9.5, 10.5);
        ribbon.lineTo(5.5, 7);
        ribbon.lineTo(1.5, 10.5);
        ribbon.closeSubpath();
        shape(p, ribbon, vertical(0, 11, QColor(90, 150, 245), QColor(30, 80, 190)), QColor(20, 54, 128),
              1.0);
    });
}

QImage blockStart()
{
    return triangleMark(QPolygonF({QPointF(1.5, 3), QPointF(9.5, 3), QPointF(5.5, 8)}));
}

QImage blockEnd()
{
    return triangleMark(QPolygonF({QPointF(1.5, 8), QPointF(9.5, 8), QPointF(5.5, 3)}));
}

QImage blockFolded()
{
    return triangleMark(QPolygonF({QPointF(3, 1.5), QPointF(3, 9.5), QPointF(8, 5.5)}));
}

QImage blockFoldedTrail()
{
    // A pill with an ellipsis, drawn after the text of a folded line: the hidden lines.
    return masked(16, 11, 1.0, [](QPainter& p) {
        roundRect(p, QRectF(0.5, 1.5, 15, 8), 3, QColor(250, 246, 200), QColor(140, 140, 140), 1.0);
        // Without this the dots could get an outline and grow beyond their 2 pixel diameter.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 90, 90));
        for (double x : {4.5, 8.0, 11.5})
            p.drawEllipse(QPointF(x, 5.5), 1.0, 1.0);
    });
}

QImage canvasCursor()
{
    const int size = 32;
    // An even size has no middle pixel, so with 15 there are 15 pixels before the hot spot and 16
    // after it.
    const int c = kCursorHotSpot;
    QImage layer(size, size, QImage::Format_ARGB32);
    // A new QImage has undefined contents, and the pixels not set below must be transparent.
    layer.fill(Qt::transparent);
    // The arms reach from 1 to 29 and stay inside the layer; the check matters if they are made
    // longer, as setPixel needs valid coordinates.
    auto put = [&](int x, int y, QRgb colour) {
        if (x >= 0 && y >= 0 && x < size && y < size)
            layer.setPixel(x, y, colour);
    };
    // Cross arms with a gap round the hot spot, so the pixel under it stays visible; a
    // white halo keeps the black cross readable on dark skins.
    auto arms = [&](int halo, QRgb colour) {
        // With the centre at 15, the right arm covers x 18 to 28 and the left one 2 to 12. A halo
        // of 1 makes them 3 pixels thick, a halo of 0 one pixel.
        for (int d = 3; d <= 13; ++d) {
            for (int w = -halo; w <= halo; ++w) {
                put(c + d, c + w, colour);
                put(c - d, c + w, colour);
                put(c + w, c + d, colour);
                put(c + w, c - d, colour);
            }
        }
        // The centre mark: 3 x 3 pixels in the halo pass, a single pixel in the black one.
        // Distance 2 stays transparent between it and the arms.
        for (int dy = -halo; dy <= halo; ++dy)
            for (int dx = -halo; dx <= halo; ++dx)
                put(c + dx, c + dy, colour);
    };
    arms(1, qRgba(255, 255, 255, 255));
    // The halo also closes the ends of the arms.
    for (int w = -1; w <= 1; ++w) {
        put(c + 14, c + w, qRgba(255, 255, 255, 255));
        put(c - 14, c + w, qRgba(255, 255, 255, 255));
        put(c + w, c + 14, qRgba(255, 255, 255, 255));
        put(c + w, c - 14, qRgba(255, 255, 255, 255));
    }
    // Has to follow the white pass, which would otherwise paint over the black lines.
    arms(0, qRgba(0, 0, 0, 255));
    return maskedFromLayer(layer);
}

QImage splash()
{
    const int w = 598;
    const int h = 458;
    return plain(w, h, QColor(10, 18, 40), [&](QPainter& p) {
        p.fillRect(QRectF(0, 0, w, h), vertical(0, h, QColor(12, 22, 50), QColor(22, 40, 86)));
        // Light streaks across the middle.
        for (int i = 0; i < 5; ++i) {
            QPainterPath streak;
            // Starts and ends outside the picture's width, so the ends of the stroke don't show.
            streak.moveTo(-20, 200 + i * 26);
            streak.cubicTo(180, 120 + i * 30, 380, 300 - i * 12, 620, 150 + i * 22);
            p.setPen(QPen(QColor(90, 160, 255, 40 - i * 5), 14 - i * 2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(streak);
        }
        // Record and tone arm on the right.
        vinyl(p, QPointF(440, 214), 138);
        // The same line is drawn twice, 11 wide in dark and then 6 wide in light, which leaves a
        // dark edge of 2.5 on both sides.
        p.setPen(QPen(QColor(20, 20, 24), 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(568, 78), QPointF(566, 248), QPointF(492, 312)}));
        p.setPen(QPen(QColor(210, 214, 224), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(568, 78), QPointF(566, 248), QPointF(492, 312)}));
        // Centred on the arm's first point, (568, 78), and drawn after it to cover its round end.
        ellipse(p, QRectF(550, 60, 36, 36), vertical(60, 96, QColor(236, 238, 242), QColor(120, 126, 138)),
                QColor(50, 54, 62), 2);
        roundRect(p, QRectF(476, 302, 26, 18), 3, QColor(250, 200, 50), QColor(120, 80, 0), 1.5);
        // Band behind the start-up caption, which is written in white at y 50.
        p.fillRect(QRectF(0, 0, w, 72), vertical(0, 72, QColor(6, 10, 24, 235), QColor(6, 10, 24, 120)));
        // Product name and line.
        QFont title("DejaVu Sans");
        title.setPixelSize(76);
        title.setBold(true);
        QPainterPath name;
        // Text as a path can be stroked for the shadow and filled with a gradient; y 232 is the
        // baseline.
        name.addText(34, 232, title, "Vexlor");
        p.setPen(QPen(QColor(0, 0, 0, 140), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(name.translated(3, 4));
        p.setPen(Qt::NoPen);
        p.setBrush(vertical(170, 236, QColor(255, 255, 255), QColor(150, 200, 255)));
        p.drawPath(name);
        QFont sub("DejaVu Sans");
        sub.setPixelSize(22);
        p.setFont(sub);
        p.setPen(QColor(190, 214, 250));
        p.drawText(QPointF(38, 270), "Skin Editor");
        // The painter keeps its own copy of the font, so a new size needs another setFont.
        sub.setPixelSize(14);
        p.setFont(sub);
        p.setPen(QColor(140, 166, 210));
        p.drawText(QPointF(38, 294), "for VirtualDJ, Numark CUE and PCDJ VJ skins");
        // A waveform band above the version line.
        const double mid = 372;
        for (int x = 0; x < w; x += 3) {
            // The second factor runs from 0.1 to 1, so a lies between 4 and 30 and the band stays
            // within y 342 to 402, clear of the strip at 414.
            const double a = 4 + 26 * qAbs(qSin(x * 0.045)) * (0.55 + 0.45 * qSin(x * 0.011 + 1.0));
            // One bar in 11 is orange, that is every 33 pixels starting at x 0.
            const QColor c = (x / 3) % 11 == 0 ? QColor(255, 140, 40, 200) : QColor(70, 190, 255, 170);
            p.setPen(QPen(c, 2, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(x, mid - a), QPointF(x, mid + a));
        }
        // Dark strip for the version, written in grey at y 447.
        p.fillRect(QRectF(0, 414, w, h - 414), QColor(8, 14, 32));
        p.setPen(QPen(QColor(60, 100, 170), 1));
        p.drawLine(QPointF(0, 414), QPointF(w, 414));
        QFont credit("DejaVu Sans");
        credit.setPixelSize(12);
        p.setFont(credit);
        p.setPen(QColor(110, 130, 170));
        // Right-aligned to x 584, leaving the left of the strip to the version text.
        p.drawText(QRectF(0, 428, w - 14, 24), Qt::AlignRight | Qt::AlignVCenter, "Quorim");
    });
}

QImage iPhone()
{
    return device(kIPhone);
}

QImage iPad()
{
    return device(kIPad);
}

QImage iPhoneShape()
{
    return silhouette(kIPhone);
}

QImage iPadShape()
{
    return silhouette(kIPad);
}

} // namespace Pictures
