#pragma once

#include <algorithm>
#include <cmath>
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

// The picture pixels that control pixel v (scroll offset included) shows: from the one under
// its leading edge to the one under its trailing edge, that edge itself excluded. At 100 % and
// above a control pixel shows one picture pixel or straddles two; below 100 % it always shows
// more than one.
struct Shown
{
    int first = 0;
    int last = 0;
};

inline Shown shownPixels(int64_t v, int zoom)
{
    if (zoom <= 0)
        return {};
    return {int(floorDiv(v * 100, zoom)), int(-floorDiv(-(v + 1) * 100, zoom)) - 1};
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

// A drawn coordinate or length, fraction dropped. Converting a double beyond the int range is
// undefined, and a picture 1e9 pixels wide at 3200 % gets there: the value is held within
// +-2^28, far outside any screen, so that sums of a few such values still fit an int. Not a
// number gives 0.
inline int toDrawn(double v)
{
    constexpr double limit = double(1 << 28);
    if (std::isnan(v))
        return 0;
    return int(std::clamp(v, -limit, limit));
}

} // namespace CanvasMath
