/*
 * Pins the exact pixels that gradient, gradient2 and gradientExp paint through a Graphics onto an
 * in-memory QImage. Every case but the drawing-colour one goes through drawn, which fills a
 * surface with kGround, runs the drawing lambda and returns the image for reading. A ramp of
 * positive length n covers n + 1 lines, both end colours included, unless the surface ends first,
 * so the checks read the end lines and often the ground just outside them. Levels between the ends
 * are truncated, not rounded.
 */
#include "ribbon/Gradients.h"
#include "RibbonTestSupport.h"
#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <vector>

using namespace RibbonModule;

namespace {

// A marker ground, so every pixel a ramp leaves alone can be told from one it drew.
constexpr QRgb kGround = 0xFFFF00FFu;

QImage surface(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(kGround);
    return image;
}

// Graphics gets a pointer to the local image, so whatever draw paints is in the image handed back.
QImage drawn(int width, int height, const std::function<void(Graphics&)>& draw)
{
    QImage image = surface(width, height);
    Graphics g(&image);
    draw(g);
    return image;
}

// Drops the alpha byte so that results compare directly with 0xRRGGBB literals; checks for undrawn
// ground compare the full pixel with kGround instead.
unsigned at(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFFu;
}

// Compares all four channels. The ramps checked with it run between black and white, so anything
// they drew would be grey and could not pass for the ground colour.
bool untouched(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kGround)
                return false;
    return true;
}

// Levels at distances 0 to 10 of a ramp of length 10. They fit 255 * (11^(d/10) - 1) / 10 with the
// fraction cut off: d = 5 gives 59.07, so 59, and d = 1 gives 6.9, so 6.
const std::vector<int> kExpBlackToWhite = {0, 6, 15, 26, 41, 59, 81, 111, 148, 195, 255};
// Not simply 255 minus the table above: the falling value is truncated as well, so each inner pair
// adds up to 254. At d = 1, 255 - 6.9 = 248.1 gives 248, not 249.
const std::vector<int> kExpWhiteToBlack = {255, 248, 239, 228, 213, 195, 173, 143, 106, 59, 0};

} // namespace

TEST(GradientsTest, LinearRampOverRowsSpansTheWholeWidth)
{
    const QImage image =
        drawn(12, 12, [](Graphics& g) { gradient(g, 5, 4, rgb(0x000000), rgb(0xFFFFFF), true); });
    // Quarter steps of 255, cut off: 63.75 gives 0x3F, 127.5 gives 0x7F and 191.25 gives 0xBF.
    // Length 4 therefore means five rows, 5 to 9.
    const unsigned expected[] = {0x000000, 0x3F3F3F, 0x7F7F7F, 0xBFBFBF, 0xFFFFFF};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(at(image, 0, 5 + row), expected[row]) << row;
        EXPECT_EQ(at(image, 11, 5 + row), expected[row]) << row;
    }
    EXPECT_EQ(image.pixel(0, 4), kGround);
    EXPECT_EQ(image.pixel(11, 10), kGround);
}

TEST(GradientsTest, LinearRampOverColumnsSpansTheWholeHeight)
{
    // With the last argument false the steps run along x: start 2 and length 4 colour columns 2 to
    // 6, so columns 1 and 7 must still show the ground.
    const QImage image =
        drawn(12, 7, [](Graphics& g) { gradient(g, 2, 4, rgb(0x000000), rgb(0xFFFFFF), false); });
    const unsigned expected[] = {0x000000, 0x3F3F3F, 0x7F7F7F, 0xBFBFBF, 0xFFFFFF};
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(at(image, 2 + column, 0), expected[column]) << column;
        EXPECT_EQ(at(image, 2 + column, 6), expected[column]) << column;
    }
    EXPECT_EQ(image.pixel(1, 3), kGround);
    EXPECT_EQ(image.pixel(7, 3), kGround);
}

