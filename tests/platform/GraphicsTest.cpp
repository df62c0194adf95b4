/*
 * Pins down which pixels Graphics paints and how it measures text. Shapes are painted in black on
 * a white picture, and the helpers then count the pixels that are not white or find the box around
 * them. An area at x, y with size w, h covers columns x to x + w - 1 and rows y to y + h - 1,
 * outlines stay inside it, and lines include both end points. Text is compared with Qt's own
 * metrics or with a second way of drawing it. Painting sits in an inner scope so that it has ended
 * before the image is read.
 */
#include "platform/Graphics.h"

#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <functional>

namespace {

// QImage::pixel returns alpha as well, so these match only fully opaque pixels.
const QRgb kWhite = qRgba(255, 255, 255, 255);
const QRgb kBlack = qRgba(0, 0, 0, 255);

// Anything but opaque white counts as set, including a smoothed grey edge or a transparent pixel.
bool isSet(const QImage& image, int x, int y)
{
    return image.pixel(x, y) != kWhite;
}

int countSet(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += isSet(image, x, y);
    return n;
}

// The smallest rectangle holding every pixel that is not white.
QRect inked(const QImage& image)
{
    // Starts null, and uniting a null rectangle with another gives the other. An image without ink
    // therefore returns QRect(), which the "empty fill" case expects.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isSet(image, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// True when every pixel is either white or black: nothing was smoothed.
bool onlyWhiteAndBlack(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kWhite && image.pixel(x, y) != kBlack)
                return false;
    return true;
}

// Runs paint on a fresh picture with black already chosen, so a test sets only what it is about.
// Values a test needs from inside, such as a text width, are carried out through captured
// variables.
QImage draw(int width, int height, const std::function<void(Graphics&)>& paint)
{
    Picture picture(width, height);
    {
        Graphics g(&picture.image());
        g.ForeColor = Qt::black;
        paint(g);
    }
    return picture.image();
}

} // namespace

TEST(GraphicsTest, FillRectCoversExactlyWidthTimesHeight)
{
    const QImage image = draw(20, 12, [](Graphics& g) { g.FillRect(2, 3, 10, 5); });
    EXPECT_TRUE(isSet(image, 2, 3));
    // The last pixel inside is x = 2 + 10 - 1 = 11, y = 3 + 5 - 1 = 7. The unset pixels below lie
    // just past an edge or corner.
    EXPECT_TRUE(isSet(image, 11, 7));
    EXPECT_FALSE(isSet(image, 12, 8));
    EXPECT_FALSE(isSet(image, 12, 7));
    EXPECT_FALSE(isSet(image, 11, 8));
    EXPECT_FALSE(isSet(image, 1, 3));
    EXPECT_FALSE(isSet(image, 2, 2));
    EXPECT_EQ(countSet(image), 50);
}

TEST(GraphicsTest, DrawRectOutlinesTheInsideOfItsArea)
{
    struct Case
    {
        double penWidth;
        // The 50 pixels of the area less the hole in the middle. A three-pixel pen needs 6 rows
        // for top and bottom but only 5 exist, so no hole is left and the area is simply full.
        int expectedPixels;
    };
    // 10 x 5: a one-pixel frame leaves 8 x 3 inside, a two-pixel frame 6 x 1.
    for (const Case c : {Case{1, 50 - 24}, Case{2, 50 - 6}, Case{3, 50}}) {
        const QImage image = draw(20, 12, [&](Graphics& g) {
            g.PenWidth = c.penWidth;
            g.DrawRect(2, 3, 10, 5);
        });
        EXPECT_EQ(inked(image), QRect(2, 3, 10, 5)) << c.penWidth;
        EXPECT_EQ(countSet(image), c.expectedPixels) << c.penWidth;
        EXPECT_TRUE(isSet(image, 11, 7)) << c.penWidth;
        EXPECT_FALSE(isSet(image, 12, 8)) << c.penWidth;
    }
    // No pen width is set, so this also fixes the default: a one-pixel frame leaves (3, 4), the
    // first pixel inside, white.
    const QImage thin = draw(20, 12, [](Graphics& g) { g.DrawRect(2, 3, 10, 5); });
    EXPECT_FALSE(isSet(thin, 3, 4));
}

