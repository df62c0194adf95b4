/*
 * Checks how a button caption is measured and broken into two lines. BestStringWidth answers the
 * width to reserve and, through a reference, the position of the space where the caption breaks.
 * The tests compute the expected widths with the same font and compare them with that pair, so
 * conditions that depend on the font are asserted first. The last test changes the application's
 * font to see that TextWidth and BestStringWidth follow it.
 */
#include "ribbon/CaptionSplitting.h"
#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>

using namespace RibbonModule;

namespace {

// Whole-pixel widths in the font the splitting measures with; the tests compute them rather
// than hard-code them, so they hold for any default font.
int W(const QString& text)
{
    const QImage scratch(1, 1, QImage::Format_Mono);
    return int(QFontMetricsF(Graphics::font(QStringLiteral("System"), 0), &scratch).horizontalAdvance(text));
}

// A split of 0 means one line. Any other value is the index of the space that is dropped: the
// first line is left(split), the second is mid(split + 1).
struct Answer
{
    int width;
    int split;
};

Answer split(const QString& caption, bool arrow, int minWidth)
{
    // The start value -7 is no valid position, so a call that leaves the reference unwritten shows
    // up in the comparison.
    int position = -7;
    const int width = BestStringWidth(caption, arrow, position, minWidth);
    return {width, position};
}

} // namespace

TEST(CaptionSplittingTest, OneWordIsNeverSplit)
{
    for (const QString& word :
         {QStringLiteral("Paste"), QStringLiteral("I"), QStringLiteral("Internationalisation")}) {
        for (const bool arrow : {false, true}) {
            for (const int minWidth : {0, 36, 500}) {
                // A single word ignores both the arrow and the requested minimum: even with 500
                // the answer is its own width, or 36 if that is wider.
                const Answer a = split(word, arrow, minWidth);
                EXPECT_EQ(a.split, 0) << word.toStdString();
                EXPECT_EQ(a.width, std::max(36, W(word))) << word.toStdString();
            }
        }
    }
}

TEST(CaptionSplittingTest, EmptyCaptionCountsAsOneEmptyField)
{
    const Answer a = split(QString(), true, 80);
    EXPECT_EQ(a.split, 0);
    EXPECT_EQ(a.width, 36);
}

TEST(CaptionSplittingTest, TwoWordsSplitAfterTheFirstWhenThatIsNarrower)
{
    const QString caption = QStringLiteral("Format Painter");
    for (const bool arrow : {false, true}) {
        // The arrow stands on the second line and costs 10 pixels there, so the wider line is the
        // larger of "Format" and "Painter" plus 10. The break is at index 6, the space.
        const int wider = std::max(W("Format"), W("Painter") + (arrow ? 10 : 0));
        ASSERT_LT(wider, W(caption));
        const Answer a = split(caption, arrow, 20);
        EXPECT_EQ(a.split, 6) << arrow;
        EXPECT_EQ(a.width, wider) << arrow;
    }
}

TEST(CaptionSplittingTest, ArrowKeepsAShortFirstWordOnOneLine)
{
    const QString caption = QStringLiteral("I Verylongword");
    // The split at 1 would leave "Verylongword" with the arrow on the second line. If that is no
    // narrower than the whole caption, splitting gains nothing and the caption stays on one line.
    ASSERT_GE(W("Verylongword") + 10, W(caption));
    const Answer a = split(caption, true, 36);
    EXPECT_EQ(a.split, 0);
    EXPECT_EQ(a.width, W(caption));
    // Without the arrow the same caption splits.
    EXPECT_EQ(split(caption, false, 36).split, 1);
}

TEST(CaptionSplittingTest, NarrowCaptionTakesTheMinimumOnOneLine)
{
    const QString caption = QStringLiteral("Go on");
    ASSERT_LT(W(caption), 200);
    const Answer a = split(caption, false, 200);
    EXPECT_EQ(a.width, 200);
    EXPECT_EQ(a.split, caption.size()); // the whole caption first, an empty second line
}

TEST(CaptionSplittingTest, NoWinningSplitAnswersTheCaptionWidthBelowTheMinimum)
{
    // With the arrow, the second line of every split is at least as wide as the caption.
    const QString caption = QStringLiteral("I Verylongword");
    ASSERT_GE(W("Verylongword") + 10, W(caption));
    ASSERT_LT(W(caption), 500);
    const Answer a = split(caption, true, 500);
    EXPECT_EQ(a.split, 0);
    EXPECT_EQ(a.width, W(caption));
}

