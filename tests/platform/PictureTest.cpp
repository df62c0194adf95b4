/*
 * Exercises Picture from creation and loading to masks and flood fill, on small images whose
 * pixels can be worked out by hand. Most images come from grid, which asks a function for each
 * pixel, and bmpHeader supplies files that claim sizes they do not hold. Two rules run through the
 * mask tests: alpha is 255 minus the mask's grey, and a hidden pixel keeps its colour. Loading
 * never reports trouble by anything but a null picture and, on request, a LoadFailure reason.
 */
#include "platform/Picture.h"

#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <functional>

#include <QBuffer>
#include <QDataStream>
#include <QFile>

namespace {

// A BMP header (no pixel data) that declares the given size, as a damaged or hostile file
// might.
QByteArray bmpHeader(qint32 width, qint32 height)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // BMP fields are little-endian, while QDataStream writes big-endian by default.
    out.setByteOrder(QDataStream::LittleEndian);
    // The 14-byte file header plus the 40-byte info header.
    const quint32 dataOffset = 54;
    out.writeRawData("BM", 2);
    // The file size field says 118, 54 of headers and the 64 zero bytes appended below, so it
    // agrees with the real length and the declared width and height are what a loader has to
    // judge.
    out << quint32(dataOffset + 64) << quint16(0) << quint16(0) << dataOffset;
    out << quint32(40) << width << height << quint16(1) << quint16(24) << quint32(0) << quint32(0)
        << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    bytes.append(64, '\0');
    return bytes;
}

// Format_RGB32 has no alpha, so any transparency in a loaded or split picture comes from Picture
// and not from the source.
QImage grid(int width, int height, const std::function<QRgb(int, int)>& color)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, color(x, y));
    return image;
}

} // namespace

TEST(PictureTest, NewPictureIsWhiteAndOpaque)
{
    Picture picture(4, 3);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(4, 3));
    EXPECT_EQ(picture.image().format(), QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(picture.pixel(x, y).rgba(), qRgba(255, 255, 255, 255)) << x << "," << y;
    // A picture with no mask shows everywhere: its mask is black.
    EXPECT_EQ(picture.mask().pixel(3, 2), qRgb(0, 0, 0));
}

// Both kinds of limit are tried: 30000 by 1 is too long a side, while 15000 by 15000 has sides
// that would pass but makes 225 million pixels.
TEST(PictureTest, ImpossibleSizesGiveANullPicture)
{
    EXPECT_TRUE(Picture(0, 5).isNull());
    EXPECT_TRUE(Picture(-3, 5).isNull());
    EXPECT_TRUE(Picture(30000, 1).isNull());
    EXPECT_TRUE(Picture(15000, 15000).isNull());
    EXPECT_TRUE(Picture().isNull());
}

TEST(PictureTest, PixelsOutsideThePictureAreIgnored)
{
    Picture picture(2, 2);
    EXPECT_FALSE(picture.pixel(2, 0).isValid());
    EXPECT_FALSE(picture.pixel(-1, 0).isValid());
    picture.setPixel(5, 5, Qt::red); // must not write anywhere
    // A fill that starts outside has no pixel to compare with and must leave the picture alone;
    // the white pixel checked next shows that it did.
    picture.floodFill(-1, 0, Qt::red);
    EXPECT_EQ(picture.pixel(1, 1).rgba(), qRgba(255, 255, 255, 255));
}

TEST(PictureTest, LoadsBmpPngAndJpeg)
{
    TestFolders folders;
    // Three areas: red on the left, green at the top right, blue at the bottom right. The corners
    // (0, 0) and (5, 3) are read back, so a mirrored or upside-down picture would fail, even
    // within the JPEG tolerance of 40.
    const QImage source = grid(6, 4, [](int x, int y) {
        return x < 3 ? qRgb(200, 30, 40) : (y < 2 ? qRgb(10, 220, 30) : qRgb(20, 40, 230));
    });
    for (const char* format : {"bmp", "png", "jpg"}) {
        const QString path = folders.root() + "/picture." + format;
        ASSERT_TRUE(source.save(path, format)) << format;
        const Picture picture = Picture::load(path);
        ASSERT_FALSE(picture.isNull()) << format;
        EXPECT_EQ(picture.size(), QSize(6, 4)) << format;
        EXPECT_EQ(picture.image().format(), QImage::Format_ARGB32) << format;
        // JPEG is lossy: close is enough there.
        const int tolerance = QByteArray(format) == "jpg" ? 40 : 0;
        const QColor left = picture.pixel(0, 0);
        EXPECT_NEAR(left.red(), 200, tolerance) << format;
        EXPECT_NEAR(left.green(), 30, tolerance) << format;
        EXPECT_EQ(left.alpha(), 255) << format;
        EXPECT_NEAR(picture.pixel(5, 3).blue(), 230, tolerance) << format;
    }
}