TEST(GraphicsTest, ShapesStayInsideTheirAreaWithoutSmoothing)
{
    struct Case
    {
        const char* name;
        std::function<void(Graphics&, double, double, double, double)> paint;
    };
    const Case cases[] = {
        {"FillRect", [](Graphics& g, double x, double y, double w, double h) { g.FillRect(x, y, w, h); }},
        {"DrawRect", [](Graphics& g, double x, double y, double w, double h) { g.DrawRect(x, y, w, h); }},
        {"FillRoundRect",
         [](Graphics& g, double x, double y, double w, double h) { g.FillRoundRect(x, y, w, h, 8, 6); }},
        {"DrawRoundRect",
         [](Graphics& g, double x, double y, double w, double h) { g.DrawRoundRect(x, y, w, h, 8, 6); }},
        {"FillOval", [](Graphics& g, double x, double y, double w, double h) { g.FillOval(x, y, w, h); }},
        {"DrawOval", [](Graphics& g, double x, double y, double w, double h) { g.DrawOval(x, y, w, h); }},
    };
    for (const Case& c : cases) {
        const QImage image = draw(40, 30, [&](Graphics& g) { c.paint(g, 3, 4, 25, 15); });
        // Equality checks both directions: the shape may not spill out, and it must touch all four
        // sides, columns 3 to 27 and rows 4 to 18.
        EXPECT_EQ(inked(image), QRect(3, 4, 25, 15)) << c.name;
        EXPECT_TRUE(onlyWhiteAndBlack(image)) << c.name;
    }
}

TEST(GraphicsTest, AntiAliasSmoothsWhenAskedFor)
{
    const QImage image = draw(40, 30, [](Graphics& g) {
        g.AntiAlias = true;
        // An oval is used because its curve crosses pixels. A rectangle on whole coordinates
        // covers its pixels fully and would have nothing to smooth.
        g.FillOval(3, 4, 25, 15);
    });
    EXPECT_FALSE(onlyWhiteAndBlack(image));
}

TEST(GraphicsTest, RoundedCornersAreGivenAsDiameters)
{
    // Diameter 10 makes a corner of radius 5: the top edge is straight from x = 5 on.
    const QImage image = draw(30, 30, [](Graphics& g) { g.FillRoundRect(0, 0, 20, 20, 10, 10); });
    EXPECT_TRUE(isSet(image, 5, 0));
    EXPECT_TRUE(isSet(image, 0, 5));
    // The bottom edge is row 19, straight up to x = 20 - 5 - 1 = 14.
    EXPECT_TRUE(isSet(image, 14, 19));
    // The centre of this pixel is (2.5, 0.5), which lies 2.5 across and 4.5 up from the corner's
    // centre at (5, 5). That is about 5.1 away, just beyond the radius of 5, so the pixel is cut
    // off.
    EXPECT_FALSE(isSet(image, 2, 0));
    EXPECT_FALSE(isSet(image, 0, 2));
    EXPECT_FALSE(isSet(image, 19, 17));
    EXPECT_TRUE(isSet(image, 10, 10));

    const QImage outline = draw(30, 30, [](Graphics& g) { g.DrawRoundRect(0, 0, 20, 20, 10, 10); });
    EXPECT_TRUE(isSet(outline, 5, 0));
    EXPECT_FALSE(isSet(outline, 2, 0));
    EXPECT_FALSE(isSet(outline, 10, 10));
    // The ring is closed: filling from the inside never reaches the outside.
    Picture ring(outline);
    ring.floodFill(10, 10, Qt::red);
    EXPECT_EQ(ring.pixel(25, 25).rgba(), kWhite);
    // This pixel is inside the 20 x 20 area but outside the rounded corner, so it would turn red
    // if the curve had a gap.
    EXPECT_EQ(ring.pixel(0, 0).rgba(), kWhite);
}

