/*
 * Paints single lines onto a small white image and checks the result in two ways: by the widths
 * the line stores and by the pixels on the image. Each test pairs a canvas with a line over its
 * own buffer; painting or measuring splits the line into runs and stores a width for each. Later
 * calls reuse those widths while font, size and the invisibles switch stay the same, so the order
 * of calls within a test matters. Expected widths come from measuring strings with the same
 * graphics object, which keeps the tests independent of the installed font.
 */
#include "editor/EditFieldGlobals.h"
#include "editor/GapBuffer.h"
#include "editor/TextLine.h"
#include "editor/TextPlaceholder.h"
#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <QImage>

using EditFieldGlobals::DarkerColor;

namespace {

struct Canvas
{
    // Declared before g, so it is destroyed after the graphics object that was built on it.
    QImage image{400, 40, QImage::Format_RGB32};
    std::unique_ptr<Graphics> g;
    Canvas()
    {
        image.fill(Qt::white);
        g = std::make_unique<Graphics>(&image);
        g->TextFont = "System";
        g->TextSize = 14;
    }
    // Subtracts the part of the text cell below the baseline, so the cell ends at row 30 of 40
    // whatever the font's metrics are.
    double baseline() { return 30 - (g->TextHeight() - g->TextAscent()); }
};

struct Line
{
    GapBuffer buffer;
    TextLine line;
    // The length passed on includes the line end: "abc\tdef\r" gives 8 with a delimiter of 1. The
    // line gets no text here; it reads it from the buffer handed to each call.
    explicit Line(const QString& text, int delimiter = 0)
        : line(0, static_cast<int>(text.size()), delimiter, 4, 0, -1)
    {
        buffer.setText(text);
    }
};

} // namespace

TEST(TextLinePaint, WidthUpToPositions)
{
    Canvas c;
    Line l("abc\tdef\r", 1);
    EXPECT_EQ(l.line.TextWidth(l.buffer, *c.g, false, 0), 0);
    EXPECT_TRUE(l.line.lastFont().isEmpty()); // nothing measured, nothing cached
    EXPECT_TRUE(l.line.runs.empty());

    const double ab = c.g->StringWidth("ab");
    EXPECT_NEAR(l.line.TextWidth(l.buffer, *c.g, false, 2), ab, 0.01);
    // -1 marks a run as unmeasured. Storing the width of "ab" for the run "abc" would make later
    // calls take it for the whole word.
    EXPECT_EQ(l.line.runs.width(0), -1.0F); // a partial word is not stored
    // Inside a tab the whole tab counts.
    const double tab = c.g->StringWidth("    ");
    const double abc = c.g->StringWidth("abc");
    // Run 1 is the tab. Resetting it to -1 forces a new measurement, which with a tab width of 4
    // must equal four spaces.
    l.line.runs.setWidth(1, -1);
    EXPECT_NEAR(l.line.TextWidth(l.buffer, *c.g, false, 4), abc + tab, 0.01);
    // The line end measures as one space when invisibles are shown, else nothing.
    const double def = c.g->StringWidth("def");
    // 99 lies past the line's 8 characters, so the measurement stops at the end of the line.
    EXPECT_NEAR(l.line.TextWidth(l.buffer, *c.g, false, 99), abc + tab + def, 0.01);
    EXPECT_NEAR(l.line.TextWidth(l.buffer, *c.g, true, 99), abc + tab + def + c.g->StringWidth(" "), 0.01);

    Line empty("");
    EXPECT_EQ(empty.line.TextWidth(empty.buffer, *c.g, false, -1), 0);
}

