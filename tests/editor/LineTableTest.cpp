/*
 * Puts a LineTable through thousands of random inserts, erases and resizes and compares it after
 * each with a plain model that sums its lengths afresh. A change goes to both sides: the table
 * gets the edit and then moveStarts, which tells it where the first line below the edit now
 * begins, and the model gets the same edit on its vectors. problem() walks the two together and
 * returns the first difference as text, or an empty string when they agree. The random seed is
 * fixed, so a failing step fails again on the next run.
 */
#include "editor/LineTable.h"
#include "editor/TextLine.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The table as plain arrays: what every line's start and length must be.
struct Plain
{
    std::vector<TextLine*> lines;
    std::vector<int> lengths;
    // Sums the lengths before line i, so i may also be the line count, which gives the end of the
    // text: lengths 3, 5, 2 give start(3) = 10.
    int start(int i) const
    {
        int s = 0;
        for (int k = 0; k < i; ++k)
            s += lengths[static_cast<size_t>(k)];
        return s;
    }
};

std::string problem(const LineTable& table, const Plain& plain)
{
    // Must come first: the loop below indexes the plain vectors by the table's size.
    if (table.size() != static_cast<int>(plain.lines.size()))
        return "size " + std::to_string(table.size());
    int s = 0;
    int longest = -1;
    for (int i = 0; i < table.size(); ++i) {
        const int length = plain.lengths[static_cast<size_t>(i)];
        if (table.line(i) != plain.lines[static_cast<size_t>(i)])
            return "line " + std::to_string(i) + " is another line";
        if (table.start(i) != s)
            return "line " + std::to_string(i) + " starts at " + std::to_string(table.start(i)) +
                   " expected " + std::to_string(s);
        // The table and the line itself both hold the length, and the two must stay equal after
        // setLength.
        if (table.length(i) != length || table.line(i)->Length() != length)
            return "line " + std::to_string(i) + " has length " + std::to_string(table.length(i));
        // Only a greater length takes over, so the lowest index is expected among equals: lengths
        // 4, 9, 9 give 1.
        if (longest < 0 || length > plain.lengths[static_cast<size_t>(longest)])
            longest = i;
        s += length;
    }
    if (table.longest() != longest)
        return "longest " + std::to_string(table.longest()) + " expected " + std::to_string(longest);
    return {};
}

} // namespace

// Lines added, dropped and resized at places that wander over a table of a few thousand
// lines (many blocks, the gap moving both ways, the pending shift moving both ways).
TEST(LineTable, RandomChangesKeepStartsLengthsAndTheLongestLine)
{
    QRandomGenerator rng(5);
    LineTable table;
    Plain plain;
    std::vector<TextLinePtr> keep; // the lines stay alive for identity checks
    auto make = [&](int length) {
        auto line = TextLine::create(0, length, 1, 4, 0, -1);
        keep.push_back(line);
        return line;
    };
    // Start with a table built in one go, as loading a document does.
    {
        std::vector<TextLinePtr> made;
        int offset = 0;
        for (int i = 0; i < 3000; ++i) {
            const int length = 1 + rng.bounded(80);
            made.push_back(make(length));
            made.back()->setOffset(offset);
            plain.lines.push_back(made.back().get());
            plain.lengths.push_back(length);
            offset += length;
        }
        table.insert(0, made);
    }
    ASSERT_EQ(problem(table, plain), "");

    int place = 1500;
    for (int step = 0; step < 3000; ++step) {
        if (rng.bounded(10) == 0)
            place = rng.bounded(table.size() + 1);
        // Drifts by -3 to 3 lines. The table's size is a valid place, for adding at the end; a
        // resize drawn there falls through to the insert branch.
        place = std::clamp(place + rng.bounded(7) - 3, 0, table.size());
        const int action = rng.bounded(100);
        std::string what;
        if (action < 40 && place < table.size()) {
            // Typing or deleting in a line: its length changes, the lines below move.
            const int length =
                std::max(0, table.length(place) + rng.bounded(21) - 10 + (rng.bounded(50) == 0 ? 300 : 0));
            table.setLength(place, length);
            table.moveStarts(place + 1, table.start(place) + length);
            plain.lengths[static_cast<size_t>(place)] = length;
            what = "resize " + std::to_string(place);
        } else if (action < 70) {
            const int n = 1 + (rng.bounded(8) == 0 ? rng.bounded(600) : rng.bounded(3));
            std::vector<TextLinePtr> made;
            int offset = place < table.size() ? table.start(place) : plain.start(place);
            for (int k = 0; k < n; ++k) {
                const int length = 1 + rng.bounded(90);
                made.push_back(make(length));
                made.back()->setOffset(offset);
                plain.lines.insert(plain.lines.begin() + place + k, made.back().get());
                plain.lengths.insert(plain.lengths.begin() + place + k, length);
                offset += length;
            }
            table.insert(place, made);
            // By now offset has run past the new lines: two of 10 and 20 added at 100 leave it at
            // 130, where the old line now begins.
            table.moveStarts(place + n, offset);
            what = "insert " + std::to_string(n) + " at " + std::to_string(place);
        } else if (table.size() > 1) {
            const int from = std::min(place, table.size() - 1);
            const int to =
                std::min(table.size(), from + 1 + (rng.bounded(8) == 0 ? rng.bounded(500) : rng.bounded(3)));
            // Read before the erase: the line that moves up into this index has to begin where the
            // first erased one did.
            const int at = table.start(from);
            table.erase(from, to);
            table.moveStarts(from, at);
            plain.lines.erase(plain.lines.begin() + from, plain.lines.begin() + to);
            plain.lengths.erase(plain.lengths.begin() + from, plain.lengths.begin() + to);
            what = "erase " + std::to_string(from) + ".." + std::to_string(to);
        }
        ASSERT_EQ(problem(table, plain), "") << "step " << step << " " << what;
        // Look-ups by offset see the pending shift too.
        std::vector<int> starts{0};
        for (int length : plain.lengths)
            starts.push_back(starts.back() + length);
        const int offset = rng.bounded(starts.back() + 1);
        const int expected =
            static_cast<int>(std::upper_bound(starts.begin(), starts.end() - 1, offset) - starts.begin()) - 1;
        // Empty lines share their start with the next line: any of them may be found.
        const int found = table.find(offset);
        ASSERT_TRUE(found >= 0 && found <= expected &&
                    table.start(found) == starts[static_cast<size_t>(expected)])
            << "step " << step << " offset " << offset << " found " << found << " expected " << expected;
    }
    // Settling must not change any answer.
    table.settleAll();
    ASSERT_EQ(problem(table, plain), "");
    table.clear();
    EXPECT_EQ(table.size(), 0);
    EXPECT_EQ(table.longest(), -1);
}
