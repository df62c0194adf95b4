/*
 * Paints small icon pictures with QPainter and turns them into opaque images. A Drawing is a
 * callable that receives a painter; masked runs it on a transparent layer and hands that layer to
 * maskedFromLayer, which puts colour on the left and inverted alpha on the right, while plain runs
 * it on a solid background. The remaining functions are building blocks for drawings, from
 * gradients and outlined paths up to whole objects such as a folder or a pencil. Filled outlines
 * mostly go through shape, and later strokes cover earlier ones, so the order of calls inside each
 * object matters.
 */
#include "Paint.h"

#include <QtMath>

namespace Paint {

QImage maskedFromLayer(const QImage& source)
{
    // Premultiplied pixels hold colours already darkened by their alpha. Converting to straight
    // alpha keeps the full colour in the picture half, so soft edges are not darkened twice when
    // the mask is applied.
    const QImage layer = source.convertToFormat(QImage::Format_ARGB32);
    const int w = layer.width();
    const int h = layer.height();
    QImage out(2 * w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb c = layer.pixel(x, y);
            const int a = qAlpha(c);
            // Hidden pixels are white, so a loader that ignores the mask still shows
            // the drawing on a light background.
            out.setPixel(x, y, a == 0 ? qRgb(255, 255, 255) : qRgb(qRed(c), qGreen(c), qBlue(c)));
            // The mask is inverted alpha: an opaque pixel gives 0 (black), a transparent one 255
            // (white), and an edge pixel with alpha 64 gives 191.
            const int grey = 255 - a;
            out.setPixel(w + x, y, qRgb(grey, grey, grey));
        }
    }
    return out;
}

// The drawing works in its own units, and scale maps them to pixels: with w = 16 and scale 0.5 it
// can use coordinates from 0 to 32. The result is 2 * w pixels wide because of the mask half.
QImage masked(int w, int h, double scale, const Drawing& draw, bool antialias)
{
    QImage layer(w, h, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // The inner block ends the painter before the layer is read, so painting is finished when
        // the conversion starts.
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing, antialias);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.scale(scale, scale);
        draw(p);
    }
    return maskedFromLayer(layer);
}

QImage plain(int w, int h, const QColor& background, const Drawing& draw)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    draw(p);
    return image;
}