TEST(GradientsTest, SinglePrecisionWeightsTurnWhiteIntoFEFEFE)
{
    const QImage image =
        drawn(4, 10, [](Graphics& g) { gradient(g, 1, 6, rgb(0xFFFFFF), rgb(0xFFFFFF), true); });
    // Even between equal colours the two weighted parts can add up to just under 255 and truncate
    // to 254. With six steps this happens at 1/6 and 5/6 only; an implementation with more exact
    // arithmetic would fail here.
    for (int k = 0; k <= 6; ++k)
        EXPECT_EQ(at(image, 2, 1 + k), k == 1 || k == 5 ? 0xFEFEFEu : 0xFFFFFFu) << k;
}

TEST(GradientsTest, RampsLeaveTheDrawingColourAtTheirLastLine)
{
    // Built without drawn because ForeColor has to be read from the Graphics after each ramp.
    QImage image = surface(4, 10);
    Graphics g(&image);
    gradient(g, 0, 4, rgb(0x000000), rgb(0x204080), true);
    EXPECT_EQ(g.ForeColor, rgb(0x204080));
    gradient2(g, 0, 0, 3, 3, rgb(0x000000), rgb(0x102030), true);
    EXPECT_EQ(g.ForeColor, rgb(0x102030));
    // Runs backwards from row 9 to row 4, so the colour left behind belongs to the last line
    // drawn, not to the lowest one on the surface.
    gradientExp(g, 9, -5, rgb(0x000000), rgb(0x405060), true);
    EXPECT_EQ(g.ForeColor, rgb(0x405060));
}

TEST(GradientsTest, EmptyExtentsDrawNothing)
{
    // A length of zero draws nothing, not even the first line. A negative length is empty for
    // gradient, whereas gradientExp takes it as a backward ramp, so no negative case is listed for
    // that one. For gradient2 the extent that counts is the one along the ramp: height when the
    // flag is true, width when it is false.
    const std::vector<std::function<void(Graphics&)>> draws = {
        [](Graphics& g) { gradient(g, 2, 0, rgb(0), rgb(0xFFFFFF), true); },
        [](Graphics& g) { gradient(g, 5, -3, rgb(0), rgb(0xFFFFFF), true); },
        [](Graphics& g) { gradientExp(g, 2, 0, rgb(0), rgb(0xFFFFFF), false); },
        [](Graphics& g) { gradient2(g, 1, 1, 5, 0, rgb(0), rgb(0xFFFFFF), true); },
        [](Graphics& g) { gradient2(g, 1, 1, 0, 5, rgb(0), rgb(0xFFFFFF), false); },
        [](Graphics& g) { gradient2(g, 10, 1, 3, 3, rgb(0), rgb(0xFFFFFF), true); },  // left at the width
        [](Graphics& g) { gradient2(g, 1, 10, 3, 3, rgb(0), rgb(0xFFFFFF), false); }, // top at the height
    };
    for (size_t i = 0; i < draws.size(); ++i)
        EXPECT_TRUE(untouched(drawn(10, 10, draws[i]))) << i;
}

TEST(GradientsTest, ExponentialRampFollowsItsLawBothWays)
{
    struct Case
    {
        unsigned first, second;
        int start, length;
        const std::vector<int>* levels;
    };
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 1, 10, &kExpBlackToWhite},
        {0xFFFFFF, 0x000000, 1, 10, &kExpWhiteToBlack},
        // Backwards from row 20: the same colours on rows 20, 19, ... 10.
        {0x000000, 0xFFFFFF, 20, -10, &kExpBlackToWhite},
    };
    for (const Case& c : cases) {
        const QImage image = drawn(3, 24, [&](Graphics& g) {
            gradientExp(g, c.start, c.length, rgb(c.first), rgb(c.second), true);
        });
        const int direction = c.length > 0 ? 1 : -1;
        // Distance is counted from the start row in the direction of travel, so one table serves
        // both signs of length.
        for (int d = 0; d <= 10; ++d)
            EXPECT_EQ(at(image, 1, c.start + direction * d), grey((*c.levels)[size_t(d)]))
                << c.start << " " << c.length << " d=" << d;
        // The neighbours of the eleven painted rows: 0 and 12 for the forward ramps, 21 and 9 for
        // the backward one.
        EXPECT_EQ(image.pixel(1, c.start - direction), kGround);
        EXPECT_EQ(image.pixel(1, c.start + 11 * direction), kGround);
    }
}