TEST(GraphicsTest, LinesIncludeBothEndPoints)
{
    struct Case
    {
        int x1, y1, x2, y2;
    };
    // Covers both directions, flat, upright and slanted lines, and a single point. For example
    // (1,1)-(8,5) spans 7 by 4 and must give 7 + 1 = 8 pixels, and (5,5)-(5,5) gives 1.
    const Case cases[] = {
        {2, 2, 9, 2}, {9, 2, 2, 2}, {4, 1, 4, 8}, {1, 1, 8, 5}, {8, 5, 1, 1}, {3, 9, 9, 3}, {5, 5, 5, 5},
    };
    for (const Case& c : cases) {
        const QImage image = draw(12, 12, [&](Graphics& g) { g.DrawLine(c.x1, c.y1, c.x2, c.y2); });
        const QString name = QStringLiteral("(%1,%2)-(%3,%4)").arg(c.x1).arg(c.y1).arg(c.x2).arg(c.y2);
        EXPECT_TRUE(isSet(image, c.x1, c.y1)) << name.toStdString();
        EXPECT_TRUE(isSet(image, c.x2, c.y2)) << name.toStdString();
        // One pixel per step along the longer axis: no overshoot past either end.
        EXPECT_EQ(countSet(image), std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1)
            << name.toStdString();
        // QRect built from two points includes both corners, so no 1 is added here.
        EXPECT_EQ(inked(image), QRect(QPoint(std::min(c.x1, c.x2), std::min(c.y1, c.y2)),
                                      QPoint(std::max(c.x1, c.x2), std::max(c.y1, c.y2))))
            << name.toStdString();
        EXPECT_TRUE(onlyWhiteAndBlack(image)) << name.toStdString();
    }
}

TEST(GraphicsTest, WideLinesCoverBothEndPoints)
{
    const QImage image = draw(20, 20, [](Graphics& g) {
        g.PenWidth = 3;
        g.DrawLine(5, 5, 12, 5);
    });
    EXPECT_TRUE(isSet(image, 5, 5));
    EXPECT_TRUE(isSet(image, 12, 5));
    // A three-pixel pen is centred on the line: with y = 5 it covers rows 4, 5 and 6.
    EXPECT_TRUE(isSet(image, 8, 4));
    EXPECT_TRUE(isSet(image, 8, 6));
    EXPECT_FALSE(isSet(image, 8, 8));
    EXPECT_TRUE(onlyWhiteAndBlack(image));
}

TEST(GraphicsTest, ClearRectPaintsWhiteOverExactlyItsArea)
{
    Picture picture(20, 12);
    {
        Graphics g(&picture.image());
        g.ForeColor = Qt::black;
        // Everything is black first, so what ClearRect paints can be told from the background.
        g.FillRect(0, 0, 20, 12);
        g.ForeColor = Qt::red; // ClearRect ignores the colour
        g.ClearRect(2, 3, 10, 5);
    }
    const QImage& image = picture.image();
    EXPECT_EQ(image.pixel(2, 3), kWhite);
    EXPECT_EQ(image.pixel(11, 7), kWhite);
    EXPECT_EQ(image.pixel(12, 7), kBlack);
    EXPECT_EQ(image.pixel(11, 8), kBlack);
    // All 240 pixels were set and 50 were cleared, which leaves 190.
    EXPECT_EQ(countSet(image), 20 * 12 - 50);
}

TEST(GraphicsTest, SystemFontAtSizeZeroIsThePlatformFont)
{
    const QFont platform = QApplication::font();
    // "System" with size 0 stands for the application's font as it is, not for a font of no size.
    const QFont system = Graphics::font(QStringLiteral("System"), 0);
    EXPECT_EQ(system.family(), platform.family());
    // A QFont holds its size in points or in pixels and gives -1 for the other. Comparing both
    // shows that the unit was kept too.
    EXPECT_EQ(system.pointSizeF(), platform.pointSizeF());
    EXPECT_EQ(system.pixelSize(), platform.pixelSize());
    EXPECT_FALSE(system.bold());

    const QFont sized = Graphics::font(QStringLiteral("System"), 12, true, true);
    EXPECT_EQ(sized.family(), platform.family());
    // A size other than 0 is taken in pixels, while the family still comes from the platform.
    EXPECT_EQ(sized.pixelSize(), 12);
    EXPECT_TRUE(sized.bold());
    EXPECT_TRUE(sized.italic());

    // Other names are passed on. QFont::family returns the family asked for, so the font need not
    // be installed.
    EXPECT_EQ(Graphics::font(QStringLiteral("DejaVu Serif"), 10).family(), QStringLiteral("DejaVu Serif"));
}

