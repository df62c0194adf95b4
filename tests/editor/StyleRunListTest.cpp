#include "editor/StyleRunList.h"
#include "editor/TextPlaceholder.h"
#include "editor/TextSegment.h"
#include "editor/TextStyleTable.h"

#include "HighlightCheck.h"

#include <gtest/gtest.h>

TEST(StyleRunList, BlanksOfOneStyleShareARunAndComeBackOneByOne)
{
    const auto red = TextStyleTable::indexOf(QColor(0xFF, 0, 0), Qt::black, false, false, false);
    const auto bold = TextStyleTable::indexOf(QColor(0xFF, 0, 0), Qt::black, true, false, false);
    EXPECT_EQ(TextStyleTable::indexOf(QColor(0xFF, 0, 0), Qt::black, false, false, false), red);
    EXPECT_NE(red, bold);
    StyleRunList runs;
    runs.add(0, 2, TextSegment::TextRun, bold);
    runs.add(2, 1, TextSegment::Space, red);
    runs.add(3, 1, TextSegment::Space, red);
    runs.add(4, 1, TextSegment::Space, bold); // another style starts a run of its own
    runs.add(5, 1, TextSegment::Tab, red);
    runs.add(6, 1, TextSegment::Tab, red);
    runs.add(7, 0, TextSegment::TextRun, red); // empty: dropped
    runs.add(7, 2, TextSegment::LineEnd, red);
    EXPECT_EQ(runs.size(), 5u);
    EXPECT_EQ(describeSegments(runs.segments(PlaceholderList())),
              "0(0,2)#FF0000b 1(2,1)#FF0000 1(3,1)#FF0000 1(4,1)#FF0000b 2(5,1)#FF0000 2(6,1)#FF0000 "
              "3(7,2)#FF0000");
    // A measured blank run shares its width among its characters.
    runs[1].width = 10;
    const SegmentList view = runs.segments(PlaceholderList());
    EXPECT_EQ(view[1]->Width, 5.0);
    EXPECT_EQ(view[0]->Width, -1.0);
}

TEST(StyleRunList, SegmentsRoundTripWithPlaceholders)
{
    auto p = std::make_shared<TextPlaceholder>(2, 4, 3, 2, Qt::blue, Qt::black, false, false, false);
    const SegmentList given{
        std::make_shared<TextSegment>(0, 2, TextSegment::TextRun, Qt::green, QColor(1, 2, 3), false, true,
                                      true),
        p,
        std::make_shared<TextSegment>(6, 1, TextSegment::Space, Qt::green, Qt::black, false, false, false)};
    StyleRunList runs;
    PlaceholderList placeholders;
    runs.assign(given, placeholders);
    ASSERT_EQ(placeholders.size(), 1u);
    EXPECT_EQ(placeholders[0], p);
    const SegmentList back = runs.segments(placeholders);
    EXPECT_EQ(describeSegments(back), describeSegments(given));
    EXPECT_EQ(back[1], p); // the placeholder itself, not a copy
    EXPECT_TRUE(back[0]->HasBackgroundColor);
    EXPECT_EQ(back[0]->BackgroundColor, QColor(1, 2, 3));
}
