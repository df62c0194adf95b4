/*
 * Keeps line pointers, start offsets and lengths in three parallel vectors that are addressed by
 * slot and share one gap, so whatever moves a slot has to move it in all three. Insertion and
 * removal follow the same order: the pending shift is settled above the edit place, the gap is
 * brought there, the slots are filled or emptied, and the step line is renumbered. Neither moves
 * the starts of the surviving lines; moveStarts does that as a separate call. Block maxima belong
 * to slots, not to line numbers, so they are recomputed where slots change hands.
 */
#include "editor/LineTable.h"

#include "editor/TextLine.h"

#include <algorithm>

namespace {

constexpr int BlockShift = 8; // blocks of 256 slots
constexpr int BlockSize = 1 << BlockShift;

} // namespace

LineTable::LineTable() = default;

LineTable::~LineTable() = default;

void LineTable::clear()
{
    // Swapped out rather than cleared, so that a large table gives its memory back.
    std::vector<TextLinePtr>().swap(mLines);
    std::vector<int>().swap(mStarts);
    std::vector<int>().swap(mLengths);
    std::vector<int>().swap(mBlockMax);
    mGapStart = mGapEnd = mCount = 0;
    mStepLine = mStepLength = 0;
}

// ---- the gap

void LineTable::moveGap(int index)
{
    if (index == mGapStart)
        return;
    const int gap = gapLength();
    if (gap == 0) {
        mGapStart = mGapEnd = index;
        return;
    }
    int changedFrom;
    int changedTo;
    if (index < mGapStart) {
        // The slots index..gapStart-1 move behind the gap.
        const auto from = static_cast<ptrdiff_t>(index);
        const auto to = static_cast<ptrdiff_t>(mGapStart);
        const auto end = static_cast<ptrdiff_t>(mGapEnd);
        // The ranges overlap when more slots move than the gap is long, so the move runs from the
        // last slot down. With the gap at 300..339 and index 200, slots 200..299 go to 240..339
        // and the gap becomes 200..239.
        std::move_backward(mLines.begin() + from, mLines.begin() + to, mLines.begin() + end);
        std::move_backward(mStarts.begin() + from, mStarts.begin() + to, mStarts.begin() + end);
        std::move_backward(mLengths.begin() + from, mLengths.begin() + to, mLengths.begin() + end);
        changedFrom = index;
        changedTo = mGapEnd;
        mGapEnd -= mGapStart - index;
        mGapStart = index;
    } else {
        // The slots behind the gap up to the new place move before it.
        const int d = index - mGapStart;
        const auto from = static_cast<ptrdiff_t>(mGapEnd);
        const auto to = static_cast<ptrdiff_t>(mGapEnd + d);
        const auto target = static_cast<ptrdiff_t>(mGapStart);
        std::move(mLines.begin() + from, mLines.begin() + to, mLines.begin() + target);
        std::move(mStarts.begin() + from, mStarts.begin() + to, mStarts.begin() + target);
        std::move(mLengths.begin() + from, mLengths.begin() + to, mLengths.begin() + target);
        changedFrom = mGapStart;
        changedTo = mGapEnd + d;
        mGapStart += d;
        mGapEnd += d;
    }
    // The span takes in the slots that were vacated as well as those that were filled; a block
    // that only lost lines would otherwise keep a maximum that none of its lines has.
    refreshBlocks(changedFrom, changedTo);
}