TEST(GraphicsTest, TextIsMeasuredInTheCurrentFont)
{
    // Left unfilled because nothing is drawn; the image only serves as the device to measure for.
    QImage image(10, 10, QImage::Format_ARGB32);
    Graphics g(&image);
    g.TextSize = 12;
    const double small = g.StringWidth(QStringLiteral("Vexlor Tool"));
    // The metrics are made for the same image, so both sides use its resolution.
    const QFontMetricsF metrics(g.currentFont(), &image);
    EXPECT_DOUBLE_EQ(small, metrics.horizontalAdvance(QStringLiteral("Vexlor Tool")));
    EXPECT_GT(small, 0);
    EXPECT_DOUBLE_EQ(g.StringWidth(QString()), 0);
    EXPECT_DOUBLE_EQ(g.TextAscent(), metrics.ascent());
    EXPECT_GE(g.TextHeight(), g.TextAscent());

    g.TextSize = 24;
    // The size doubles, but hinting and rounding can keep the width from doubling exactly, so 1.5
    // times is enough.
    EXPECT_GT(g.StringWidth(QStringLiteral("Vexlor Tool")), small * 1.5);
    g.Bold = true;
    EXPECT_EQ(g.currentFont().bold(), true);
}

TEST(GraphicsTest, DrawStringSitsOnTheBaseline)
{
    const int x = 5;
    const int baseline = 30;
    double width = 0;
    double ascent = 0;
    const QImage image = draw(120, 40, [&](Graphics& g) {
        g.TextSize = 16;
        // Measured on the Graphics that draws the text, with its size already set, so the limits
        // below belong to this very font.
        width = g.StringWidth(QStringLiteral("HHH"));
        ascent = g.TextAscent();
        g.DrawString(QStringLiteral("HHH"), x, baseline);
    });
    const QRect ink = inked(image);
    ASSERT_FALSE(ink.isEmpty());
    // "H" has no descender: its ink ends on the row just above the baseline.
    EXPECT_EQ(ink.bottom(), baseline - 1);
    // The ascent is a fraction and pixels are whole, so it is rounded up; rounding down could
    // reject a correct top row. The width below is treated the same way.
    EXPECT_GE(ink.top(), baseline - qCeil(ascent));
    EXPECT_GE(ink.left(), x);
    EXPECT_LE(ink.right(), x + qCeil(width));
}

TEST(GraphicsTest, ScaledPicturesAreNotSmoothedByDefault)
{
    QImage checker(2, 2, QImage::Format_ARGB32);
    checker.setPixel(0, 0, kBlack);
    checker.setPixel(1, 1, kBlack);
    checker.setPixel(1, 0, kWhite);
    checker.setPixel(0, 1, kWhite);
    // The last four numbers choose the source area, the four before them the target. Scaling 2 x 2
    // to 8 x 8 turns each source pixel into a 4 x 4 block.
    const QImage image = draw(12, 12, [&](Graphics& g) { g.DrawPicture(checker, 2, 2, 8, 8, 0, 0, 2, 2); });
    EXPECT_TRUE(onlyWhiteAndBlack(image));
    EXPECT_EQ(inked(image), QRect(2, 2, 8, 8));
    // Two black blocks of 16 pixels each.
    EXPECT_EQ(countSet(image), 32);
    // The first black block covers columns 2 to 5, and the white one beside it starts at column 6,
    // so the edge between them must be sharp.
    EXPECT_TRUE(isSet(image, 5, 5));
    EXPECT_FALSE(isSet(image, 6, 5));
}

