/*
 * Checks the shapes that shade a picture pixel by pixel, the point-to-ellipse distance and the
 * grey copy. The shapes paint into the picture they are given, while ToGray leaves its source
 * alone and returns a new one. Expected levels come from a pixel's distance to the shape, with
 * fractions cut off and not rounded, so 231.5 is listed as 231.
 */
#include "ribbon/ShadedShapes.h"
#include "RibbonTestSupport.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

using namespace RibbonModule;

namespace {

unsigned at(const Picture& picture, int x, int y)
{
    // Alpha is dropped so that pixels compare directly with 0xRRGGBB numbers;
    // ShapesLeaveEveryPixelOpaque looks at alpha separately.
    return picture.image().pixel(x, y) & 0xFFFFFFu;
}

struct PixelCase
{
    int x, y;
    unsigned expected;
};

} // namespace

TEST(ShadedShapesTest, RoundRectShadeBandAddsTwelvePerPixelAndClamps)
{
    Picture picture(20, 20);
    // The rectangle spans 5 to 5 + 5 = 10, both included. At distance d outside it, the level is
    // 160 + (d - 1) / 2 x 95 + 12 x d, cut to 0..255, up to d = 1 + 2 = 3; further out the second
    // colour is used as it is.
    Picture& result = RoundRectShade(picture, 5, 5, 5, 5, 1, 2, rgb(0xA0A0A0), rgb(0xFFFFFF));
    // The returned reference is the argument itself, so calls can be chained without a copy.
    EXPECT_EQ(&result, &picture);
    // Distance 2 gives 160 + 47.5 + 24 = 231.5, so 231. Distance 3 gives 160 + 95 + 36 = 291,
    // which must stop at 255 and not wrap round.
    const PixelCase cases[] = {
        {7, 7, 0xA0A0A0},    {5, 5, 0xA0A0A0},  {10, 10, 0xA0A0A0}, // inside, bounds included
        {11, 7, grey(172)},  {4, 7, grey(172)}, {7, 11, grey(172)}, // distance 1
        {12, 7, grey(231)},                                         // distance 2
        {13, 7, 0xFFFFFF},                                          // asks for 291
        {14, 7, 0xFFFFFF},                                          // beyond the band
        {11, 11, grey(196)},                                        // 1.41 from the corner
        {3, 3, 0xFFFFFF},                                           // asks for 280
        {0, 0, 0xFFFFFF},
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(at(picture, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(ShadedShapesTest, RoundRectShadeWithBlackInsideClampsBelowZero)
{
    // Just outside the rectangle the law starts below the inside level: -0.5 x 255 + 12.
    Picture picture(12, 12);
    // Column 7 is 1 pixel from the edge at 6, so its level is -127.5 + 12 = -115.5, which has to
    // end as 0.
    RoundRectShade(picture, 4, 4, 2, 2, 1.5, 1, rgb(0x000000), rgb(0xFFFFFF));
    EXPECT_EQ(at(picture, 7, 5), 0x000000u);
    EXPECT_EQ(at(picture, 8, 5), grey(151)); // (2 - 1.5) / 1 x 255 + 12 x 2
}

TEST(ShadedShapesTest, RoundShadeRampsFromTheRadius)
{
    Picture picture(30, 30);
    // Full first colour up to radius 5, then a straight ramp over 10 pixels: distance 10 gives (10
    // - 5) / 10 x 255 = 127.5, so 127. The extra 12 per pixel of RoundRectShade is absent here.
    RoundShade(picture, 10, 10, 5, 10, rgb(0x000000), rgb(0xFFFFFF));
    const PixelCase cases[] = {
        {10, 10, 0x000000}, {15, 10, 0x000000}, {20, 10, grey(127)},
        {25, 10, 0xFFFFFF}, {26, 10, 0xFFFFFF}, {10, 0, grey(127)},
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(at(picture, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(ShadedShapesTest, OvalShadeDeepensFromTheOutline)
{
    Picture picture(80, 22);
    // The level falls from 255 by 20 x distance / 7.3745, where 7.3745 is the distance from the
    // box corner to the ellipse. The centre lies 11 from the outline, so it drops 29.8 to 225,
    // below the 235 of the first colour.
    OvalShade(picture, 40, 11, 40, 11, rgb(0xEBEBEB), rgb(0xFFFFFF));
    const PixelCase cases[] = {
        {40, 0, grey(255)},                                        // on the outline
        {40, 11, grey(225)},                                       // the centre, deeper than the normaliser
        {1, 11, grey(252)},  {5, 11, grey(242)}, {0, 0, 0xFFFFFF}, // outside
        {79, 21, 0xFFFFFF},
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(at(picture, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(ShadedShapesTest, ShapesLeaveEveryPixelOpaque)
{
    Picture picture(8, 8);
    picture.image().fill(Qt::transparent);
    RoundShade(picture, 4, 4, 1, 2, rgb(0x000000), rgb(0xFFFFFF));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(qAlpha(picture.image().pixel(x, y)), 255) << x << "," << y;
}

TEST(ShadedShapesTest, DegenerateShapesDoNotFail)
{
    Picture picture(4, 4);
    // Zero half-axes and zero band widths would be divisors in the ramps, so these calls only have
    // to finish. An empty picture must come back empty.
    OvalShade(picture, 0, 0, 0, 0, rgb(0x000000), rgb(0xFFFFFF));
    RoundShade(picture, 1, 1, 1, 0, rgb(0x000000), rgb(0xFFFFFF));
    RoundRectShade(picture, 1, 1, 1, 1, 0, 0, rgb(0x000000), rgb(0xFFFFFF));
    Picture none;
    EXPECT_TRUE(RoundShade(none, 1, 1, 1, 1, rgb(0), rgb(0xFFFFFF)).isNull());
}

TEST(ShadedShapesTest, DistancePointEllipse)
{
    struct Case
    {
        int u, v;
        double a, b;
        double distance;
        int iterations;
        double nearX, nearY;
    };
    // Points are relative to the centre. On the long axis near the centre the tip is not the
    // nearest point: from (2, 0) it is 8 away, but (2.6667, 4.8189) is only 4.8648 away. Points on
    // an axis need no iteration.
    const Case cases[] = {
        {-11, -11, 11, 11, 4.5563, 5, -7.7782, -7.7782},
        {0, 0, 11, 11, 11, 0, 0, 11},
        {20, 0, 10, 5, 10, 0, 10, 0},
        {2, 0, 10, 5, 4.8648, 0, 2.6667, 4.8189},
        {0, -7, 10, 5, 2, 0, 0, -5},
        // A tall ellipse is solved on its transposed form and the point turned back.
        {0, -20, 5, 10, 10, 0, 0, -10},
    };
    for (const Case& c : cases) {
        // None of the cases expects these start values, so an output that is never written makes
        // the test fail.
        int iterations = -99;
        double nearX = 99;
        double nearY = 99;
        const double distance = DistancePointEllipse(c.u, c.v, c.a, c.b, iterations, nearX, nearY);
        EXPECT_NEAR(distance, c.distance, 1e-4) << c.u << "," << c.v;
        EXPECT_EQ(iterations, c.iterations) << c.u << "," << c.v;
        EXPECT_NEAR(nearX, c.nearX, 1e-4) << c.u << "," << c.v;
        EXPECT_NEAR(nearY, c.nearY, 1e-4) << c.u << "," << c.v;
    }
    int iterations = 0;
    double nearX = 0;
    double nearY = 0;
    EXPECT_NEAR(DistancePointEllipse(-40, -11, 40, 11, iterations, nearX, nearY), 7.3745, 1e-4);
}

TEST(ShadedShapesTest, GreyCopyIsHalfTransparentAndLeavesTheOriginal)
{
    Picture red(3, 2);
    red.image().fill(QColor(255, 0, 0));
    red.setPixel(2, 1, QColor(255, 0, 0, 0)); // a white (transparent) mask pixel
    const Picture copy = ToGray(red);
    // An ASSERT, because the loops below would read outside a copy of another size.
    ASSERT_EQ(copy.size(), QSize(3, 2));
    const QImage mask = copy.mask();
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const bool hidden = x == 2 && y == 1;
            EXPECT_EQ(mask.pixel(x, y) & 0xFFFFFFu, hidden ? 0xFFFFFFu : 0x7F7F7Fu) << x << "," << y;
            // The colour under a fully transparent pixel is left open, so only its mask is
            // checked. Elsewhere pure red becomes grey 76, about 0.3 x 255, and the mask holds
            // 127, half of 255.
            if (!hidden) {
                EXPECT_EQ(copy.image().pixel(x, y) & 0xFFFFFFu, 0x4C4C4Cu) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(red.image().pixel(0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(red.image().pixel(2, 1), qRgba(255, 0, 0, 0));
    EXPECT_TRUE(ToGray(Picture()).isNull());
}