// The gradient positions are in the painter's coordinates, not relative to the shape being filled,
// so callers pass the top and bottom of the shape itself.
QLinearGradient vertical(double y1, double y2, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(0, y1, 0, y2);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

QLinearGradient diagonal(double x1, double y1, double x2, double y2, const QColor& a, const QColor& b)
{
    QLinearGradient g(x1, y1, x2, y2);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

void shape(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& line, double width)
{
    p.save();
    p.setBrush(fill);
    // A width of zero or less means no outline. Otherwise the pen is centred on the path, so a
    // width of 1.2 reaches 0.6 beyond it and needs that much room at the icon edge.
    if (width > 0)
        p.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        p.setPen(Qt::NoPen);
    p.drawPath(path);
    p.restore();
}

void roundRect(QPainter& p, const QRectF& r, double radius, const QBrush& fill, const QColor& line,
               double width)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    shape(p, path, fill, line, width);
}

void ellipse(QPainter& p, const QRectF& r, const QBrush& fill, const QColor& line, double width)
{
    QPainterPath path;
    path.addEllipse(r);
    shape(p, path, fill, line, width);
}

void thickLine(QPainter& p, const QPointF& a, const QPointF& b, const QColor& light, const QColor& dark,
               double width)
{
    p.save();
    // The dark stroke goes first and is 1.6 wider, which leaves a rim of 0.8 on both sides of the
    // light stroke and around its round ends.
    p.setPen(QPen(dark, width + 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(a, b);
    p.setPen(QPen(light, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(a, b);
    p.restore();
}

void dashedRect(QPainter& p, const QRectF& r, const QColor& color, double width)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    // A solid white frame lies under the dashes and shows through the gaps, keeping the frame
    // visible on dark drawings.
    p.setPen(QPen(QColor(255, 255, 255), width + 0.6));
    p.drawRect(r);
    QPen pen(color, width, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Dash lengths are multiples of the pen width: at width 1.5 the dashes are 3 long and the gaps
    // 2.1. The flat cap keeps the dashes from growing into the gaps.
    pen.setDashPattern({2.0, 1.4});
    p.setPen(pen);
    p.drawRect(r);
    p.restore();
}

void arrowHead(QPainter& p, const QPointF& tip, double angle, double length, double width, const QBrush& fill,
               const QColor& line)
{
    // The angle is in degrees and turns clockwise, since y grows downwards. With angle 90, tip
    // (16, 28), length 8 and width 8, the base centre is (16, 20) and its corners are (12, 20) and
    // (20, 20).
    const double a = qDegreesToRadians(angle);
    const QPointF dir(qCos(a), qSin(a));
    const QPointF normal(-dir.y(), dir.x());
    const QPointF base = tip - dir * length;
    QPainterPath path;
    path.moveTo(tip);
    path.lineTo(base + normal * (width / 2));
    path.lineTo(base - normal * (width / 2));
    path.closeSubpath();
    shape(p, path, fill, line, 1.0);
}

void arrow(QPainter& p, const QPointF& a, const QPointF& b, const QColor& fill, const QColor& line,
           double width, double head)
{
    const QLineF l(a, b);
    const double angle = -l.angle(); // QLineF measures anticlockwise
    QLineF shaft(a, b);
    // The shaft stops short of the tip but still runs under the head, which is painted afterwards
    // and hides the joint. For a length of 24 and a head of 10 the shaft is 16 long, while the
    // head starts at 14. The clamp stops a short arrow from getting a negative length, which would
    // turn the shaft round.
    shaft.setLength(qMax(0.0, l.length() - head * 0.8));
    thickLine(p, shaft.p1(), shaft.p2(), fill, line, width);
    arrowHead(p, b, angle, head, head * 1.1, fill, line);
}

void page(QPainter& p, const QRectF& r, double fold)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    shape(p, path, vertical(r.top(), r.bottom(), QColor(255, 255, 255), QColor(226, 230, 236)),
          QColor(96, 104, 116), 1.2);
    // The sheet is cut along the diagonal of the fold, and this triangle fills the inner side of
    // that cut, so it looks like the corner turned over.
    QPainterPath ear;
    ear.moveTo(r.right() - fold, r.top());
    ear.lineTo(r.right() - fold, r.top() + fold);
    ear.lineTo(r.right(), r.top() + fold);
    ear.closeSubpath();
    shape(p, ear, QColor(200, 206, 214), QColor(96, 104, 116), 1.0);
}

void textLines(QPainter& p, double x1, double x2, double y, int count, double step, const QColor& color,
               double width)
{
    p.save();
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < count; ++i) {
        // Ragged right edge, as text has.
        const double end = (i % 3 == 2) ? x1 + (x2 - x1) * 0.6 : x2;
        p.drawLine(QPointF(x1, y + i * step), QPointF(end, y + i * step));
    }
    p.restore();
}

void folder(QPainter& p, const QRectF& r)
{
    const double x = r.left(), y = r.top(), w = r.width(), h = r.height();
    QPainterPath back;
    back.moveTo(x, y + h * 0.12);
    back.lineTo(x + w * 0.3, y + h * 0.12);
    back.lineTo(x + w * 0.38, y + h * 0.24);
    back.lineTo(x + w * 0.96, y + h * 0.24);
    back.lineTo(x + w * 0.96, y + h);
    back.lineTo(x, y + h);
    back.closeSubpath();
    shape(p, back, vertical(y, y + h, QColor(235, 186, 84), QColor(204, 146, 38)), QColor(140, 92, 14), 1.2);
    QPainterPath front;
    // The front flap is a slanted parallelogram painted over the back, so the tab and a strip of
    // the back stay visible above it.
    front.moveTo(x + w * 0.12, y + h * 0.42);
    front.lineTo(x + w, y + h * 0.42);
    front.lineTo(x + w * 0.88, y + h);
    front.lineTo(x, y + h);
    front.closeSubpath();
    shape(p, front, vertical(y + h * 0.42, y + h, QColor(255, 226, 140), QColor(244, 184, 58)),
          QColor(140, 92, 14), 1.2);
}

void floppy(QPainter& p, const QRectF& r)
{
    const double x = r.left(), y = r.top(), w = r.width(), h = r.height();
    QPainterPath body;
    body.moveTo(x + 2, y);
    // The cut corner (4) and the rounded ones (2) are fixed sizes, while the parts inside scale
    // with r.
    body.lineTo(x + w - 4, y);
    body.lineTo(x + w, y + 4);
    body.lineTo(x + w, y + h - 2);
    body.quadTo(x + w, y + h, x + w - 2, y + h);
    body.lineTo(x + 2, y + h);
    body.quadTo(x, y + h, x, y + h - 2);
    body.lineTo(x, y + 2);
    body.quadTo(x, y, x + 2, y);
    shape(p, body, diagonal(x, y, x + w, y + h, QColor(84, 136, 232), QColor(28, 62, 150)),
          QColor(18, 40, 98), 1.2);
    // Metal shutter with its window.
    const QRectF shutter(x + w * 0.25, y, w * 0.5, h * 0.36);
    p.save();
    p.setPen(QPen(QColor(90, 96, 104), 1.0));
    p.setBrush(vertical(shutter.top(), shutter.bottom(), QColor(236, 238, 242), QColor(168, 174, 184)));
    p.drawRect(shutter);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 48, 64));
    p.drawRect(QRectF(shutter.left() + shutter.width() * 0.62, shutter.top() + 1.5, shutter.width() * 0.2,
                      shutter.height() - 3.5));
    p.restore();
    // Paper label.
    const QRectF label(x + w * 0.16, y + h * 0.52, w * 0.68, h * 0.42);
    roundRect(p, label, 1.2, QColor(250, 250, 252), QColor(150, 160, 180), 0.8);
    textLines(p, label.left() + 2, label.right() - 2, label.top() + label.height() * 0.3, 2,
              label.height() * 0.32, QColor(120, 150, 210), 1.2);
}

void pencil(QPainter& p, const QPointF& tip, const QPointF& end, double width)
{
    const QLineF axis(tip, end);
    p.save();
    p.translate(tip);
    // From here the pencil lies along the x axis with its tip at the origin, so the parts below
    // need no trigonometry. The sign flips because QLineF measures anticlockwise and rotate turns
    // clockwise.
    p.rotate(-axis.angle());
    const double len = axis.length();
    const double half = width / 2;
    const double cone = width * 1.4;
    // Graphite and wood cone.
    QPainterPath wood;
    wood.moveTo(0, 0);
    wood.lineTo(cone, -half);
    wood.lineTo(cone, half);
    wood.closeSubpath();
    shape(p, wood, QColor(240, 206, 160), QColor(120, 84, 40), 0.9);
    QPainterPath lead;
    lead.moveTo(0, 0);
    lead.lineTo(cone * 0.38, -half * 0.38);
    lead.lineTo(cone * 0.38, half * 0.38);
    lead.closeSubpath();
    shape(p, lead, QColor(50, 50, 56), QColor(50, 50, 56), 0.5);
    // Painted body.
    const QRectF body(cone, -half, len - cone - width * 1.1, width);
    QLinearGradient g(0, -half, 0, half);
    g.setColorAt(0, QColor(255, 224, 92));
    g.setColorAt(0.5, QColor(250, 190, 30));
    g.setColorAt(1, QColor(210, 140, 10));
    roundRect(p, body, 0.6, g, QColor(140, 90, 10), 0.9);
    // Ferrule and eraser.
    const QRectF ferrule(body.right(), -half, width * 0.45, width);
    roundRect(p, ferrule, 0.3, vertical(-half, half, QColor(230, 232, 236), QColor(150, 156, 166)),
              QColor(90, 96, 104), 0.8);
    const QRectF eraser(ferrule.right(), -half, width * 0.65, width);
    roundRect(p, eraser, 1.2, vertical(-half, half, QColor(255, 160, 170), QColor(220, 90, 110)),
              QColor(150, 50, 70), 0.8);
    p.restore();
}

void magnifier(QPainter& p, const QPointF& c, double radius)
{
    const QPointF handleStart = c + QPointF(radius * 0.72, radius * 0.72);
    const QPointF handleEnd = c + QPointF(radius * 1.75, radius * 1.75);
    p.save();
    p.setPen(QPen(QColor(40, 32, 28), radius * 0.62 + 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(handleStart, handleEnd);
    p.setPen(QPen(QColor(130, 82, 40), radius * 0.62, Qt::SolidLine, Qt::RoundCap));
    // Starting the brown stroke a little further out leaves a dark collar next to the lens.
    p.drawLine(handleStart + QPointF(1.5, 1.5), handleEnd);
    p.restore();
    QRadialGradient glass(c - QPointF(radius * 0.3, radius * 0.3), radius * 1.2);
    glass.setColorAt(0, QColor(255, 255, 255, 235));
    glass.setColorAt(1, QColor(150, 200, 240, 200));
    // The lens comes last so that its rim covers the start of the handle. The glass is partly
    // transparent, which becomes grey in the mask.
    ellipse(p, QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), glass, QColor(60, 66, 76),
            radius * 0.3);
}

void vinyl(QPainter& p, const QPointF& c, double r)
{
    QRadialGradient disc(c, r);
    disc.setColorAt(0, QColor(60, 60, 66));
    disc.setColorAt(0.7, QColor(24, 24, 28));
    disc.setColorAt(1, QColor(44, 44, 50));
    ellipse(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), disc, QColor(0, 0, 0), r * 0.05);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(110, 110, 120, 150), qMax(0.5, r * 0.03)));
    for (double f : {0.86, 0.74, 0.62}) {
        const double g = r * f;
        p.drawEllipse(c, g, g);
    }
    // A shine across the grooves.
    QConicalGradient shine(c, 45);
    shine.setColorAt(0, QColor(255, 255, 255, 0));
    shine.setColorAt(0.08, QColor(255, 255, 255, 70));
    shine.setColorAt(0.16, QColor(255, 255, 255, 0));
    shine.setColorAt(0.5, QColor(255, 255, 255, 0));
    shine.setColorAt(0.58, QColor(255, 255, 255, 70));
    shine.setColorAt(0.66, QColor(255, 255, 255, 0));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(c, r * 0.95, r * 0.95);
    p.restore();
    const double label = r * 0.36;
    ellipse(p, QRectF(c.x() - label, c.y() - label, 2 * label, 2 * label),
            vertical(c.y() - label, c.y() + label, QColor(240, 80, 60), QColor(180, 30, 30)),
            QColor(120, 20, 20), r * 0.03);
    const double hole = qMax(0.8, r * 0.07);
    p.save();
    // Clear mode erases to full transparency whatever lies under the spindle hole, so the brush
    // colour has no effect. It relies on a target with alpha, such as the layer in masked.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(c, hole, hole);
    p.restore();
}

void gear(QPainter& p, const QPointF& c, double outer, double inner, int teeth, const QColor& light,
          const QColor& dark)
{
    QPainterPath path;
    // Each tooth takes four equal steps: root, top, top, root. With 8 teeth a step is 11.25
    // degrees, and the first top runs from 11.25 to 22.5 degrees. teeth must be at least 1, as
    // steps is a divisor.
    const int steps = teeth * 4;
    for (int i = 0; i <= steps; ++i) {
        const double a = 2 * M_PI * i / steps;
        // Two points on the tooth top, two at the root.
        const double r = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
        const QPointF pt(c.x() + r * qCos(a), c.y() + r * qSin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    const double hole = inner * 0.42;
    path.addEllipse(c, hole, hole);
    // The circle lies inside the outline, so the odd-even rule leaves it unfilled and the
    // background shows through the hub.
    path.setFillRule(Qt::OddEvenFill);
    shape(p, path, diagonal(c.x() - outer, c.y() - outer, c.x() + outer, c.y() + outer, light, dark),
          dark.darker(150), 1.2);
}

} // namespace Paint
