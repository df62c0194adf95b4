#pragma once

#include "editor/CharSelection.h"

// The highlighted ranges the editor was asked to paint, kept free of overlaps between
// colours: a new range cuts what lies under it out of ranges of other colours and swallows
// the ranges of its own colour that it overlaps. The list order is the painting order.
class CharSelectionManager
{
public:
    // Stores the range itself (not a copy) and returns it, grown by any merges; refuses an
    // empty range.
    CharSelectionPtr AddSelection(const CharSelectionPtr& range);
    void Clear();
    CharSelectionList SelectionsForLine(int line) const;
    int SelectionCount() const { return mSelectioncount; }

    const CharSelectionList& selections() const { return Selections; }

protected:
    CharSelectionList Selections;

private:
    int mSelectioncount = 0;
};