void LineTable::makeRoom(int count)
{
    if (gapLength() >= count)
        return;
    // Grown by half again, so that a table built line by line reallocates rarely.
    const int oldCapacity = capacity();
    // One line asked of a table without slots gives 65 of them, and one more line in a full table
    // of 100 gives max(101, 150) + 64 = 214.
    const int newCapacity = std::max(mCount + count, oldCapacity + oldCapacity / 2) + 64;
    const int tail = oldCapacity - mGapEnd;
    const int newGapEnd = newCapacity - tail;
    std::vector<TextLinePtr> lines(static_cast<size_t>(newCapacity));
    std::vector<int> starts(static_cast<size_t>(newCapacity));
    std::vector<int> lengths(static_cast<size_t>(newCapacity));
    std::move(mLines.begin(), mLines.begin() + mGapStart, lines.begin());
    std::move(mLines.begin() + mGapEnd, mLines.end(), lines.begin() + newGapEnd);
    std::copy(mStarts.begin(), mStarts.begin() + mGapStart, starts.begin());
    std::copy(mStarts.begin() + mGapEnd, mStarts.end(), starts.begin() + newGapEnd);
    std::copy(mLengths.begin(), mLengths.begin() + mGapStart, lengths.begin());
    std::copy(mLengths.begin() + mGapEnd, mLengths.end(), lengths.begin() + newGapEnd);
    mLines.swap(lines);
    mStarts.swap(starts);
    mLengths.swap(lengths);
    mGapEnd = newGapEnd;
    mBlockMax.assign(static_cast<size_t>((newCapacity + BlockSize - 1) >> BlockShift), -1);
    refreshBlocks(0, newCapacity);
}

// ---- block maxima

void LineTable::refreshBlocks(int fromSlot, int toSlot)
{
    if (fromSlot >= toSlot)
        return;
    for (int b = fromSlot >> BlockShift; b <= (toSlot - 1) >> BlockShift; ++b)
        refreshBlock(b);
}

void LineTable::refreshBlock(int block)
{
    const int lo = block << BlockShift;
    const int hi = std::min(lo + BlockSize, capacity());
    int best = -1;
    // Slots inside the gap hold no line.
    const int beforeGap = std::min(hi, mGapStart);
    for (int s = lo; s < beforeGap; ++s)
        best = std::max(best, mLengths[static_cast<size_t>(s)]);
    for (int s = std::max(lo, mGapEnd); s < hi; ++s)
        best = std::max(best, mLengths[static_cast<size_t>(s)]);
    mBlockMax[static_cast<size_t>(block)] = best;
}

// Enough only while nothing in the block shrinks or leaves. insert needs it because its new slots
// still count as gap at that moment, and refreshBlock would pass over them.
void LineTable::raiseBlock(int slotIndex, int length)
{
    int& best = mBlockMax[static_cast<size_t>(slotIndex >> BlockShift)];
    best = std::max(best, length);
}

int LineTable::longest() const
{
    if (mCount == 0)
        return -1;
    int best = -1;
    int bestBlock = -1;
    // The strict comparison keeps the lowest block among equals, and since slots have the order of
    // the lines, the scan below finds the first line of the greatest length.
    for (size_t b = 0; b < mBlockMax.size(); ++b)
        if (mBlockMax[b] > best) {
            best = mBlockMax[b];
            bestBlock = static_cast<int>(b);
        }
    const int lo = bestBlock << BlockShift;
    const int hi = std::min(lo + BlockSize, capacity());
    for (int s = lo; s < hi; ++s) {
        if (s >= mGapStart && s < mGapEnd)
            continue;
        if (mLengths[static_cast<size_t>(s)] == best)
            return s < mGapStart ? s : s - gapLength();
    }
    return -1; // not reached while the block maxima are right
}

// ---- the pending shift of start offsets

void LineTable::addToStarts(int from, int to, int delta)
{
    // Lines before the gap, then lines behind it. The bounds are locals so that the loops
    // need not reload them after every store, and vectorize.
    int* p = mStarts.data();
    const int gapStart = mGapStart;
    const int gap = gapLength();
    const int beforeEnd = std::min(to, gapStart);
    for (int i = from; i < beforeEnd; ++i)
        p[i] += delta;
    const int behindFrom = std::max(from, gapStart) + gap;
    const int behindEnd = to + gap;
    for (int i = behindFrom; i < behindEnd; ++i)
        p[i] += delta;
}

void LineTable::settle(int upTo)
{
    if (mStepLength == 0 || upTo < mStepLine)
        return;
    upTo = std::min(upTo, mCount - 1);
    addToStarts(mStepLine, upTo + 1, mStepLength);
    mStepLine = upTo + 1;
    if (mStepLine >= mCount)
        mStepLine = mStepLength = 0;
}

