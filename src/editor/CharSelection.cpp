/*
 * Builds a coloured range and sorts its position against another into the codes
 * CharSelectionManager::AddSelection acts on.
 */
#include "editor/CharSelection.h"

CharSelection::CharSelection(int offset, int length, int startLine, int endLine, const QColor& color)
    : DataRange(offset, length), EndLine(endLine), LosesFocus(true), SelectionColor(color),
      StartLine(startLine)
{
}

int CharSelection::OverlapsSelection(const CharSelection& o) const
{
    const CharSelection& s = *this;
    if (s.Offset() == o.Offset() && s.Length() == o.Length())
        return 7;
    // Shared ends are tested before the looser cases: 5 to 10 against 0 to 10 gives 3 here, before
    // 4 or 2 can claim it.
    if (o.InRange(s.Offset()) && s.EndOffset() == o.EndOffset())
        return 3;
    if (s.Offset() == o.Offset() && o.InRange(s.EndOffset()))
        return 6;
    if (s.InRange(o.Offset()) && !s.InRange(o.EndOffset()))
        return 1;
    if (o.InRange(s.Offset()) && !o.InRange(s.EndOffset()))
        return 4;
    if (o.InRange(s.Offset()) && o.InRange(s.EndOffset()))
        return 2;
    if (s.InRange(o.Offset()) && s.InRange(o.EndOffset()))
        return 5;
    return 0;
}
