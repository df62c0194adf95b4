/*
 * Checks the conversion between a Picture and its icon text, which is a PNG file in Base64 broken
 * into lines of 76 characters. Icon2XML and ToPicture are tested as a pair on whole pictures,
 * while EncodeIconText and DecodeIconText are tested on raw bytes. Reading is lenient about line
 * ends but strict about everything else: a foreign character, another image format or a damaged
 * PNG yields a null picture. The helpers load test data, encode images and compare pixels.
 */
#include "ribbon/IconText.h"
#include "platform/Picture.h"
#include "ribbon/BuiltInPictures.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QtEndian>

using namespace RibbonModule;

namespace {

// Empty parts are kept, so a trailing line end would show up as a final 0, and a carriage return
// would count as part of its line.
QList<int> lineLengths(const QString& text)
{
    QList<int> lengths;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lengths << int(line.size());
    return lengths;
}

// Gives empty bytes if the file cannot be opened; callers notice through their size check or
// because no picture comes out.
QByteArray readData(const QString& relative)
{
    QFile file(TestFolders::dataFile(relative));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Both images are brought to the same format first, so a difference in storage alone does not
// count as a difference in pixels.
bool samePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            // A hidden pixel's colour carries nothing.
            if (qAlpha(p) != qAlpha(q) || (qAlpha(p) != 0 && p != q))
                return false;
        }
    return true;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

TEST(IconTextTest, RoundTripKeepsSizeAndPixelsWithTransparency)
{
    Picture picture(16, 16);
    // Alpha is 255 where x * y is a multiple of 3 and x * y itself elsewhere, which is never 0
    // there. Opaque and partly transparent pixels are thus mixed, and the only fully transparent
    // one is set separately below.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            picture.setPixel(x, y,
                             QColor(x * 16, y * 16, (x + y) * 8, (x * y) % 3 == 0 ? 255 : (x * y) % 256));
    picture.setPixel(0, 1, QColor(255, 255, 255, 0));
    const QString text = Icon2XML(picture);
    const Picture back = ToPicture(text);
    ASSERT_FALSE(back.isNull());
    EXPECT_TRUE(samePixels(back.image(), picture.image()));
    EXPECT_EQ(back.pixel(0, 1).alpha(), 0);
}

TEST(IconTextTest, WrittenInLinesOf76WithoutATrailingLineEnd)
{
    Picture picture(40, 30);
    picture.image().fill(QColor(10, 20, 30, 128));
    const QString text = Icon2XML(picture);
    const QList<int> lengths = lineLengths(text);
    ASSERT_GE(lengths.size(), 2);
    // Every line but the last must be full; the last may hold 1 to 76 characters, so an empty one,
    // meaning a trailing line end, fails.
    for (int i = 0; i + 1 < lengths.size(); ++i)
        EXPECT_EQ(lengths[i], 76) << i;
    EXPECT_GE(lengths.last(), 1);
    EXPECT_LE(lengths.last(), 76);
    for (const QChar c : text)
        EXPECT_TRUE(c.isLetterOrNumber() || c == u'+' || c == u'/' || c == u'=' || c == u'\n')
            << int(c.unicode());
}

TEST(IconTextTest, A201BytePngGivesFourLinesAndDecodesToTheSamePixels)
{
    const QByteArray png = readData(QStringLiteral("ribbon/icon201.png"));
    ASSERT_EQ(png.size(), 201);
    const QString text = EncodeIconText(png);
    // 201 bytes are 67 groups of three, giving 268 characters without padding: three lines of 76
    // and 40 left over.
    EXPECT_EQ(lineLengths(text), (QList<int>{76, 76, 76, 40}));
    const Picture back = ToPicture(text);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(16, 16));
    EXPECT_TRUE(samePixels(back.image(), QImage::fromData(png, "PNG")));
}

TEST(IconTextTest, ExactLinesEndWithoutALineEnd)
{
    // 114 bytes make 152 characters, exactly two full lines, so the total of 153 allows for the
    // one line end between them and none after the second.
    const QString text = EncodeIconText(QByteArray(114, 'x'));
    EXPECT_EQ(text.size(), 153);
    EXPECT_EQ(lineLengths(text), (QList<int>{76, 76}));
    EXPECT_EQ(EncodeIconText(QByteArray()), QString());
}