TEST(PictureTest, UnreadableFilesGiveANullPicture)
{
    TestFolders folders;
    QByteArray png;
    {
        const QImage image = grid(40, 40, [](int x, int) { return qRgb(x * 6, 0, 0); });
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Saved to memory so that a real PNG can be cut: its first 30 bytes hold the 8-byte
        // signature but end inside the first chunk, which would need 33.
        image.save(&buffer, "PNG");
    }
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty.png", QByteArray()},
        {"text.png", QByteArray("this is not a picture at all")},
        {"cut.png", png.left(30)},
        {"huge-side.bmp", bmpHeader(30000, 2)},
        {"huge-area.bmp", bmpHeader(15000, 15000)},
        {"negative.bmp", bmpHeader(-5, 2)},
    };
    for (const Case& c : cases) {
        const QString path = TestFolders::writeBytes(folders.root() + "/" + c.name, c.bytes);
        // Both loaders must refuse every file, not just the plain one.
        EXPECT_TRUE(Picture::load(path).isNull()) << c.name;
        EXPECT_TRUE(Picture::loadMasked(path).isNull()) << c.name;
    }
    EXPECT_TRUE(Picture::load(folders.root() + "/missing.png").isNull());
    EXPECT_TRUE(Picture::load(QString()).isNull());
}

TEST(PictureTest, LoadSaysWhyItFailed)
{
    TestFolders folders;
    // A valid picture one pixel wider than the limit, and one just at it.
    const QString wide = folders.root() + "/wide.png";
    // Only two rows high, so the pixel count stays small and the width alone decides.
    ASSERT_TRUE(grid(20001, 2, [](int, int) { return qRgb(0, 0, 0); }).save(wide, "PNG"));
    const QString atLimit = folders.root() + "/at-limit.png";
    ASSERT_TRUE(grid(20000, 2, [](int, int) { return qRgb(0, 0, 0); }).save(atLimit, "PNG"));
    struct Case
    {
        const char* name;
        QString path;
        Picture::LoadFailure expected;
    };
    // The tall and the area files have only 64 bytes after their headers, so TooLarge must be
    // decided from the declared size; decoding first would find them unreadable. 10001 by 10000
    // has sides well under 20000 and fails on its count of 100,010,000 pixels. A negative width
    // counts as unreadable, not as too large.
    const Case cases[] = {
        {"valid at the limit", atLimit, Picture::LoadFailure::None},
        {"valid but too wide", wide, Picture::LoadFailure::TooLarge},
        {"too tall", TestFolders::writeBytes(folders.root() + "/tall.bmp", bmpHeader(3, 20001)),
         Picture::LoadFailure::TooLarge},
        {"too many pixels", TestFolders::writeBytes(folders.root() + "/area.bmp", bmpHeader(10001, 10000)),
         Picture::LoadFailure::TooLarge},
        {"text", TestFolders::writeBytes(folders.root() + "/text.png", "not a picture"),
         Picture::LoadFailure::Unreadable},
        {"empty", TestFolders::writeBytes(folders.root() + "/empty.png", QByteArray()),
         Picture::LoadFailure::Unreadable},
        {"negative", TestFolders::writeBytes(folders.root() + "/negative.bmp", bmpHeader(-5, 2)),
         Picture::LoadFailure::Unreadable},
        {"missing", folders.root() + "/missing.png", Picture::LoadFailure::Unreadable},
        {"no path", QString(), Picture::LoadFailure::Unreadable},
    };
    for (const Case& c : cases) {
        // Starts on a wrong answer, so a load that leaves the reason unset is caught.
        Picture::LoadFailure failure = Picture::LoadFailure::Unreadable;
        if (c.expected == Picture::LoadFailure::Unreadable)
            failure = Picture::LoadFailure::None;
        const Picture picture = Picture::load(c.path, &failure);
        EXPECT_EQ(failure, c.expected) << c.name;
        EXPECT_EQ(picture.isNull(), c.expected != Picture::LoadFailure::None) << c.name;
    }
}

