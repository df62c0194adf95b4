#pragma once

#include <QtGlobal>

#include <algorithm>
#include <utility>

// The oracle of a rectangle drawn on the canvas, worked out from the pixels' edges with no help
// from the canvas: the first and last picture pixel, along one axis, that the control pixels
// from..to (scroll offset included) show at the zoom in percent. Control pixel v spans [v, v + 1),
// picture pixel p spans [p, p + 1) x zoom / 100.
inline std::pair<int, int> coveredPixels(int from, int to, int zoom)
{
    const qint64 low = std::min(from, to);
    const qint64 high = std::max(from, to) + 1;
    qint64 first = 0;
    while ((first + 1) * zoom <= low * 100)
        ++first;
    qint64 last = first;
    while ((last + 1) * zoom < high * 100)
        ++last;
    return {int(first), int(last)};
}