TEST(IconTextTest, AnyLineEndsReadBackTheSamePicture)
{
    const QString stored = RibbonPictures::HouseIconText();
    QString flat = stored;
    flat.remove(QLatin1Char('\r'));
    // Keeps the insert positions used below inside the text.
    ASSERT_GT(flat.size(), 152);
    const Picture reference = ToPicture(flat);
    ASSERT_FALSE(reference.isNull());
    const QString variants[] = {
        stored,
        EncodeIconText(QByteArray::fromBase64(flat.toLatin1())),
        QString(flat).insert(152, QLatin1String("\r\n")).insert(76, QLatin1String("\r\n")),
        QString(flat).insert(100, QLatin1Char('\n')).insert(3, QLatin1Char('\r')),
        QLatin1String("\n") + flat + QLatin1String("\r\n"),
    };
    for (const QString& text : variants) {
        const Picture picture = ToPicture(text);
        ASSERT_FALSE(picture.isNull()) << text.toStdString();
        EXPECT_TRUE(samePixels(picture.image(), reference.image())) << text.toStdString();
    }
}

TEST(IconTextTest, NoPictureIsTheEmptyText)
{
    EXPECT_EQ(Icon2XML(Picture()), QString());
    EXPECT_TRUE(ToPicture(QString()).isNull());
    EXPECT_TRUE(ToPicture(QStringLiteral("\r\n")).isNull());
}

TEST(IconTextTest, TextThatHoldsNoPngGivesNoPicture)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray truncated = encoded(image, "PNG");
    // Takes away the closing 12-byte IEND chunk and cuts into the chunk before it.
    truncated.chop(20);
    const QString house = RibbonPictures::HouseIconText();
    // The first four texts contain characters outside the Base64 alphabet, and a single one at the
    // end of a good icon is enough for refusal. The others are valid Base64 whose bytes are not a
    // complete PNG; the last holds just the eight signature bytes.
    const QString cases[] = {
        QStringLiteral("not base64!"),
        QStringLiteral("@@@@"),
        house + QStringLiteral("#"),
        QString(house).replace(10, 1, QChar(0x00E9)),
        QString::fromLatin1(QByteArray("plain text, not a picture").toBase64()),
        // Pictures in other formats are not read: icon texts hold PNG files only.
        QString::fromLatin1(encoded(image, "BMP").toBase64()),
        QString::fromLatin1(encoded(image, "JPG").toBase64()),
        QString::fromLatin1(truncated.toBase64()),
        QString::fromLatin1(QByteArray("\x89PNG\r\n\x1a\n").toBase64()),
    };
    for (const QString& text : cases)
        EXPECT_TRUE(ToPicture(text).isNull()) << text.left(60).toStdString();
}

TEST(IconTextTest, HugeDeclaredPictureIsRefusedWithoutDecoding)
{
    // A header declaring 60000 x 60000 pixels is refused at once, before any pixel is decoded.
    QByteArray png = readData(QStringLiteral("ribbon/icon201.png"));
    // Also guards the writes below, which need the header bytes to be there.
    ASSERT_EQ(png.size(), 201);
    // In a PNG the 8-byte signature and the length and type of the first chunk come before offset
    // 16, where the width is stored, followed by the height at 20, both big-endian.
    qToBigEndian<quint32>(60000, png.data() + 16);
    qToBigEndian<quint32>(60000, png.data() + 20);
    EXPECT_TRUE(ToPicture(EncodeIconText(png)).isNull());
    // The same icon with the size it really has is read: the declared size is what refuses it.
    // How long the refusal takes is measured by bench_ribbon (BM_RefuseHugeDeclaredIcon).
    EXPECT_FALSE(ToPicture(EncodeIconText(readData(QStringLiteral("ribbon/icon201.png")))).isNull());
}

TEST(IconTextTest, DecodingReportsBadBase64)
{
    // Starts as true so that the failure has to be written by the call; the good text is then
    // decoded with ok still false, which proves that success is written too.
    bool ok = true;
    EXPECT_TRUE(DecodeIconText(QStringLiteral("ab$d"), &ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(DecodeIconText(QStringLiteral("aGVs\r\nbG8="), &ok), QByteArray("hello"));
    EXPECT_TRUE(ok);
}