TEST(GraphicsTest, APainterOwnedElsewhereStaysUsable)
{
    QImage image(6, 6, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        // Given a painter instead of an image, Graphics only borrows it: its destructor must not
        // end the painting.
        Graphics g(&painter);
        g.ForeColor = Qt::black;
        g.FillRect(0, 0, 2, 2);
    }
    ASSERT_TRUE(painter.isActive());
    painter.fillRect(QRect(4, 4, 1, 1), Qt::black);
    painter.end();
    // Four pixels from the 2 x 2 square and one painted after the Graphics was gone.
    EXPECT_EQ(countSet(image), 5);
}

TEST(GraphicsTest, PixelFormsFollowTheSameRules)
{
    const struct
    {
        const char* name;
        std::function<void(QPainter&)> paint;
        QRect box;
        // The 6 x 4 frame has 24 pixels less a 4 x 2 hole, which is 16. The 1 x 1 frame is a
        // single pixel where all four sides meet. The backward line from x = 9 to 3 counts both
        // ends, which is 7.
        int count;
    } cases[] = {
        {"fill", [](QPainter& p) { Graphics::fillPixels(p, 2, 3, 10, 5, Qt::black); }, QRect(2, 3, 10, 5),
         50},
        {"empty fill", [](QPainter& p) { Graphics::fillPixels(p, 2, 3, 0, 5, Qt::black); }, QRect(), 0},
        {"frame", [](QPainter& p) { Graphics::framePixels(p, 1, 1, 6, 4, Qt::black); }, QRect(1, 1, 6, 4),
         16},
        {"one-pixel frame", [](QPainter& p) { Graphics::framePixels(p, 4, 4, 1, 1, Qt::black); },
         QRect(4, 4, 1, 1), 1},
        {"line backwards", [](QPainter& p) { Graphics::linePixels(p, 9, 2, 3, 2, Qt::black); },
         QRect(3, 2, 7, 1), 7},
        {"vertical line", [](QPainter& p) { Graphics::linePixels(p, 5, 1, 5, 8, Qt::black); },
         QRect(5, 1, 1, 8), 8},
    };
    for (const auto& c : cases) {
        Picture picture(20, 12);
        {
            // The painter has to be destroyed before the image is read below.
            QPainter painter(&picture.image());
            c.paint(painter);
        }
        EXPECT_EQ(inked(picture.image()), c.box) << c.name;
        EXPECT_EQ(countSet(picture.image()), c.count) << c.name;
    }
}

// A word drawn from the store of laid-out words looks exactly like the same text drawn
// directly, and measures the same, in every style and again from the store.
TEST(GraphicsTest, StoredWordsDrawAndMeasureLikeStrings)
{
    // Quotes, a letter that reaches below the baseline, and spaces at both ends are included,
    // since spaces add to the width without leaving ink.
    const QString words[] = {QStringLiteral("<button"), QStringLiteral("action="),
                             QStringLiteral("\"#FF8000\""), QStringLiteral("Wg"), QStringLiteral("  x  ")};
    for (const bool bold : {false, true})
        for (const QString& word : words) {
            QImage direct(120, 30, QImage::Format_RGB32);
            QImage stored(120, 30, QImage::Format_RGB32);
            direct.fill(Qt::white);
            stored.fill(Qt::white);
            // The second pass asks for the same word again, so it can come from the store. Both
            // images are painted over twice, which keeps them comparable even where smoothed edges
            // grow darker.
            for (int pass = 0; pass < 2; ++pass) {
                Graphics a(&direct);
                Graphics b(&stored);
                for (Graphics* g : {&a, &b}) {
                    g->TextSize = 13;
                    g->Bold = bold;
                    // A colour other than black shows that a stored word is drawn in the current
                    // colour.
                    g->ForeColor = QColor(0, 0, 0xC0);
                }
                a.DrawString(word, 5, 20);
                b.DrawWord(word, 5, 20);
                EXPECT_DOUBLE_EQ(b.WordWidth(word), a.StringWidth(word)) << word.toStdString();
            }
            // Compares the whole images pixel by pixel, so a shift by one pixel or a different
            // edge shade fails.
            EXPECT_EQ(direct, stored) << word.toStdString() << (bold ? " bold" : "");
        }
}
