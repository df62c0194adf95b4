#pragma once

#include "editor/DataRange.h"

// A range of line numbers with its own walk cursor: a consumer takes the lines one at a time
// (CurrentIndex) and may stop and go on later; the owner restarts the walk from the first line
// with ResetIndex, and so does any change of Length. The editor's pending changed lines and
// its lines on screen are both such ranges.
class ModifiedLineRange : public DataRange
{
public:
    ModifiedLineRange() : ModifiedLineRange(0, 0) {}
    ModifiedLineRange(int firstLine, int lineCount);

    // Hands out the cursor's line and moves on; -1 once the walk is used up.
    int CurrentIndex();
    // Whether the next CurrentIndex hands out a line.
    bool NextIndex() const { return mCurrentIndex >= 0 || NeedsReset > 0; }
    void ResetIndex() { ++NeedsReset; }
    // The line the next CurrentIndex hands out, -1 when none; changes nothing.
    int PendingIndex() const { return NeedsReset > 0 ? Offset() : mCurrentIndex; }
    // How this range (A) lies against other (B): 0 apart, 7 the same lines, 3 A starts inside
    // B and both end together, 6 both start together and A ends first, 1 B starts inside A and
    // reaches A's end or beyond, 4 A starts inside B and reaches B's end or beyond, 2 A inside
    // B, 5 B inside A, 8 B begins one line after A ends, 9 A begins one line after B ends.
    int OverlapsRange(const ModifiedLineRange& other) const;

protected:
    void Event_LengthChanged() override { ResetIndex(); }

private:
    int mCurrentIndex;
    int NeedsReset = 0;
};
