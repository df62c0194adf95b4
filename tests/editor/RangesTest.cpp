/*
 * Pins down the offset ranges behind the editor's segments, placeholders and coloured selections,
 * mostly with small tables of literal cases. The range tests work on single objects, while the
 * selection manager tests add ranges one after another and compare the whole list as text, since
 * an addition may cut, merge or drop what is already stored. The expected strings therefore depend
 * on the order of the additions as well as on the ranges themselves.
 */
#include "editor/CharSelectionManager.h"
#include "editor/TextPlaceholder.h"
#include "editor/TextSegment.h"

#include <gtest/gtest.h>

namespace {

// Reads Length() inside the hook, so lengthSeen shows whether the new length is already stored
// when the hook runs; -1 means it has not run.
struct CountingRange : DataRange
{
    using DataRange::DataRange;
    int changes = 0;
    int lengthSeen = -1;
    void Event_LengthChanged() override
    {
        ++changes;
        lengthSeen = Length();
    }
};

const QColor red(255, 0, 0), blue(0, 0, 255), yellow(255, 255, 0), black(0, 0, 0);

} // namespace

// A plain range at 5 with length 3 holds 5, 6 and 7; a placeholder over the same characters leaves
// out its first offset and holds only 6 and 7. The placeholder is asked through a DataRange
// reference, so its own rule has to win by virtual dispatch.
TEST(Ranges, InRangeTable)
{
    DataRange r(5, 3);
    TextPlaceholder p(5, 3, 6, 1, black, black, false, false, false);
    DataRange& asRange = p;
    struct Case
    {
        int offset;
        bool plain, placeholder;
    };
    const Case cases[] = {
        {4, false, false}, {5, true, false}, {6, true, true}, {7, true, true}, {8, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(r.InRange(c.offset), c.plain) << c.offset;
        EXPECT_EQ(asRange.InRange(c.offset), c.placeholder) << c.offset;
    }
    EXPECT_FALSE(DataRange(5, 0).InRange(5));
    // With a length of 1 the only offset is the excluded first one, so nothing lies inside.
    TextPlaceholder one(5, 1, 5, 1, black, black, false, false, false);
    EXPECT_FALSE(one.inRange(5));
    EXPECT_FALSE(one.inRange(6));
}

TEST(Ranges, LengthChangedOnlyOnRealChange)
{
    CountingRange r(2, 4);
    // Neither setting the length the range already has nor moving it may call the hook.
    r.setLength(4);
    r.setOffset(9);
    EXPECT_EQ(r.changes, 0);
    r.setLength(6);
    EXPECT_EQ(r.changes, 1);
    EXPECT_EQ(r.lengthSeen, 6);
}

TEST(Ranges, SegmentBackgroundsAndPlaceholderColour)
{
    // Black as the background argument stands for no background and leaves the flag off; blue
    // turns it on.
    EXPECT_FALSE(TextSegment(0, 1, 0, red, black, false, false, false).HasBackgroundColor);
    EXPECT_TRUE(TextSegment(0, 1, 0, red, blue, false, false, false).HasBackgroundColor);
    // For a placeholder, black selects the default colour. Another colour is kept in
    // placeholderBackgroundColor and does not set the segment's own background flag.
    TextPlaceholder none(0, 5, 1, 3, red, black, false, false, false);
    EXPECT_EQ(none.placeholderBackgroundColor, QColor(0xE9, 0xEF, 0xFA));
    EXPECT_EQ(none.Type, 4);
    TextPlaceholder own(0, 5, 1, 3, red, QColor(0x10, 0x20, 0x30), false, false, false);
    EXPECT_EQ(own.placeholderBackgroundColor, QColor(0x10, 0x20, 0x30));
    EXPECT_FALSE(own.HasBackgroundColor);
}

TEST(Ranges, SplitAndClone)
{
    TextSegment s(4, 10, 0, red, blue, true, false, true);
    s.Width = 33;
    s.lastFont = "Mono";
    s.lastSize = 12;
    auto copy = s.Clone();
    EXPECT_EQ(copy->Width, 33);
    EXPECT_EQ(copy->lastFont, "Mono");
    EXPECT_EQ(copy->lastSize, 12);

    // The cut at 3 leaves 4..6 in s and hands 7..13 to the new segment. Both widths fall back to
    // -1, unmeasured, since 33 belonged to all ten characters.
    auto rest = s.SplitAtLength(3);
    EXPECT_EQ(s.Offset(), 4);
    EXPECT_EQ(s.Length(), 3);
    EXPECT_EQ(rest->Offset(), 7);
    EXPECT_EQ(rest->Length(), 7);
    EXPECT_EQ(s.Width, -1.0);
    EXPECT_EQ(rest->Width, -1.0);
    EXPECT_EQ(rest->TextColor, red);
    EXPECT_EQ(rest->BackgroundColor, blue);
    EXPECT_TRUE(rest->Bold && rest->Underline && !rest->Italic);

    // The rest of a split placeholder must be a placeholder too, and it keeps the whole text range
    // (offset 2, length 4), which is not cut along with the characters.
    TextPlaceholder p(0, 8, 2, 4, red, QColor(1, 2, 3), false, false, false);
    auto prest = p.SplitAtLength(3);
    auto* asPlaceholder = dynamic_cast<TextPlaceholder*>(prest.get());
    ASSERT_NE(asPlaceholder, nullptr);
    EXPECT_EQ(asPlaceholder->textRange.Offset(), 2);
    EXPECT_EQ(asPlaceholder->textRange.Length(), 4);
    EXPECT_EQ(asPlaceholder->placeholderBackgroundColor, QColor(1, 2, 3));
}

TEST(CharSelection, OverlapTable)
{
    struct Case
    {
        int so, sl, oo, ol, code;
    };
    // The code describes s as seen from o, so swapping the two can change it: 0..4 against 3..7
    // gives 1, but 3..7 against 0..4 gives 4.
    const Case cases[] = {
        {0, 5, 0, 5, 7}, // same stretch
        {3, 2, 0, 5, 3}, // tail
        {0, 3, 0, 5, 6}, // head
        {0, 5, 3, 5, 1}, // other starts inside
        {3, 5, 0, 5, 4}, // starts inside, reaches beyond
        {1, 2, 0, 5, 2}, // inside
        {0, 5, 1, 2, 5}, // contains
        {0, 5, 5, 5, 0}, // only touching
        {0, 5, 9, 2, 0}, // apart
    };
    for (const auto& c : cases) {
        CharSelection s(c.so, c.sl, 0, 0, red), o(c.oo, c.ol, 0, 0, red);
        EXPECT_EQ(s.OverlapsSelection(o), c.code) << c.so << "," << c.sl << " vs " << c.oo << "," << c.ol;
    }
}

namespace {

// Prints the last offset inclusively, so offset 10 with length 20 reads 10..29. Selections appear
// in stored order, which makes that order part of each expectation.
std::string describe(const CharSelectionManager& m)
{
    std::string out;
    for (const auto& s : m.selections())
        out += std::to_string(s->Offset()) + ".." + std::to_string(s->EndOffset() - 1) + " " +
               s->SelectionColor.name().toStdString() + " L" + std::to_string(s->StartLine) + "-" +
               std::to_string(s->EndLine) + "; ";
    return out;
}

CharSelectionPtr range(int offset, int length, int startLine, int endLine, QColor c)
{
    return std::make_shared<CharSelection>(offset, length, startLine, endLine, c);
}

} // namespace

TEST(CharSelectionManager, SplitMergeTable)
{
    struct Case
    {
        const char* name;
        std::vector<CharSelectionPtr> stored;
        CharSelectionPtr added;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"split",
         {range(10, 20, 0, 1, yellow)},
         range(15, 5, 0, 0, red),
         "10..14 #ffff00 L0-0; 20..29 #ffff00 L0-1; 15..19 #ff0000 L0-0; "},
        {"merge",
         {range(0, 5, 0, 0, red), range(8, 4, 0, 0, red), range(20, 5, 1, 1, blue)},
         range(3, 7, 0, 0, red),
         "20..24 #0000ff L1-1; 0..11 #ff0000 L0-0; "},
        {"touching ranges stay apart",
         {range(0, 5, 0, 0, red)},
         range(5, 5, 0, 0, red),
         "0..4 #ff0000 L0-0; 5..9 #ff0000 L0-0; "},
        {"identical of other colour removes",
         {range(0, 5, 0, 0, red)},
         range(0, 5, 0, 0, blue),
         "0..4 #0000ff L0-0; "},
        {"inside disappears", {range(2, 2, 0, 0, blue)}, range(0, 9, 0, 0, red), "0..8 #ff0000 L0-0; "},
        {"tail cut from the front",
         {range(5, 10, 0, 2, blue)},
         range(0, 8, 0, 1, red),
         "8..14 #0000ff L1-2; 0..7 #ff0000 L0-1; "},
    };
    for (const auto& c : cases) {
        CharSelectionManager m;
        // The stored ranges go through AddSelection as well, so within one case they must not
        // overlap, or they would change each other before the call under test.
        for (const auto& s : c.stored)
            m.AddSelection(s);
        m.AddSelection(c.added);
        EXPECT_EQ(describe(m), c.expected) << c.name;
        EXPECT_EQ(m.SelectionCount(), static_cast<int>(m.selections().size())) << c.name;
    }
}