TEST(TextLinePaint, WidthsAreCachedPerFontSizeAndInvisibles)
{
    Canvas c;
    Line l("alpha beta\n", 1);
    l.line.Paint(l.buffer, *c.g, 0, c.baseline(), Qt::black, false, 0, 0, true);
    // The four runs are "alpha", the space, "beta" and the line end.
    ASSERT_EQ(l.line.runs.size(), 4u);
    const double measured = l.line.runs.width(0);
    EXPECT_GT(measured, 0);
    EXPECT_EQ(l.line.TotalWidth(), static_cast<int>(l.line.Width));
    // A second paint at the same font and size measures nothing: a planted width survives.
    for (size_t k = 0; k < l.line.runs.size(); ++k)
        l.line.runs.setWidth(k, 7);
    l.line.Paint(l.buffer, *c.g, 0, c.baseline(), Qt::black, false, 0, 0, true);
    EXPECT_EQ(l.line.runs.width(0), 7);
    // Four runs of 7 make 28: the line's width is summed from the stored widths, the line end's
    // included.
    EXPECT_EQ(l.line.Width, 28);
    // Another size, or the invisibles switched, measures every word again.
    c.g->TextSize = 20;
    l.line.Paint(l.buffer, *c.g, 0, c.baseline(), Qt::black, false, 0, 0, true);
    EXPECT_NE(l.line.runs.width(0), 7);
    // Planted again because the size change has replaced the widths; this time the invisibles
    // switch alone must discard them.
    for (size_t k = 0; k < l.line.runs.size(); ++k)
        l.line.runs.setWidth(k, 7);
    l.line.Paint(l.buffer, *c.g, 0, c.baseline(), Qt::black, true, 0, 0, true);
    for (size_t k = 0; k < l.line.runs.size(); ++k)
        EXPECT_NE(l.line.runs.width(k), 7);
    // The whole-line width comes from the last paint while the font the line was last
    // measured under stays.
    l.line.TextWidth(l.buffer, *c.g, true, 1);
    l.line.Paint(l.buffer, *c.g, 0, c.baseline(), Qt::black, true, 0, 0, true);
    // -1 asks for the whole line. The answer is the total cut to an integer, not the fractional
    // sum of the runs, hence the exact comparison.
    EXPECT_EQ(l.line.TextWidth(l.buffer, *c.g, true, -1), static_cast<float>(l.line.TotalWidth()));
}

TEST(TextLinePaint, LeadingWhitespace)
{
    Canvas c;
    Line l("\t\tword");
    l.line.setIndent(10);
    // The last argument, false, leaves the leading tabs out: the text starts at the indentation of
    // 10, and neither tabs nor indentation count towards Width.
    l.line.Paint(l.buffer, *c.g, 0, c.baseline(), Qt::black, false, 0, 0, false);
    const double word = c.g->StringWidth("word");
    EXPECT_NEAR(l.line.Width, word, 0.01);
    // The word starts at the indentation: the first dark pixel lies right after it.
    int firstDark = -1;
    // Columns are scanned from the left, so the first hit is the leftmost ink. The break leaves
    // the inner loop only; the test on firstDark ends the outer one.
    for (int x = 0; x < 400 && firstDark < 0; ++x)
        for (int y = 0; y < 40; ++y)
            if (qGray(c.image.pixel(x, y)) < 128) {
                firstDark = x;
                break;
            }
    EXPECT_GE(firstDark, 10);
    // Allows a few pixels for the blank space a glyph may have at its left side.
    EXPECT_LT(firstDark, 10 + 4);

    Canvas d;
    Line t("\t\tword");
    t.line.Paint(t.buffer, *d.g, 0, d.baseline(), Qt::black, false, 0, 0, true);
    EXPECT_NEAR(t.line.Width, word + 2 * d.g->StringWidth("    "), 0.01);
}

TEST(TextLinePaint, WordsOutsideTheAreaAdvanceButAreNotDrawn)
{
    Canvas c;
    Line l("left right");
    // Starting at -1000, both words end left of the image. Their widths must still be added up,
    // since positions further along the line depend on them.
    l.line.Paint(l.buffer, *c.g, -1000, c.baseline(), Qt::black, false, 0, 0, true);
    EXPECT_GT(l.line.Width, 0);
    for (int x = 0; x < 400; ++x)
        for (int y = 0; y < 40; ++y)
            ASSERT_EQ(c.image.pixel(x, y), qRgb(255, 255, 255));
}

