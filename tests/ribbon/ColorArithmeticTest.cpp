#include "ribbon/ColorArithmetic.h"

#include <gtest/gtest.h>

using namespace RibbonModule;

namespace {
QColor rgb(unsigned value)
{
    return QColor::fromRgb(QRgb(value));
}
unsigned hex(const QColor& c)
{
    return c.rgb() & 0xFFFFFFu;
}
} // namespace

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
        // From white: 255 minus each amount in the channel order of the colour.
        {0x102030, 10, 20, 30, true, 0xE1EBF5},
        // Channel values beyond 0..255 are clamped when the colour is built.
        {0x3399FF, -30, -1, -1, false, 0x51B7FF},
        {0x1979CA, 88, 138, 170, false, 0xC3FFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hex(ShiftColor(rgb(c.colour), c.first, c.second, c.third, c.fromWhite)), c.expected)
            << std::hex << c.colour;
}

TEST(ColorArithmeticTest, OtherChannelFormulas)
{
    EXPECT_EQ(hex(DarkerColor(rgb(0x000000), 10)), 0x000000u);
    EXPECT_EQ(hex(LighterColor(rgb(0xFFFFFF), 10)), 0xFFFFFFu);
    EXPECT_EQ(hex(DarkerColor(rgb(0x1979CA), 63)), 0x003A8Bu);
    EXPECT_EQ(hex(ToGray(rgb(0xFFFFFF))), 0xFEFEFEu);
    EXPECT_EQ(hex(ToGray(rgb(0xFF0000))), 0x4C4C4Cu);
    EXPECT_EQ(ColorMean(rgb(0x0000FF)), 85);
    EXPECT_EQ(ColorMean(rgb(0x7F7F80)), 127);
    EXPECT_EQ(hex(AddColors(rgb(0x000000), rgb(0xFFFFFF), 128)), 0x808080u);
    EXPECT_EQ(hex(AddColors(rgb(0x1979CA), rgb(0xFFFFFF), 32)), 0x3589D0u);
}
