#pragma once

#include <memory>
#include <vector>

class ModifiedLineRange;

using ModifiedLineRangePtr = std::shared_ptr<ModifiedLineRange>;

// The editor's lines still waiting to be coloured, as ranges: adding a range absorbs every
// pending range that shares a line with it or lies one line away, and the newest range is
// handed out first, so a highlighter's own continuation is the next range it takes.
class ModifiedLineRangeManager
{
public:
    // Stores the range itself (widened by what it absorbs) as the newest; null when its
    // length is 0, and then nothing is stored.
    ModifiedLineRangePtr AddRange(const ModifiedLineRangePtr& range);
    void Clear() { Ranges.clear(); }
    bool containsLine(int line) const;
    // Removes and returns the newest pending range; null when none waits.
    ModifiedLineRangePtr NextRange();
    int RangeCount() const { return static_cast<int>(Ranges.size()); }
    const std::vector<ModifiedLineRangePtr>& PendingRanges() const { return Ranges; }

private:
    std::vector<ModifiedLineRangePtr> Ranges; // oldest first
};