TEST(GradientsTest, ExponentialRampOverColumns)
{
    const QImage image =
        drawn(12, 4, [](Graphics& g) { gradientExp(g, 0, 10, rgb(0x000000), rgb(0xFFFFFF), false); });
    for (int d = 0; d <= 10; ++d) {
        EXPECT_EQ(at(image, d, 0), grey(kExpBlackToWhite[size_t(d)])) << d;
        EXPECT_EQ(at(image, d, 3), grey(kExpBlackToWhite[size_t(d)])) << d;
    }
    EXPECT_EQ(image.pixel(11, 2), kGround);
}

TEST(GradientsTest, ConfinedRampStopsAtTheSurfaceEdgeKeepingItsColours)
{
    const QImage image =
        drawn(10, 20, [](Graphics& g) { gradient2(g, 2, 15, 4, 10, rgb(0x000000), rgb(0xFFFFFF), true); });
    // Rows 15..19 of a ramp whose full extent is 10 rows: row 19 carries 40 %.
    const unsigned levels[] = {0x000000, 0x191919, 0x333333, 0x4C4C4C, 0x666666};
    // The step is still a tenth of the range although only five rows fit: row 16 has 25.5, cut to
    // 0x19, and row 18 has 76.5, cut to 0x4C. Clipping must not squeeze the ramp into the visible
    // part.
    for (int row = 15; row <= 19; ++row) {
        const unsigned expected = levels[row - 15];
        EXPECT_EQ(at(image, 2, row), expected) << row;
        EXPECT_EQ(at(image, 6, row), expected) << row;
        EXPECT_EQ(image.pixel(1, row), kGround) << row;
        EXPECT_EQ(image.pixel(7, row), kGround) << row;
    }
    EXPECT_EQ(image.pixel(4, 14), kGround);
}

TEST(GradientsTest, ConfinedRampAcrossColumns)
{
    // Both extents are inclusive: width 4 covers columns 2 to 6 and height 2 covers rows 3 to 5.
    const QImage image =
        drawn(20, 10, [](Graphics& g) { gradient2(g, 2, 3, 4, 2, rgb(0x000000), rgb(0xFFFFFF), false); });
    const unsigned expected[] = {0x000000, 0x3F3F3F, 0x7F7F7F, 0xBFBFBF, 0xFFFFFF};
    for (int k = 0; k <= 4; ++k) {
        EXPECT_EQ(at(image, 2 + k, 3), expected[k]) << k;
        EXPECT_EQ(at(image, 2 + k, 5), expected[k]) << k;
        EXPECT_EQ(image.pixel(2 + k, 2), kGround) << k;
        EXPECT_EQ(image.pixel(2 + k, 6), kGround) << k;
    }
    EXPECT_EQ(image.pixel(7, 4), kGround);
}

TEST(GradientsTest, ConfinedRampOfZeroThicknessSetsOnePixelPerStep)
{
    // Zero across the ramp still leaves a line one pixel thick, unlike zero along it, which draws
    // nothing. The pixels on both sides are checked so that the line cannot grow wider unnoticed.
    const QImage column =
        drawn(10, 10, [](Graphics& g) { gradient2(g, 3, 2, 0, 4, rgb(0x000000), rgb(0xFFFFFF), true); });
    const QImage row =
        drawn(10, 10, [](Graphics& g) { gradient2(g, 2, 3, 4, 0, rgb(0x000000), rgb(0xFFFFFF), false); });
    const unsigned expected[] = {0x000000, 0x3F3F3F, 0x7F7F7F, 0xBFBFBF, 0xFFFFFF};
    for (int k = 0; k <= 4; ++k) {
        EXPECT_EQ(at(column, 3, 2 + k), expected[k]) << k;
        EXPECT_EQ(column.pixel(2, 2 + k), kGround) << k;
        EXPECT_EQ(column.pixel(4, 2 + k), kGround) << k;
        EXPECT_EQ(at(row, 2 + k, 3), expected[k]) << k;
        EXPECT_EQ(row.pixel(2 + k, 2), kGround) << k;
        EXPECT_EQ(row.pixel(2 + k, 4), kGround) << k;
    }
}