TEST(PictureTest, MaskedBitmapSplitsPictureAndMask)
{
    // Left half: colours; right half: black (shows), white (hides), mid grey (blends).
    const QImage source = grid(6, 2, [](int x, int y) {
        const QRgb colors[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
        const QRgb masks[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(128, 128, 128)};
        // The second row of the mask is black throughout, so pixel (2, 1) must be opaque although
        // (2, 0) above it is blended: each row uses its own mask.
        return x < 3 ? colors[x] : (y == 0 ? masks[x - 3] : qRgb(0, 0, 0));
    });
    const Picture picture = Picture::fromMasked(source);
    ASSERT_EQ(picture.size(), QSize(3, 2));
    EXPECT_EQ(picture.pixel(0, 0).rgba(), qRgba(255, 0, 0, 255));
    EXPECT_EQ(picture.pixel(1, 0).alpha(), 0);
    // The hidden pixel keeps its colour, so a later mask can show it again.
    EXPECT_EQ(picture.pixel(1, 0).green(), 255);
    // 255 - 128 = 127; mask() turns it back into 128 below.
    EXPECT_EQ(picture.pixel(2, 0).alpha(), 127);
    EXPECT_EQ(picture.pixel(2, 1).alpha(), 255);
    const QImage mask = picture.mask();
    EXPECT_EQ(mask.size(), QSize(3, 2));
    EXPECT_EQ(qGray(mask.pixel(0, 0)), 0);
    EXPECT_EQ(qGray(mask.pixel(1, 0)), 255);
    EXPECT_EQ(qGray(mask.pixel(2, 0)), 128);
}

TEST(PictureTest, MaskedBitmapWithOddWidthKeepsPictureAndMaskAligned)
{
    // Width 7: a 3-pixel picture, its mask in columns 3..5, column 6 unused.
    const QImage source = grid(7, 1, [](int x, int) {
        const QRgb row[] = {qRgb(10, 10, 10), qRgb(20, 20, 20),    qRgb(30, 30, 30), qRgb(255, 255, 255),
                            qRgb(0, 0, 0),    qRgb(255, 255, 255), qRgb(0, 0, 0)};
        return row[x];
    });
    // Half of 7 rounds down to 3, so the mask starts at column 3 and reads white, black, white:
    // alpha 0, 255, 0. Starting one column later would read black, white, black and turn every
    // result around.
    const Picture picture = Picture::fromMasked(source);
    ASSERT_EQ(picture.size(), QSize(3, 1));
    EXPECT_EQ(picture.pixel(0, 0).alpha(), 0);
    EXPECT_EQ(picture.pixel(1, 0).alpha(), 255);
    EXPECT_EQ(picture.pixel(2, 0).alpha(), 0);
    EXPECT_EQ(picture.pixel(1, 0).red(), 20);

    EXPECT_TRUE(Picture::fromMasked(QImage()).isNull());
    // A width of 1 halves to 0 and leaves no picture.
    EXPECT_TRUE(Picture::fromMasked(grid(1, 4, [](int, int) { return qRgb(0, 0, 0); })).isNull());
}

TEST(PictureTest, LoadMaskedReadsADoubleWidthFile)
{
    TestFolders folders;
    const QImage source = grid(32, 16, [](int x, int y) {
        if (x < 16)
            return qRgb(0, 0, 200);
        // A checkerboard in which odd sums hide. Pixel (15, 14) has the sum 29 and is hidden; (15,
        // 15) has 30 and shows. Reading the last row and column also catches a mask shifted by
        // one.
        return (x - 16 + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    });
    const QString path = folders.root() + "/marker.bmp";
    ASSERT_TRUE(source.save(path, "BMP"));
    const Picture picture = Picture::loadMasked(path);
    ASSERT_EQ(picture.size(), QSize(16, 16));
    EXPECT_EQ(picture.pixel(0, 0).rgba(), qRgba(0, 0, 200, 255));
    EXPECT_EQ(picture.pixel(1, 0).alpha(), 0);
    EXPECT_EQ(picture.pixel(15, 14).alpha(), 0);
    EXPECT_EQ(picture.pixel(15, 15).alpha(), 255);
}

TEST(PictureTest, ApplyMaskSetsAlphaFromGrey)
{
    Picture picture(3, 1);
    picture.setPixel(0, 0, QColor(1, 2, 3));
    const QImage mask = grid(3, 1, [](int x, int) {
        // Greys 0, 100 and 200 give the alphas 255, 155 and 55.
        const int g = x * 100;
        return qRgb(g, g, g);
    });
    picture.applyMask(mask);
    EXPECT_EQ(picture.pixel(0, 0).rgba(), qRgba(1, 2, 3, 255));
    EXPECT_EQ(picture.pixel(1, 0).alpha(), 155);
    EXPECT_EQ(picture.pixel(2, 0).alpha(), 55);
    EXPECT_EQ(qGray(picture.mask().pixel(2, 0)), 200);

    // A mask of another size is stretched over the picture.
    picture.applyMask(grid(1, 1, [](int, int) { return qRgb(255, 255, 255); }));
    EXPECT_EQ(picture.pixel(0, 0).alpha(), 0);
    EXPECT_EQ(picture.pixel(2, 0).alpha(), 0);

    // No mask at all: everything shows again, colours intact.
    picture.applyMask(QImage());
    EXPECT_EQ(picture.pixel(0, 0).rgba(), qRgba(1, 2, 3, 255));
    EXPECT_EQ(picture.pixel(2, 0).alpha(), 255);
}

TEST(PictureTest, FloodFillIsFourConnected)
{
    // A diagonal of black pixels: a four-connected fill cannot slip between its corners.
    Picture picture(6, 6);
    // Blackens the pixels where x + y is 5, which splits the square into two white triangles that
    // touch only at corners.
    for (int i = 0; i < 6; ++i)
        picture.setPixel(i, 5 - i, Qt::black);
    picture.floodFill(0, 0, Qt::red);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Red above the diagonal, black on it, and white still below it, where an
            // eight-connected fill would have leaked.
            const QRgb expected = x + y < 5    ? qRgba(255, 0, 0, 255)
                                  : x + y == 5 ? qRgba(0, 0, 0, 255)
                                               : qRgba(255, 255, 255, 255);
            EXPECT_EQ(picture.pixel(x, y).rgba(), expected) << x << "," << y;
        }
    }
}

