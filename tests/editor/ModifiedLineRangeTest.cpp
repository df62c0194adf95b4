/*
 * Pins down how line ranges, given as an offset and a length, compare, hand out their lines and
 * merge. A range carries its own cursor, which reading a line moves on, so the order of calls
 * matters. The manager widens a newly added range over those it overlaps and gives back the newest
 * first, which is why the tests compare pointers as well as offsets.
 */
#include "editor/ModifiedLineRange.h"
#include "editor/ModifiedLineRangeManager.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

namespace {

ModifiedLineRangePtr range(int offset, int length)
{
    return std::make_shared<ModifiedLineRange>(offset, length);
}

std::string pending(const ModifiedLineRangeManager& m)
{
    std::string out;
    for (const auto& r : m.PendingRanges())
        out += "(" + std::to_string(r->Offset()) + "," + std::to_string(r->Length()) + ")";
    return out;
}

// NextIndex only asks whether a line is left; CurrentIndex returns it and moves the cursor on, so
// the range is used up afterwards. The limit of 100 ends the loop should a range never run out.
std::vector<int> walk(ModifiedLineRange& r)
{
    std::vector<int> lines;
    while (r.NextIndex() && lines.size() < 100)
        lines.push_back(r.CurrentIndex());
    return lines;
}

} // namespace

TEST(ModifiedLineRange, Overlaps)
{
    struct Case
    {
        int a0, a1, b0, b1, result;
    };
    const Case cases[] = {
        {3, 4, 3, 4, 7},
        {5, 2, 3, 4, 3},
        {3, 2, 3, 4, 6},
        {3, 4, 5, 4, 1},
        {5, 4, 3, 4, 4},
        {4, 1, 3, 4, 2},
        {3, 4, 4, 1, 5},
        {0, 2, 5, 2, 0},
        {0, 2, 3, 1, 8},
        {3, 1, 0, 2, 9},
        // Touching ranges stay apart.
        {0, 2, 2, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModifiedLineRange(c.a0, c.a1).OverlapsRange(ModifiedLineRange(c.b0, c.b1)), c.result)
            << c.a0 << "," << c.a1 << " on " << c.b0 << "," << c.b1;
}

TEST(ModifiedLineRange, Walk)
{
    ModifiedLineRange r(5, 3);
    EXPECT_EQ(walk(r), (std::vector<int>{5, 6, 7}));
    EXPECT_FALSE(r.NextIndex());
    // Asking a used-up range for a line gives -1 and does not start the walk again.
    EXPECT_EQ(r.CurrentIndex(), -1);
    EXPECT_FALSE(r.NextIndex());
    r.ResetIndex();
    EXPECT_TRUE(r.NextIndex());
    EXPECT_EQ(walk(r), (std::vector<int>{5, 6, 7}));

    // The same length restarts nothing; another length restarts at the next hand-out.
    ModifiedLineRange s(0, 4);
    EXPECT_EQ(s.CurrentIndex(), 0);
    s.setLength(4);
    EXPECT_EQ(s.CurrentIndex(), 1);
    s.setLength(3);
    EXPECT_EQ(s.CurrentIndex(), 0);

    // A new offset alone goes on from the cursor, ending at the new end.
    ModifiedLineRange t(0, 3);
    EXPECT_EQ(t.CurrentIndex(), 0);
    t.setOffset(10);
    EXPECT_EQ(walk(t), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    ModifiedLineRange none;
    EXPECT_EQ(walk(none), std::vector<int>{0});
    ModifiedLineRange screen(7, 2);
    walk(screen);
    // The new length restarts the used-up walk, and a length of -1 hands out the offset once.
    screen.setLength(-1);
    EXPECT_EQ(walk(screen), std::vector<int>{7});
}

TEST(ModifiedLineRangeManager, Merging)
{
    ModifiedLineRangeManager m;
    EXPECT_EQ(m.AddRange(range(3, 0)), nullptr);
    EXPECT_EQ(m.RangeCount(), 0);

    for (int i = 0; i < 3; ++i)
        m.AddRange(range(10, 1));
    EXPECT_EQ(pending(m), "(10,1)");
    m.Clear();

    m.AddRange(range(0, 2));
    m.AddRange(range(4, 2));
    m.AddRange(range(9, 3));
    const ModifiedLineRangePtr added = range(5, 5);
    EXPECT_EQ(m.AddRange(added), added);
    EXPECT_EQ(pending(m), "(0,2)(4,8)");
    EXPECT_EQ(m.NextRange(), added);
    EXPECT_EQ(m.NextRange()->Offset(), 0);
    EXPECT_EQ(m.NextRange(), nullptr);

    // A range that covers a pending one keeps its values and its walk.
    m.AddRange(range(5, 1));
    const ModifiedLineRangePtr wide = range(3, 6);
    EXPECT_EQ(wide->CurrentIndex(), 3);
    m.AddRange(wide);
    EXPECT_EQ(pending(m), "(3,6)");
    EXPECT_EQ(wide->CurrentIndex(), 4);

    m.Clear();
    m.AddRange(range(5, 3));
    for (int line : {5, 6, 7})
        EXPECT_TRUE(m.containsLine(line));
    for (int line : {4, 8})
        EXPECT_FALSE(m.containsLine(line));

    m.Clear();
    m.AddRange(range(20, 1));
    m.AddRange(range(0, 1));
    EXPECT_EQ(m.NextRange()->Offset(), 0);
    EXPECT_EQ(m.NextRange()->Offset(), 20);
}

// Random additions: every line ever added stays pending until taken, the stored range covers
// at least what it was given, and taking gives back the newest first.
TEST(ModifiedLineRangeManager, RandomAdditionsKeepEveryLine)
{
    // The fixed seed gives the same additions on every run.
    std::mt19937 random(15);
    for (int round = 0; round < 200; ++round) {
        ModifiedLineRangeManager m;
        std::set<int> added;
        for (int step = 0; step < 30; ++step) {
            const int offset = static_cast<int>(random() % 60);
            const int length = static_cast<int>(random() % 5);
            ModifiedLineRangePtr r = range(offset, length);
            const ModifiedLineRangePtr stored = m.AddRange(r);
            if (length == 0) {
                EXPECT_EQ(stored, nullptr);
                continue;
            }
            for (int l = offset; l < offset + length; ++l)
                added.insert(l);
            ASSERT_EQ(stored, r);
            EXPECT_EQ(m.PendingRanges().back(), r);
            for (int line : added)
                ASSERT_TRUE(m.containsLine(line)) << line;
            // The merge may have widened r itself, so it is compared with the values drawn, not
            // with its own.
            EXPECT_LE(r->Offset(), offset);
            EXPECT_GE(r->EndOffset(), offset + length);
        }
        int count = m.RangeCount();
        while (m.RangeCount() > 0) {
            const ModifiedLineRangePtr newest = m.PendingRanges().back();
            EXPECT_EQ(m.NextRange(), newest);
            EXPECT_EQ(m.RangeCount(), --count);
        }
    }
}
