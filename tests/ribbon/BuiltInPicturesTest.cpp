/*
 * Checks the ribbon's built-in pictures, which are kept as text and decoded into images. A table
 * test covers the text alphabet, the size and the transparent corners of each picture; the other
 * tests look at single pixels to pin down shape and colour. The helpers split a pixel into colour
 * and alpha, since a fully transparent pixel has no meaningful colour. The launcher test also runs
 * the flood fill that recolours a picture and compares the result with the original pixel by
 * pixel.
 */
#include "ribbon/BuiltInPictures.h"
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>

using namespace RibbonPictures;

namespace {

// Drops the alpha byte, so a half transparent edge pixel compares equal to a solid one of the same
// colour. Check the alpha separately where visibility matters.
unsigned colourAt(const Picture& picture, int x, int y)
{
    return picture.image().pixel(x, y) & 0xFFFFFFu;
}

int alphaAt(const Picture& picture, int x, int y)
{
    return qAlpha(picture.image().pixel(x, y));
}

// Counts the visible pixels of one colour within a column range.
int countVisible(const Picture& picture, unsigned colour, int fromX, int toX)
{
    // Both column bounds are inclusive, and a pixel with any alpha above 0 counts, soft edges
    // included.
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = fromX; x <= toX; ++x)
            if (alphaAt(picture, x, y) > 0 && colourAt(picture, x, y) == colour)
                ++count;
    return count;
}

// Accepts the Base64 alphabet with its padding and line breaks. The test below 128 is needed
// because isLetterOrNumber is also true for letters outside ASCII. An empty text passes, so the
// caller has to check the decoded picture as well.
bool onlyCharacters(const QString& text)
{
    for (const QChar c : text)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'+' && c != u'/' && c != u'=' &&
            c != u'\r' && c != u'\n')
            return false;
    return true;
}

} // namespace

TEST(BuiltInPicturesTest, EveryTextDecodesToItsSize)
{
    struct Case
    {
        const char* name;
        std::function<QString()> text;
        std::function<Picture()> picture;
        QSize size;
    };
    // Functions are stored rather than their results, so each picture is decoded inside the loop,
    // where a failure is reported with its name.
    const Case cases[] = {
        {"gear", GearIconText, GearIcon, QSize(22, 13)},
        {"disclosure", DisclosureText, Disclosure, QSize(16, 16)},
        {"launcher", OptionsLauncherText, OptionsLauncher, QSize(16, 14)},
        {"house", HouseIconText, HouseIcon, QSize(16, 16)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(onlyCharacters(c.text())) << c.name;
        const Picture picture = c.picture();
        // A null picture ends the test here, before the corner pixels of an empty image would be
        // read.
        ASSERT_FALSE(picture.isNull()) << c.name;
        EXPECT_EQ(picture.size(), c.size) << c.name;
        // Each stands on a transparent ground.
        EXPECT_EQ(alphaAt(picture, 0, 0), 0) << c.name;
        EXPECT_EQ(alphaAt(picture, picture.width() - 1, picture.height() - 1), 0) << c.name;
    }
}

TEST(BuiltInPicturesTest, GearIsACogwheelAndATriangle)
{
    const Picture gear = GearIcon();
    ASSERT_EQ(gear.size(), QSize(22, 13));
    EXPECT_GT(countVisible(gear, 0x4D4F55, 0, 12), 60);
    // The hub is hollow.
    EXPECT_EQ(alphaAt(gear, 6, 6), 0);
    // The downward triangle: five, three and one pixels.
    for (int x = 16; x <= 20; ++x)
        EXPECT_EQ(gear.image().pixel(x, 5), qRgba(0x4D, 0x4F, 0x55, 255)) << x;
    // These points and the count pin the triangle down: row 5 has columns 16 to 20, row 6 has 17
    // to 19 and row 7 has 18. That makes 5 + 3 + 1 = 9 pixels, and the count over columns 14 to 21
    // leaves no room for a stray one.
    EXPECT_EQ(alphaAt(gear, 15, 6), 0);
    EXPECT_EQ(alphaAt(gear, 18, 7), 255);
    EXPECT_EQ(alphaAt(gear, 17, 7), 0);
    EXPECT_EQ(countVisible(gear, 0x4D4F55, 14, 21), 9);
}

TEST(BuiltInPicturesTest, DisclosureIsTwoChevronsCentred)
{
    const Picture disclosure = Disclosure();
    for (int y = 0; y < 16; ++y) {
        // Each row is checked in both directions: rows 3 to 11 must show something, and the other
        // rows must be blank.
        int visible = 0;
        for (int x = 0; x < 16; ++x)
            if (alphaAt(disclosure, x, y) > 0) {
                ++visible;
                EXPECT_EQ(colourAt(disclosure, x, y), 0x484A4Eu) << x << "," << y;
            }
        // Nine rows high, rows 3 to 11, with as much room above as below.
        EXPECT_EQ(visible > 0, y >= 3 && y <= 11) << y;
    }
    // The tips point right.
    EXPECT_EQ(alphaAt(disclosure, 6, 7), 255);
    EXPECT_EQ(alphaAt(disclosure, 12, 7), 255);
    EXPECT_EQ(alphaAt(disclosure, 2, 7), 0);
}

TEST(BuiltInPicturesTest, LauncherChevronsTakeAColourByFloodFillKeepingTheirEdges)
{
    const Picture original = OptionsLauncher();
    ASSERT_EQ(original.size(), QSize(16, 14));
    EXPECT_EQ(original.image().pixel(2, 3), qRgba(0x48, 0x4A, 0x4E, 255));
    EXPECT_EQ(original.image().pixel(8, 3), qRgba(0x48, 0x4A, 0x4E, 255));

    // The fill works on a copy, so the original stays available for the comparisons. The seed (2,
    // 3) lies in the left chevron, within columns 0 to 7, and (8, 3) in the right one, within
    // columns 8 to 15.
    Picture left = original;
    left.floodFill(2, 3, QColor(0x738399), true);
    // One fill recolours one chevron.
    EXPECT_EQ(countVisible(left, 0x484A4E, 0, 7), 0);
    EXPECT_EQ(countVisible(left, 0x484A4E, 8, 15), countVisible(original, 0x484A4E, 8, 15));

    Picture both = left;
    both.floodFill(8, 3, QColor(0x738399), true);
    int soft = 0;
    int highlights = 0;
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb before = original.image().pixel(x, y);
            const QRgb after = both.image().pixel(x, y);
            // The fill may change a pixel's colour but not its alpha; otherwise the soft edges of
            // the chevrons would turn hard.
            EXPECT_EQ(qAlpha(after), qAlpha(before)) << x << "," << y;
            if (qAlpha(before) == 0)
                continue;
            if ((before & 0xFFFFFFu) == 0x484A4Eu) {
                EXPECT_EQ(after & 0xFFFFFFu, 0x738399u) << x << "," << y;
                // The comparison adds 1 for each partly transparent pixel of the chevron colour.
                soft += qAlpha(before) < 255;
            } else {
                // The faint white highlights stay white.
                EXPECT_EQ(before & 0xFFFFFFu, 0xFFFFFFu) << x << "," << y;
                EXPECT_EQ(after, before) << x << "," << y;
                ++highlights;
            }
        }
    }
    // Without these two checks the loop would also pass for a picture that has no soft edges or no
    // highlights at all.
    EXPECT_GT(soft, 0);
    EXPECT_GT(highlights, 0);
}