TEST(PictureTest, FloodFillComparesTheWholePixelIncludingAlpha)
{
    Picture picture(3, 1);
    picture.setPixel(1, 0, QColor(255, 255, 255, 0)); // white but hidden: a different pixel
    // The hidden pixel has the same red, green and blue as its neighbours, but its alpha of 0
    // makes it a border, so the fill stops at the first pixel and the third stays white.
    picture.floodFill(0, 0, Qt::blue);
    EXPECT_EQ(picture.pixel(0, 0).rgba(), qRgba(0, 0, 255, 255));
    EXPECT_EQ(picture.pixel(1, 0).rgba(), qRgba(255, 255, 255, 0));
    EXPECT_EQ(picture.pixel(2, 0).rgba(), qRgba(255, 255, 255, 255));

    // Filling with the colour already there changes nothing and ends.
    picture.floodFill(0, 0, Qt::blue);
    EXPECT_EQ(picture.pixel(0, 0).rgba(), qRgba(0, 0, 255, 255));
}

TEST(PictureTest, FloodFillKeepingOpacityRecoloursASoftEdgedShape)
{
    // One dark colour at three opacities, next to a half-hidden white pixel and the ground.
    Picture picture(5, 1);
    picture.setPixel(0, 0, QColor(0x48, 0x4A, 0x4E, 255));
    picture.setPixel(1, 0, QColor(0x48, 0x4A, 0x4E, 160));
    picture.setPixel(2, 0, QColor(0x48, 0x4A, 0x4E, 0));
    picture.setPixel(3, 0, QColor(255, 255, 255, 90));
    // The last argument makes the fill compare colour without alpha and keep each pixel's own
    // alpha. Starting at the pixel with alpha 160 it spreads both ways, even into the fully hidden
    // one, and stops at the white pixel with alpha 90.
    picture.floodFill(1, 0, QColor(0x73, 0x83, 0x99), true);
    EXPECT_EQ(picture.pixel(0, 0).rgba(), qRgba(0x73, 0x83, 0x99, 255));
    EXPECT_EQ(picture.pixel(1, 0).rgba(), qRgba(0x73, 0x83, 0x99, 160));
    EXPECT_EQ(picture.pixel(2, 0).rgba(), qRgba(0x73, 0x83, 0x99, 0));
    EXPECT_EQ(picture.pixel(3, 0).rgba(), qRgba(255, 255, 255, 90));
    EXPECT_EQ(picture.pixel(4, 0).rgba(), qRgba(255, 255, 255, 255));
}

TEST(PictureTest, FloodFillFollowsALongWindingPath)
{
    // A serpentine corridor of about two million pixels: deep enough to overflow the stack of
    // any fill that recurses per pixel.
    const int size = 1500;
    Picture picture(size, size);
    // A reference to the picture's own image, so the walls drawn through it are what floodFill
    // meets.
    QImage& image = picture.image();
    for (int y = 1; y < size; y += 2) {
        // Every odd row is a wall with one opening, at alternating ends: y = 1 opens at 1499, y =
        // 3 at 0, y = 5 at 1499 again. The fill has to cross each open row from end to end to
        // reach the next.
        const int gap = (y / 2) % 2 ? 0 : size - 1;
        for (int x = 0; x < size; ++x)
            if (x != gap)
                image.setPixel(x, y, qRgba(0, 0, 0, 255));
    }
    picture.floodFill(0, 0, Qt::green);
    // This pixel lies in row 1498, the last open row, just past the opening of wall 1497, so it
    // turns green only if the fill came through all the walls before it.
    EXPECT_EQ(picture.pixel(size - 1, size - 2).rgba(), qRgba(0, 255, 0, 255));
    EXPECT_EQ(picture.pixel(size - 1, 1).rgba(), qRgba(0, 255, 0, 255)); // the first gap
    // The middle of the first wall, which the fill must go round and not paint.
    EXPECT_EQ(picture.pixel(size / 2, 1).rgba(), qRgba(0, 0, 0, 255));
}
