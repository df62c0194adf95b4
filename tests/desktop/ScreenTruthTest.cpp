// The walks' comparison of the painted window with a fresh rendering counts every pixel whose
// colour differs within the region looked at, wherever the widget lies in the window's picture,
// and no other.

#include "ScreenTruth.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>

namespace {

// A window's picture with a widget of 40 x 30 at (25, 12) in it, and the widget's fresh
// rendering, alike to begin with.
struct Pictures
{
    QImage painted{120, 60, QImage::Format_RGB32};
    QImage fresh{40, 30, QImage::Format_RGB32};
    QPoint at{25, 12};

    Pictures()
    {
        painted.fill(qRgb(200, 10, 10));
        fresh.fill(qRgb(30, 40, 50));
        for (int y = 0; y < fresh.height(); ++y)
            for (int x = 0; x < fresh.width(); ++x) {
                const QRgb colour = qRgb(x * 5, y * 7, (x + y) % 256);
                fresh.setPixel(x, y, colour);
                painted.setPixel(at.x() + x, at.y() + y, colour);
            }
    }
};

TEST(ScreenTruthPixels, CountsEveryDifferingPixelOfTheRegionAndNoOther)
{
    const QRegion whole(0, 0, 40, 30);
    const struct
    {
        const char* change;
        QPoint pixel; // in the widget
        QRgb painted; // the painted pixel's new value
        QRegion region;
        int differing;
    } cases[] = {
        {"nothing", {0, 0}, 0, whole, 0},
        {"the first pixel", {0, 0}, qRgb(1, 2, 3), whole, 1},
        {"the last pixel", {39, 29}, qRgb(1, 2, 3), whole, 1},
        {"a pixel in the middle of a row", {17, 9}, qRgb(255, 255, 255), whole, 1},
        {"only the alpha byte", {17, 9}, qRgba(17 * 5, 9 * 7, 26, 0), whole, 0},
        {"a pixel outside the region", {17, 9}, qRgb(1, 2, 3), QRegion(0, 0, 10, 30), 0},
        {"a pixel inside a region of two parts",
         {35, 20},
         qRgb(1, 2, 3),
         QRegion(0, 0, 10, 30) + QRegion(30, 15, 10, 15),
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Pictures p;
        if (c.painted != 0)
            p.painted.setPixel(p.at + c.pixel, c.painted);
        EXPECT_EQ(ScreenTruth::differingPixels(p.painted, p.at, p.fresh, c.region, 1), c.differing);
    }
}

TEST(ScreenTruthPixels, ARowOfDifferencesCountsEachAndTheWindowAroundTheWidgetIsNotLookedAt)
{
    Pictures p;
    for (int x = 0; x < 40; ++x)
        p.painted.setPixel(p.at.x() + x, p.at.y() + 4, qRgb(0, 0, 0) | (x == 0 ? 1 : 0));
    // The window's own pixels around the widget differ from anything, and are not counted.
    for (int x = 0; x < p.painted.width(); ++x)
        p.painted.setPixel(x, p.at.y() - 1, qRgb(9, 9, 9));
    int expected = 0;
    for (int x = 0; x < 40; ++x)
        expected +=
            (p.fresh.pixel(x, 4) & 0xFFFFFF) != (p.painted.pixel(p.at.x() + x, p.at.y() + 4) & 0xFFFFFF);
    EXPECT_GT(expected, 35);
    EXPECT_EQ(ScreenTruth::differingPixels(p.painted, p.at, p.fresh, QRegion(0, 0, 40, 30), 1), expected);
}

TEST(ScreenTruthPixels, AtTwiceTheDensityTheRegionCoversTwiceThePixels)
{
    // The widget is 20 x 15 units: its pictures hold 40 x 30 pixels.
    Pictures p;
    p.painted.setPixel(p.at + QPoint(39, 29), qRgb(1, 2, 3));
    EXPECT_EQ(ScreenTruth::differingPixels(p.painted, p.at, p.fresh, QRegion(0, 0, 20, 15), 2), 1);
    EXPECT_EQ(ScreenTruth::differingPixels(p.painted, p.at, p.fresh, QRegion(0, 0, 19, 15), 2), 0);
}

} // namespace
