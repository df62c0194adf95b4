#include "editor/ModifiedLineRange.h"

ModifiedLineRange::ModifiedLineRange(int firstLine, int lineCount)
    : DataRange(firstLine, lineCount), mCurrentIndex(firstLine)
{
}

int ModifiedLineRange::CurrentIndex()
{
    if (NeedsReset > 0) {
        mCurrentIndex = Offset();
        NeedsReset = 0;
    }
    const int v = mCurrentIndex;
    if (v < 0)
        return v;
    // The end test follows the hand-out, so a range of length 0 or less still gives its
    // first line once.
    mCurrentIndex = v + 1;
    if (mCurrentIndex >= Offset() + Length())
        mCurrentIndex = -1;
    return v;
}

int ModifiedLineRange::OverlapsRange(const ModifiedLineRange& b) const
{
    const ModifiedLineRange& a = *this;
    if (a.Offset() == b.Offset() && a.Length() == b.Length())
        return 7;
    if (b.InRange(a.Offset()) && a.EndOffset() == b.EndOffset())
        return 3;
    if (a.Offset() == b.Offset() && b.InRange(a.EndOffset()))
        return 6;
    if (a.InRange(b.Offset()) && !a.InRange(b.EndOffset()))
        return 1;
    if (b.InRange(a.Offset()) && !b.InRange(a.EndOffset()))
        return 4;
    if (b.InRange(a.Offset()) && b.InRange(a.EndOffset()))
        return 2;
    if (a.InRange(b.Offset()) && a.InRange(b.EndOffset()))
        return 5;
    // Neighbours: exactly one line lies between them, which a merge then covers too.
    if (b.Offset() == a.Offset() + a.Length() + 1)
        return 8;
    if (a.Offset() == b.Offset() + b.Length() + 1)
        return 9;
    return 0;
}
