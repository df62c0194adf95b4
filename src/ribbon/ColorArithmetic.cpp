/*
 * Derives shades from a base colour by whole-number channel arithmetic and returns each as a new
 * colour. Each derived shade ends in ColorFromChannels, so the sums before it may leave 0..255.
 * ShiftColor is the only one that ranks the channels, and it takes its direction from ColorMean.
 * The myColors object is shared state that nothing here reads or writes.
 */
#include "ribbon/ColorArithmetic.h"

#include <algorithm>

namespace RibbonModule {

MyColors myColors;

QColor ColorFromChannels(int red, int green, int blue)
{
    return QColor(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
}

QColor DarkerColor(const QColor& color, int amount)
{
    return ColorFromChannels(std::max(color.red() - amount, 0), std::max(color.green() - amount, 0),
                             std::max(color.blue() - amount, 0));
}

QColor LighterColor(const QColor& color, int amount)
{
    return ColorFromChannels(std::min(color.red() + amount, 255), std::min(color.green() + amount, 255),
                             std::min(color.blue() + amount, 255));
}

int ColorMean(const QColor& color)
{
    // Integer division drops the remainder: (127, 128, 128) gives 383 / 3 = 127, which ShiftColor
    // still counts as dark.
    return (color.red() + color.green() + color.blue()) / 3;
}

QColor ShiftColor(const QColor& color, int first, int second, int third, bool fromWhite)
{
    const int mean = ColorMean(color);
    if (second == -1)
        second = first;
    if (third == -1)
        third = second;
    // The -1 defaults must be settled before this sign change, since a flipped -1 would no longer
    // be recognised.
    if (mean < 128 && !fromWhite) {
        first = -first;
        second = -second;
        third = -third;
    }

    const int channel[3] = {color.red(), color.green(), color.blue()};
    const int largest = std::max({channel[0], channel[1], channel[2]});
    const int smallest = std::min({channel[0], channel[1], channel[2]});
    const auto count = [&](int value) { return int(std::count(channel, channel + 3, value)); };
    int shift[3];
    // With amounts 10, 20, 30 the colour (200, 100, 100) becomes (190, 80, 80): the tied lower
    // channels both take 20.
    for (int c = 0; c < 3; ++c) {
        // Tied channels share the second amount, whether they tie at the top or the bottom.
        if (largest == smallest)
            shift[c] = second;
        else if (channel[c] == largest)
            shift[c] = count(largest) == 2 ? second : first;
        else if (channel[c] == smallest)
            shift[c] = count(smallest) == 2 ? second : third;
        else
            shift[c] = second;
    }

    // The ranks still come from the colour itself; only the starting point turns white.
    const int base[3] = {fromWhite ? 255 : channel[0], fromWhite ? 255 : channel[1],
                         fromWhite ? 255 : channel[2]};
    return ColorFromChannels(base[0] - shift[0], base[1] - shift[1], base[2] - shift[2]);
}

QColor AddColors(const QColor& base, const QColor& overlay, int alpha)
{
    // Alpha 0 keeps the base and 255 gives the overlay; alpha 51 mixes 100 and 200 into 120.
    const double wa = 100 - (alpha / 255.0) * 100;
    const double wb = 100 - wa;
    auto mix = [&](int a, int b) { return int((a * wa + b * wb) / 100); };
    return ColorFromChannels(mix(base.red(), overlay.red()), mix(base.green(), overlay.green()),
                             mix(base.blue(), overlay.blue()));
}

QColor ToGray(const QColor& color)
{
    // The weighted sum is truncated, so pure green (0, 255, 0) gives 149.
    const int g = int((0.2989 * color.red() + 0.587 * color.green()) + 0.114 * color.blue());
    return ColorFromChannels(g, g, g);
}

} // namespace RibbonModule
