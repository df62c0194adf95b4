#pragma once

#include <memory>
#include <vector>

class TextLine;
using TextLinePtr = std::shared_ptr<TextLine>;

// The line table behind the line index: the lines in order with their start offsets and
// lengths, kept so that a local edit costs in proportion to the distance from the previous
// edit, not to the size of the document.
//
// - The slots form one array with a movable hole (the gap) at the place of the last insertion
//   or removal of lines, so adding or dropping a line moves only the slots between the old and
//   the new place instead of every line below it.
// - A change of length shifts the start offsets of every line below; that shift is kept as one
//   pending step (lines from stepLine on still lack stepLength) and applied only to the lines
//   between two edit places as the edit place moves.
// - The greatest length of each block of slots is kept, so the longest line is found by
//   looking at the blocks instead of at every line when the longest line shrinks or goes.
class LineTable
{
public:
    LineTable();
    ~LineTable();
    LineTable(const LineTable&) = delete;
    LineTable& operator=(const LineTable&) = delete;

    int size() const { return mCount; }
    bool empty() const { return mCount == 0; }
    TextLine* line(int index) const { return mLines[static_cast<size_t>(slot(index))].get(); }
    const TextLinePtr& shared(int index) const { return mLines[static_cast<size_t>(slot(index))]; }
    // The start offset of a line, pending shift included.
    int start(int index) const
    {
        const int stored = mStarts[static_cast<size_t>(slot(index))];
        return mStepLength != 0 && index >= mStepLine ? stored + mStepLength : stored;
    }
    int length(int index) const { return mLengths[static_cast<size_t>(slot(index))]; }

    // Puts lines in at index; their Offset and Length are taken as they are.
    void insert(int index, std::vector<TextLinePtr>& made);
    // Drops the lines from..to-1.
    void erase(int from, int to);
    void clear();
    // Sets a line's Length; the table's copy and the block maxima follow.
    void setLength(int index, int value);
    // The lines from fromLine on start at offset, the first of them exactly there.
    void moveStarts(int fromLine, int offset);
    // Applies the pending shift to every line, so that stored and true starts agree.
    void settleAll();
    // The last line whose start is at or before offset, -1 when there is none.
    int find(int offset) const;
    // The first of the lines of the greatest length, -1 for an empty table.
    int longest() const;

private:
    int gapLength() const { return mGapEnd - mGapStart; }
    int capacity() const { return static_cast<int>(mLines.size()); }
    int slot(int index) const { return index < mGapStart ? index : index + gapLength(); }
    void moveGap(int index);
    void makeRoom(int count);
    void addToStarts(int from, int to, int delta); // lines from..to-1
    void settle(int upTo);                         // applies the step to lines up to upTo
    void refreshBlocks(int fromSlot, int toSlot);  // the blocks over slots fromSlot..toSlot-1
    void refreshBlock(int block);
    void raiseBlock(int slotIndex, int length);

    std::vector<TextLinePtr> mLines;
    std::vector<int> mStarts; // lacking the pending step from mStepLine on
    std::vector<int> mLengths;
    std::vector<int> mBlockMax; // greatest length per block of slots, -1 for none
    int mGapStart = 0;          // slot numbers
    int mGapEnd = 0;
    int mCount = 0;
    int mStepLine = 0;
    int mStepLength = 0;
};
