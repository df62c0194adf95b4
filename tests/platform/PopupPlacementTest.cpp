/*
 * Checks where a pop-up list is placed beside a line of text: under it, over it, or cut to fit the
 * roomier side. Two tests compare the result with rectangles worked out by hand. The third draws
 * screens, lines and lists at random and checks the rules that must hold for each of them.
 */
#include "platform/PopupPlacement.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>

namespace {

struct PlacementCase
{
    const char* name;
    QRect line;
    QSize size;
    QRect expected;
};

// A 800 x 600 screen whose area starts at (0, 0).
const QRect kScreen(0, 0, 800, 600);

} // namespace

TEST(PopupPlacementTest, OpensBelowTheLineAboveItOrOnTheRoomierSide)
{
    // In the first cut case the line ends at 250 + 40 = 290, which leaves 310 below and 250 above.
    // A list of 400 fits in neither, so it opens at 290 with a height of 310.
    const PlacementCase cases[] = {
        {"room below: just under the line", QRect(100, 200, 1, 20), QSize(120, 300),
         QRect(100, 220, 120, 300)},
        {"fits exactly below", QRect(100, 280, 1, 20), QSize(120, 300), QRect(100, 300, 120, 300)},
        {"no room below: just over the line", QRect(100, 400, 1, 30), QSize(120, 300),
         QRect(100, 100, 120, 300)},
        {"a large font's line low on the screen", QRect(230, 300, 1, 26), QSize(240, 300),
         QRect(230, 0, 240, 300)},
        {"fits on neither side: the roomier one, cut", QRect(10, 250, 1, 40), QSize(120, 400),
         QRect(10, 290, 120, 310)},
        {"fits on neither side, more room above", QRect(10, 380, 1, 40), QSize(120, 500),
         QRect(10, 0, 120, 380)},
        {"past the right edge: moved in", QRect(750, 100, 1, 20), QSize(120, 100), QRect(680, 120, 120, 100)},
        {"left of the screen: moved in", QRect(-30, 100, 1, 20), QSize(120, 100), QRect(0, 120, 120, 100)},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PopupPlacement::place(c.line, c.size, kScreen), c.expected);
    }
}

TEST(PopupPlacementTest, KeepsTheGapBetweenLineAndList)
{
    EXPECT_EQ(PopupPlacement::place(QRect(5, 100, 1, 20), QSize(50, 60), kScreen, 2), QRect(5, 122, 50, 60));
    // Below, 582 + 60 would pass 600, so the list goes over the line and the gap is taken off
    // there: 560 - 2 - 60 = 498.
    EXPECT_EQ(PopupPlacement::place(QRect(5, 560, 1, 20), QSize(50, 60), kScreen, 2), QRect(5, 498, 50, 60));
}

// Any line on (or partly off) a screen anywhere, any list: the list never covers the line, lies
// within the screen, opens below when it fits there whole, and is cut only when it fits on
// neither side.
TEST(PopupPlacementTest, NeverCoversTheLineAndStaysOnTheScreen)
{
    // The fixed seed repeats the same draws, so the step in the trace leads back to the failing
    // rectangles.
    QRandomGenerator random(1215);
    for (int i = 0; i < 5000; ++i) {
        const QRect screen(random.bounded(-2000, 2000), random.bounded(-1000, 1000),
                           random.bounded(200, 3000), random.bounded(200, 2000));
        const int lineHeight = random.bounded(1, 80);
        const QRect line(screen.left() + random.bounded(-50, screen.width() + 50),
                         screen.top() + random.bounded(-lineHeight, screen.height()), 1, lineHeight);
        // The list is at most half the screen high, yet a tall line in the middle of a low screen
        // can still leave too little room on both sides.
        const QSize size(random.bounded(64, 400), random.bounded(18, screen.height() / 2 + 1));
        const QRect placed = PopupPlacement::place(line, size, screen);
        SCOPED_TRACE(QStringLiteral("seed step %1").arg(i).toStdString());
        ASSERT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y() << " in screen";
        // Compared by top + height, since QRect::bottom() is one less. A list that just touches
        // the line does not overlap it.
        const bool overlaps =
            placed.top() < line.top() + line.height() && line.top() < placed.top() + placed.height();
        ASSERT_FALSE(overlaps);
        const int roomBelow = screen.top() + screen.height() - (line.top() + line.height());
        if (size.height() <= roomBelow)
            ASSERT_EQ(placed.top(), line.top() + line.height());
        const int roomAbove = line.top() - screen.top();
        if (size.height() <= roomBelow || size.height() <= roomAbove)
            ASSERT_EQ(placed.height(), size.height());
        // A list of up to 399 can be wider than a screen of 200 and is then narrowed to it.
        ASSERT_EQ(placed.width(), std::min(size.width(), screen.width()));
    }
}
