#pragma once

#include <QColor>
#include <QPainter>

// Pixel-exact drawing helpers of the canvas: a rectangle (x, y, w, h) covers w x h pixels.
namespace CanvasPaint {

inline void fill(QPainter& p, int x, int y, int w, int h, const QColor& color)
{
    if (w > 0 && h > 0)
        p.fillRect(x, y, w, h, color);
}

// A one-pixel outline of the w x h rectangle.
inline void frame(QPainter& p, int x, int y, int w, int h, const QColor& color)
{
    if (w <= 0 || h <= 0)
        return;
    p.fillRect(x, y, w, 1, color);
    p.fillRect(x, y + h - 1, w, 1, color);
    p.fillRect(x, y, 1, h, color);
    p.fillRect(x + w - 1, y, 1, h, color);
}

// A line of one pixel width, both end points included; horizontal or vertical only.
inline void line(QPainter& p, int x1, int y1, int x2, int y2, const QColor& color)
{
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    p.fillRect(left, top, std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1, color);
}

} // namespace CanvasPaint
