/*
 * Checks the colour formulas of the ribbon against fixed results. Colours go in as 0xRRGGBB
 * through rgb and are compared through hex, which leaves the alpha out, so alpha is checked on its
 * own where it matters. The tests cover the shift by channel rank, the simpler lighter, darker,
 * gray, mean and mix formulas, and the clamping of channels to 0..255.
 */
#include "ribbon/ColorArithmetic.h"
#include "RibbonTestSupport.h"

#include <gtest/gtest.h>

using namespace RibbonModule;

// The first amount goes to the largest channel, the second to the middle one, the third to the
// smallest. For 0xDFE9F5 with 38, 32, 26 the channels 223, 233, 245 become 197, 201, 207, which is
// 0xC5C9CF. Dark colours are raised instead of lowered: 0x202020 plus 32 gives 0x404040. With -30,
// -1, -1 each channel takes the first amount.
TEST(ColorArithmeticTest, ShiftColorByChannelRank)
{
    struct Case
    {
        unsigned colour;
        int first, second, third;
        bool fromWhite;
        unsigned expected;
    };
    const Case cases[] = {
        {0xDFE9F5, 38, 32, 26, false, 0xC5C9CF},
        {0xDFE9F5, 202, 167, 106, false, 0x75422B},
        {0x202020, 38, 32, 26, false, 0x404040},
        {0xC0C0C0, -30, -1, -1, false, 0xDEDEDE},
        {0x7F7F80, 10, 20, 30, false, 0x93938A},
        {0xFF8080, 10, 20, 30, false, 0xF56C6C},
        {0x8080FF, 10, 20, 30, false, 0x6C6CF5},
        {0xFFFF80, 10, 20, 30, false, 0xEBEB62},
        {0xDFE9F5, 154, 176, 193, false, 0x1E395B},
        // Two equal channels share the second amount whichever channel stands apart.
        {0x80FF80, 10, 20, 30, false, 0x6CF56C},
        {0x80FFFF, 10, 20, 30, false, 0x62EBEB},
        // From white: 255 minus each amount in the channel order of the colour.
        {0x102030, 10, 20, 30, true, 0xE1EBF5},
        // Channel values beyond 0..255 are clamped when the colour is built.
        {0x3399FF, -30, -1, -1, false, 0x51B7FF},
        {0x1979CA, 88, 138, 170, false, 0xC3FFFF},
        {0x7F7F7F, 202, 167, 106, false, 0xFFFFFF},
        {0xF0F0F0, 0, 300, -1, false, 0x000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hex(ShiftColor(rgb(c.colour), c.first, c.second, c.third, c.fromWhite)), c.expected)
            << std::hex << c.colour;
}

TEST(ColorArithmeticTest, OtherChannelFormulas)
{
    EXPECT_EQ(hex(DarkerColor(rgb(0x000000), 10)), 0x000000u);
    EXPECT_EQ(hex(LighterColor(rgb(0xFFFFFF), 10)), 0xFFFFFFu);
    // 25 - 63 stops at 0, 121 - 63 is 58 and 202 - 63 is 139, which gives 0x003A8B.
    EXPECT_EQ(hex(DarkerColor(rgb(0x1979CA), 63)), 0x003A8Bu);
    EXPECT_EQ(hex(ToGray(rgb(0xFFFFFF))), 0xFEFEFEu);
    EXPECT_EQ(hex(ToGray(rgb(0xFF0000))), 0x4C4C4Cu);
    EXPECT_EQ(ColorMean(rgb(0x0000FF)), 85);
    EXPECT_EQ(ColorMean(rgb(0x7F7F80)), 127);
    EXPECT_EQ(hex(AddColors(rgb(0x000000), rgb(0xFFFFFF), 128)), 0x808080u);
    // The last argument is the second colour's share out of 255. Red goes from 25 towards 255 by
    // 230 * 32 / 255, about 28.9, and ends at 53, or 0x35.
    EXPECT_EQ(hex(AddColors(rgb(0x1979CA), rgb(0xFFFFFF), 32)), 0x3589D0u);
}

TEST(ColorArithmeticTest, ChannelsOutOfRangeAreClampedNotCarried)
{
    // (195, 259, 290) would put 259 into the red byte's neighbour when packed unclamped.
    const QColor shifted = ShiftColor(rgb(0x1979CA), 88, 138, 170, false);
    EXPECT_EQ(shifted.red(), 195);
    EXPECT_EQ(shifted.green(), 255);
    EXPECT_EQ(shifted.blue(), 255);
    // -5 becomes 0, 300 becomes 255 and 128 stays, so the result is 0x00FF80.
    EXPECT_EQ(hex(ColorFromChannels(-5, 300, 128)), 0x00FF80u);
    EXPECT_EQ(ColorFromChannels(-5, 300, 128).alpha(), 255);
}

TEST(ColorArithmeticTest, TopByteOfTheInputIsIgnored)
{
    // The input has an alpha of 0x40, yet the result is the same as for the opaque colour and is
    // opaque itself. Even a fully transparent white mixes in like a solid one.
    const QColor translucent = QColor::fromRgba(0x401979CA);
    EXPECT_EQ(hex(DarkerColor(translucent, 63)), 0x003A8Bu);
    EXPECT_EQ(DarkerColor(translucent, 63).alpha(), 255);
    EXPECT_EQ(hex(AddColors(rgb(0x1979CA), QColor::fromRgba(0x00FFFFFF), 32)), 0x3589D0u);
}

TEST(ColorArithmeticTest, AddColorsEndsAtItsTwoColours)
{
    EXPECT_EQ(hex(AddColors(rgb(0x1979CA), rgb(0x404040), 0)), 0x1979CAu);
    EXPECT_EQ(hex(AddColors(rgb(0x1979CA), rgb(0x404040), 255)), 0x404040u);
    EXPECT_EQ(hex(LighterColor(rgb(0x1979CA), 50)), 0x4BABFCu);
    // 202 + 63 is 265, so blue stops at 0xFF, while red 88 and green 184 are plain sums.
    EXPECT_EQ(hex(LighterColor(rgb(0x1979CA), 63)), 0x58B8FFu);
}
