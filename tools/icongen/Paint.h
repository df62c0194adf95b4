#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

// Every drawing works in a 32 x 32 unit square (the large icon); smaller or larger pictures
// are the same drawing scaled, so one function serves an icon and its "-small" variant.
using Drawing = std::function<void(QPainter&)>;

namespace Paint {

// Renders a drawing into a transparent layer of w x h pixels, the unit square scaled by
// scale, then splits it into the masked form the program loads: the picture in the left
// half, its grey mask in the right half (black shows, white hides, greys blend).
QImage masked(int w, int h, double scale, const Drawing& draw, bool antialias = true);

// The same layer turned into the masked form, for drawings made elsewhere.
QImage maskedFromLayer(const QImage& layer);

// A plain picture: the drawing over an opaque background.
QImage plain(int w, int h, const QColor& background, const Drawing& draw);

QLinearGradient vertical(double y1, double y2, const QColor& top, const QColor& bottom);
QLinearGradient diagonal(double x1, double y1, double x2, double y2, const QColor& a, const QColor& b);

// Fills a path and strokes its outline in one go.
void shape(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& line, double width = 1.2);
void roundRect(QPainter& p, const QRectF& r, double radius, const QBrush& fill, const QColor& line,
               double width = 1.2);
void ellipse(QPainter& p, const QRectF& r, const QBrush& fill, const QColor& line, double width = 1.2);
// A thick line drawn twice, dark below and light on top, so it reads on any background.
void thickLine(QPainter& p, const QPointF& a, const QPointF& b, const QColor& light, const QColor& dark,
               double width);
void dashedRect(QPainter& p, const QRectF& r, const QColor& color, double width = 1.5);
// Arrow head: a filled triangle with its tip at tip, pointing along the direction angle
// (degrees, 0 = right, 90 = down).
void arrowHead(QPainter& p, const QPointF& tip, double angle, double length, double width, const QBrush& fill,
               const QColor& line);
// A straight arrow from a to b with a head at b.
void arrow(QPainter& p, const QPointF& a, const QPointF& b, const QColor& fill, const QColor& line,
           double width = 4.0, double head = 9.0);

// Building blocks shared by several icons.
void page(QPainter& p, const QRectF& r, double fold = 6.0);
void textLines(QPainter& p, double x1, double x2, double y, int count, double step, const QColor& color,
               double width = 1.6);
void folder(QPainter& p, const QRectF& r);
void floppy(QPainter& p, const QRectF& r);
void pencil(QPainter& p, const QPointF& tip, const QPointF& end, double width);
void magnifier(QPainter& p, const QPointF& centre, double radius);
void vinyl(QPainter& p, const QPointF& centre, double radius);
void gear(QPainter& p, const QPointF& centre, double outer, double inner, int teeth, const QColor& light,
          const QColor& dark);

} // namespace Paint