TEST(CaptionSplittingTest, EqualWiderLinesKeepTheEarliestSplit)
{
    const QString caption = QStringLiteral("ab ab ab");
    // The spaces are at 2 and 5. Breaking at 2 gives "ab" and "ab ab", breaking at 5 gives the
    // same lines the other way round, so the wider line is equal and the first candidate stays.
    const Answer a = split(caption, false, 0);
    EXPECT_EQ(a.split, 2);
    EXPECT_EQ(a.width, W("ab ab"));
}

TEST(CaptionSplittingTest, BelowTheMinimumTheLastNarrowerSplitWins)
{
    const QString caption = QStringLiteral("ab ab ab");
    // One pixel below the full width makes both candidates narrower than the minimum. The later
    // one, 5, is then kept, and the width is raised to the minimum.
    const int minWidth = W(caption) - 1;
    ASSERT_GT(minWidth, W("ab ab"));
    const Answer a = split(caption, false, minWidth);
    EXPECT_EQ(a.split, 5);
    EXPECT_EQ(a.width, minWidth);
}

TEST(CaptionSplittingTest, DoubleSpacesMakeEmptyFieldsAndStayInTheLines)
{
    const QString caption = QStringLiteral("Word  Count");
    const Answer a = split(caption, false, 0);
    // The two spaces are at 4 and 5, and either may win depending on the font. Breaking at 4
    // leaves " Count" for the second line, breaking at 5 leaves "Word " for the first; just one
    // space is lost.
    ASSERT_TRUE(a.split == 4 || a.split == 5) << a.split;
    const QString first = caption.left(a.split);
    const QString second = caption.mid(a.split + 1);
    EXPECT_EQ(first + QLatin1Char(' ') + second, caption);
    EXPECT_EQ(a.width, std::max(W(first), W(second)));
    // The candidate before the second word keeps its trailing space on the first line.
    if (a.split == 5)
        EXPECT_EQ(first, QStringLiteral("Word "));
    else
        EXPECT_EQ(second, QStringLiteral(" Count"));
}

// The widths follow the application's font as the settings change it, and back: every caption
// measured in one font is measured again in the next, as a fresh measure gives it.
TEST(CaptionSplittingTest, WidthsFollowTheApplicationsFont)
{
    const QFont saved = QApplication::font();
    // A font set in points has a pixel size of -1, so the doubling has to use whichever unit the
    // font was given in.
    QFont larger = saved;
    if (saved.pixelSize() > 0)
        larger.setPixelSize(saved.pixelSize() * 2);
    else
        larger.setPointSizeF(saved.pointSizeF() * 2);
    QFont bold = saved;
    bold.setBold(true);
    const QStringList captions = {QStringLiteral("Format Painter"), QStringLiteral("Paste"),
                                  QStringLiteral("New Skin Element"), QStringLiteral("I Verylongword")};
    // The saved and the larger font both come up twice, so a width remembered from another font
    // would be found out on the way back as well.
    for (const QFont& font : {saved, larger, bold, saved, larger}) {
        QApplication::setFont(font);
        const QImage scratch(1, 1, QImage::Format_Mono);
        const QFontMetricsF metrics(Graphics::font(QStringLiteral("System"), 0), &scratch);
        for (const QString& caption : captions) {
            EXPECT_EQ(TextWidth(caption), metrics.horizontalAdvance(caption))
                << caption.toStdString() << " in " << font.toString().toStdString();
            int position = 0;
            const int width = BestStringWidth(caption, false, position, 0);
            const QString first = position == 0 ? caption : caption.left(position);
            const QString second = position == 0 ? QString() : caption.mid(position + 1);
            // The lower limit of 36 applies to a caption without a space. A caption of several
            // words that stays whole has an empty second line of width 0, so its own width is the
            // expected value.
            EXPECT_EQ(width, position == 0 && !caption.contains(QLatin1Char(' '))
                                 ? std::max(36, int(metrics.horizontalAdvance(caption)))
                                 : std::max(int(metrics.horizontalAdvance(first)),
                                            int(metrics.horizontalAdvance(second))))
                << caption.toStdString() << " in " << font.toString().toStdString();
        }
    }
    // The font belongs to the whole application, so it is put back for the tests that run
    // afterwards.
    QApplication::setFont(saved);
}