TEST(CharSelectionManager, IdenticalSameColourReplacesByNewObject)
{
    CharSelectionManager m;
    auto old = range(0, 5, 0, 0, red);
    m.AddSelection(old);
    auto added = range(0, 5, 0, 0, red);
    // These compare pointers: the list must hold the object just passed in, not the equal one
    // stored before.
    EXPECT_EQ(m.AddSelection(added), added);
    EXPECT_EQ(m.SelectionCount(), 1);
    EXPECT_EQ(m.selections().front(), added);
    // An empty range yields null and leaves the list as it was.
    EXPECT_EQ(m.AddSelection(range(3, 0, 0, 0, red)), nullptr);
    EXPECT_EQ(m.SelectionCount(), 1);
}

TEST(CharSelectionManager, LinesAndClear)
{
    CharSelectionManager m;
    m.AddSelection(range(0, 50, 2, 6, red));
    m.AddSelection(range(60, 5, 8, 8, blue));
    EXPECT_EQ(m.SelectionsForLine(4).size(), 1);
    EXPECT_EQ(m.SelectionsForLine(7).size(), 0);
    auto list = m.SelectionsForLine(8);
    list.append(range(0, 1, 8, 8, red)); // the caller's own list
    EXPECT_EQ(m.SelectionCount(), 2);
    m.Clear();
    EXPECT_EQ(m.SelectionCount(), 0);
    EXPECT_TRUE(m.SelectionsForLine(2).isEmpty());
}