TEST(TextLinePaint, PlaceholderBoxFollowsTheSelection)
{
    struct Case
    {
        int selStart, selLength;
        int k;
    };
    // The placeholder covers columns 2 to 8. A selection from 0 with length 20 encloses it and
    // darkens the box by 50; one starting at 3 cuts into it and, like an empty one, leaves the
    // colour alone.
    const Case cases[] = {{0, 20, 50}, {3, 20, 0}, {0, 0, 0}}; // inside, partly, not at all
    for (const auto& cs : cases) {
        Canvas c;
        Line l("ab<#lbl#>cd");
        const QColor background(0x80, 0x90, 0xA0);
        l.line.ParseLine(l.buffer, Qt::black);
        // The box takes 7 characters from column 2, while its label "lbl" is the 3 characters from
        // column 4.
        auto p = std::make_shared<TextPlaceholder>(2, 7, 4, 3, Qt::black, background, false, false, false);
        l.line.setSegments(
            {std::make_shared<TextSegment>(0, 2, 0, Qt::black, Qt::black, false, false, false), p,
             std::make_shared<TextSegment>(9, 2, 0, Qt::black, Qt::black, false, false, false)});
        ASSERT_EQ(l.line.placeholders.size(), 1u);
        l.line.Paint(l.buffer, *c.g, 0, c.baseline(), Qt::black, false, cs.selStart, cs.selLength, true);
        // Painting starts at 0, so the width of "ab" is the left edge of the box. The label is
        // drawn with two spaces on each side, and 3 pixels in, the sample hits background rather
        // than a letter.
        const int x0 = static_cast<int>(l.line.runs.width(0));
        const int yMid = static_cast<int>(c.baseline() - c.g->TextAscent() + c.g->TextHeight() / 2);
        EXPECT_NEAR(l.line.runs.width(1), c.g->StringWidth("  lbl  "), 0.01);
        EXPECT_EQ(QColor(c.image.pixel(x0 + 3, yMid)), DarkerColor(background, cs.k)) << cs.selStart;
    }
}

TEST(TextLinePaint, FoldedLineDrawsTheTrailAfterItsText)
{
    const QImage trail = EditFieldGlobals::BlockFoldedTrailImage();
    if (trail.isNull())
        GTEST_SKIP() << "no trail picture among the resources";
    Canvas c;
    Line l("abc");
    l.line.folded = true;
    l.line.Paint(l.buffer, *c.g, 0, c.baseline(), Qt::black, false, 0, 0, true);
    const int left = static_cast<int>(l.line.Width) + 3;
    // Centred in the text cell, then one row down: with a cell of 18 and a picture of 10 rows, the
    // top is (18 - 10) / 2 + 1 = 5 rows below the cell's top.
    const int top =
        static_cast<int>((c.baseline() - c.g->TextAscent()) + (c.g->TextHeight() - trail.height()) / 2 + 1);
    // Where the picture is opaque the canvas shows it; nothing is drawn between the text and it.
    int painted = 0;
    for (int y = 0; y < trail.height(); ++y)
        for (int x = 0; x < trail.width(); ++x)
            if (qAlpha(trail.pixel(x, y)) == 255 && trail.pixel(x, y) != qRgb(255, 255, 255)) {
                EXPECT_EQ(c.image.pixel(left + x, top + y) & 0xFFFFFF, trail.pixel(x, y) & 0xFFFFFF);
                ++painted;
            }
    // Without this the test would pass even if no pixel had qualified for comparison.
    EXPECT_GT(painted, 0);
    for (int y = 0; y < 40; ++y)
        EXPECT_EQ(c.image.pixel(left - 1, y), qRgb(255, 255, 255));
}
