#include "ResourceLists.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

namespace {

// Mean grey level of a rectangle of a picture.
double meanGrey(const QImage& image, const QRect& r)
{
    double sum = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            sum += qGray(image.pixel(x, y));
    return sum / (r.width() * r.height());
}

} // namespace

TEST(BundlePictures, GutterMarksAreSmallMaskedBitmaps)
{
    const char* names[] = {"bookmarksimg.bmp", "blockStartMarker.bmp", "blockEndMarker.bmp",
                           "blockFoldedMarker.bmp", "blockFoldedTrailMarker.bmp"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        QImageReader reader(bundleFile(name));
        EXPECT_EQ(reader.format(), "bmp");
        const QImage file = reader.read();
        ASSERT_FALSE(file.isNull());
        ASSERT_EQ(file.width() % 2, 0) << "picture and mask halves of one width";
        const int w = file.width() / 2;
        EXPECT_EQ(file.height(), 11);
        EXPECT_GE(w, 9);
        EXPECT_LE(w, 16);
        int shown = 0;
        for (int y = 0; y < file.height(); ++y) {
            for (int x = 0; x < w; ++x) {
                const QRgb m = file.pixel(w + x, y);
                ASSERT_TRUE(qRed(m) == qGreen(m) && qGreen(m) == qBlue(m));
                shown += qRed(m) < 128 ? 1 : 0;
            }
        }
        EXPECT_GT(shown, 8);
        EXPECT_LT(shown, w * file.height()) << "a mark with no transparent pixel hides the gutter";
    }
}

TEST(BundlePictures, FoldMarkersPointDifferentWays)
{
    // Start, end and folded markers must be told apart at a glance: their masks differ.
    auto mask = [](const char* name) {
        const QImage file(bundleFile(name));
        return file.copy(file.width() / 2, 0, file.width() / 2, file.height());
    };
    const QImage start = mask("blockStartMarker.bmp");
    const QImage end = mask("blockEndMarker.bmp");
    const QImage folded = mask("blockFoldedMarker.bmp");
    EXPECT_NE(start, end);
    EXPECT_NE(start, folded);
    EXPECT_NE(end, folded);
}

TEST(BundlePictures, CanvasCursorShowsItsHotSpot)
{
    const QImage file(bundleFile("SkinStandard.png"));
    ASSERT_EQ(file.size(), QSize(64, 32));
    // The hot spot (15, 15) is drawn black and shown, the corners are hidden.
    EXPECT_EQ(qGray(file.pixel(15, 15)), 0);
    EXPECT_EQ(qGray(file.pixel(32 + 15, 15)), 0);
    EXPECT_EQ(qGray(file.pixel(32 + 0, 0)), 255);
    EXPECT_EQ(qGray(file.pixel(32 + 31, 31)), 255);
}

TEST(BundlePictures, SplashLeavesDarkRoomForCaptionAndVersion)
{
    const QImage splash(bundleFile("Splashscreen3.png"));
    ASSERT_EQ(splash.size(), QSize(598, 458));
    // The start-up step is written in white from x 18 with its baseline at y 50, the version
    // in grey AAAAAA at size 14 from x 13 with its baseline at y 447: both need a dark,
    // quiet background.
    EXPECT_LT(meanGrey(splash, QRect(18, 34, 300, 20)), 50);
    EXPECT_LT(meanGrey(splash, QRect(13, 433, 220, 18)), 50);
}
