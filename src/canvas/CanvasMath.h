#pragma once

#include <cstdint>

// Conversions between control and picture pixels. The zoom factor is the integer percentage
// over 100, kept as a fraction so that factors such as 0.1 convert without rounding drift.
namespace CanvasMath {

inline int64_t floorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// The picture pixel under control position v (scroll offset included): floor(v / Unit).
inline int toPicture(int64_t v, int zoom)
{
    return zoom > 0 ? int(floorDiv(v * 100, zoom)) : 0;
}

// d x Unit as a real value.
inline double toControl(double d, int zoom)
{
    return d * zoom / 100.0;
}

// d x Unit with the fraction dropped.
inline int toControlInt(int64_t d, int zoom)
{
    return int(d * zoom / 100);
}

} // namespace CanvasMath
