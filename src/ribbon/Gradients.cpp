#include "ribbon/Gradients.h"

#include "platform/Graphics.h"
#include "ribbon/ColorArithmetic.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace RibbonModule {

namespace {

// The weights are held in single precision: that is what makes a ramp from white to white
// show #FEFEFE on the rows whose two weights add up to just under 1.
QColor mix(const QColor& first, const QColor& second, float w1, float w2)
{
    const auto channel = [&](int a, int b) { return int(double(b) * double(w2) + double(a) * double(w1)); };
    return ColorFromChannels(channel(first.red(), second.red()), channel(first.green(), second.green()),
                             channel(first.blue(), second.blue()));
}

QColor linear(const QColor& first, const QColor& second, int k, int extent)
{
    const float w2 = float(double(k) / extent);
    const float w1 = float(double(extent - k) / extent);
    return mix(first, second, w1, w2);
}

// A one-pixel line along a row or a column, both ends included. Filled as a rectangle of the
// same pixels: stroking lines is many times slower on pictures with an alpha channel, and a
// band repaints a ramp of a hundred lines at every change.
void rowLine(Graphics& g, int x1, int x2, int y)
{
    g.FillRect(std::min(x1, x2), y, std::abs(x2 - x1) + 1, 1);
}

void columnLine(Graphics& g, int x, int y1, int y2)
{
    g.FillRect(x, std::min(y1, y2), 1, std::abs(y2 - y1) + 1);
}

void fullLine(Graphics& g, int p, bool horizontal)
{
    if (horizontal)
        rowLine(g, 0, surfaceWidth(g), p);
    else
        columnLine(g, p, 0, surfaceHeight(g));
}

} // namespace

void gradient(Graphics& g, int start, int length, const QColor& first, const QColor& second, bool horizontal)
{
    // A negative length puts the first position beyond the last: nothing to draw.
    if (length <= 0)
        return;
    for (int k = 0; k <= length; ++k) {
        g.ForeColor = linear(first, second, k, length);
        fullLine(g, start + k, horizontal);
    }
}

void gradient2(Graphics& g, int left, int top, int width, int height, const QColor& first,
               const QColor& second, bool horizontal)
{
    const int surfaceW = surfaceWidth(g);
    const int surfaceH = surfaceHeight(g);
    if (left >= surfaceW || top >= surfaceH)
        return;
    if (horizontal) {
        if (height <= 0)
            return;
        const int last = std::min(surfaceH - 1, top + height);
        for (int p = top; p <= last; ++p) {
            g.ForeColor = linear(first, second, p - top, height);
            rowLine(g, left, left + width, p);
        }
    } else {
        if (width <= 0)
            return;
        const int last = std::min(surfaceW - 1, left + width);
        for (int p = left; p <= last; ++p) {
            g.ForeColor = linear(first, second, p - left, width);
            columnLine(g, p, top, top + height);
        }
    }
}

void gradientExp(Graphics& g, int start, int length, const QColor& first, const QColor& second,
                 bool horizontal)
{
    if (length == 0)
        return;
    const long long n = std::llabs(length);
    const float rate = float(double(n) / std::log(double(n) + 1));
    const int direction = length > 0 ? 1 : -1;
    for (long long d = 0; d <= n; ++d) {
        const float t = float((std::exp(double(d) / double(rate)) - 1) / double(n));
        const float w1 = float(1.0 - double(t));
        g.ForeColor = mix(first, second, w1, t);
        fullLine(g, int(start + direction * d), horizontal);
    }
}

int surfaceWidth(Graphics& g)
{
    return std::max(0, g.surfaceSize().width());
}

int surfaceHeight(Graphics& g)
{
    return std::max(0, g.surfaceSize().height());
}

void setPixel(Graphics& g, int x, int y, const QColor& colour)
{
    g.ForeColor = colour;
    g.FillRect(x, y, 1, 1);
}

} // namespace RibbonModule