TEST(BuiltInPicturesTest, HouseHasExactlyTheGivenPixels)
{
    const QRgb dark = qRgba(0x1A, 0x1A, 0x1A, 255);
    const auto edge = [](int alpha) { return qRgba(0, 0, 0, alpha); };
    const auto light = [](int alpha) { return qRgba(255, 255, 255, alpha); };
    // Zero means fully transparent, so only the visible pixels need to be entered below.
    QRgb expected[16][16] = {};
    // Fills one row from fromX to toX, both included. The roof grows by one column on each side
    // per row, from columns 7 and 8 in row 3 to columns 3 to 12 in row 7.
    const auto put = [&](int y, int fromX, int toX, QRgb value) {
        for (int x = fromX; x <= toX; ++x)
            expected[y][x] = value;
    };
    put(3, 7, 8, edge(143));
    put(4, 6, 6, edge(144)), put(4, 7, 8, dark), put(4, 9, 9, edge(144));
    put(5, 5, 5, edge(143)), put(5, 6, 9, dark), put(5, 10, 10, edge(143));
    put(6, 4, 4, edge(144)), put(6, 5, 10, dark), put(6, 11, 11, edge(144));
    put(7, 3, 3, edge(144)), put(7, 4, 11, dark), put(7, 12, 12, edge(144));
    put(8, 3, 3, light(69)), put(8, 4, 11, dark), put(8, 12, 12, light(69));
    put(9, 4, 6, dark), put(9, 7, 8, light(75)), put(9, 9, 11, dark);
    for (int y : {10, 11})
        put(y, 4, 6, dark), put(y, 9, 11, dark);
    put(12, 4, 6, light(77)), put(12, 9, 11, light(77));

    const Picture house = HouseIcon();
    ASSERT_EQ(house.size(), QSize(16, 16));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Where nothing is expected, only the alpha is compared, because the colour of an
            // invisible pixel does not matter. Elsewhere all four channels must match.
            const QRgb actual = house.image().pixel(x, y);
            if (qAlpha(expected[y][x]) == 0)
                EXPECT_EQ(qAlpha(actual), 0) << x << "," << y;
            else
                EXPECT_EQ(actual, expected[y][x]) << x << "," << y;
        }
    }
}