void LineTable::settleAll()
{
    settle(mCount - 1);
}

void LineTable::moveStarts(int fromLine, int offset)
{
    fromLine = std::max(fromLine, 0);
    if (fromLine >= mCount)
        return;
    const int delta = offset - start(fromLine);
    if (delta == 0)
        return;
    if (mStepLength == 0) {
        mStepLine = fromLine;
        mStepLength = delta;
    } else if (fromLine >= mStepLine) {
        // The step moves down to the new place: the lines in between take it now.
        settle(fromLine - 1);
        if (mStepLength == 0)
            mStepLine = fromLine;
        mStepLength += delta;
    } else {
        // The step moves up to the new place: the lines in between give it back.
        addToStarts(fromLine, mStepLine, -mStepLength);
        mStepLine = fromLine;
        mStepLength += delta;
    }
    if (mStepLength == 0)
        mStepLine = 0;
}

// ---- lines in and out

void LineTable::insert(int index, std::vector<TextLinePtr>& made)
{
    const int n = static_cast<int>(made.size());
    if (n == 0)
        return;
    // Lines above the insertion take the pending shift; the new lines come with true starts.
    settle(index - 1);
    makeRoom(n);
    moveGap(index);
    for (int k = 0; k < n; ++k) {
        const int s = mGapStart + k;
        const TextLine* line = made[static_cast<size_t>(k)].get();
        mStarts[static_cast<size_t>(s)] = line->Offset();
        mLengths[static_cast<size_t>(s)] = line->Length();
        mLines[static_cast<size_t>(s)] = std::move(made[static_cast<size_t>(k)]);
        raiseBlock(s, mLengths[static_cast<size_t>(s)]);
    }
    mGapStart += n;
    mCount += n;
    // A step line at or after the insertion is pushed down with its line, so the new lines stay
    // outside the step.
    if (mStepLength != 0 && mStepLine >= index)
        mStepLine += n;
}

void LineTable::erase(int from, int to)
{
    from = std::max(from, 0);
    to = std::min(to, mCount);
    if (from >= to)
        return;
    const int n = to - from;
    settle(from - 1);
    moveGap(from);
    for (int s = mGapEnd; s < mGapEnd + n; ++s)
        mLines[static_cast<size_t>(s)].reset();
    mGapEnd += n;
    refreshBlocks(mGapEnd - n, mGapEnd);
    mCount -= n;
    if (mStepLength != 0) {
        if (mStepLine >= to)
            mStepLine -= n;
        else if (mStepLine > from)
            mStepLine = from;
        if (mStepLine >= mCount)
            mStepLine = mStepLength = 0;
    }
}

void LineTable::setLength(int index, int value)
{
    const int s = slot(index);
    mLines[static_cast<size_t>(s)]->setLength(value);
    const int old = mLengths[static_cast<size_t>(s)];
    mLengths[static_cast<size_t>(s)] = value;
    // A shrinking line calls for a rescan of its block only when it had the block's maximum;
    // otherwise that maximum belongs to another line and still holds.
    if (value > old)
        raiseBlock(s, value);
    else if (value < old && old == mBlockMax[static_cast<size_t>(s >> BlockShift)])
        refreshBlock(s >> BlockShift);
}

int LineTable::find(int offset) const
{
    if (mCount == 0)
        return -1;
    int low = 0;
    int high = mCount - 1;
    while (low < high) {
        const int middle = (low + high) / 2;
        const int s = start(middle);
        if (offset < s)
            high = middle - 1;
        else if (s == offset) {
            low = middle;
            break;
        } else
            low = middle + 1;
    }
    // The search can end one line too far. For starts 0, 10, 20 and offset 15, middle 1 sends low
    // to 2, whose start is past 15, so the answer is 1. An offset before the first start gives -1.
    if (offset < start(low))
        return low - 1;
    return low;
}
