/*
 * Keeps stored highlights from overlapping as new ones arrive. AddSelection asks each stored range
 * how it lies against the new one, merges, trims, splits or drops it where they overlap, and
 * appends the new range last. SelectionsForLine hands out the stored objects themselves, in list
 * order.
 */
#include "editor/CharSelectionManager.h"

#include <algorithm>

CharSelectionPtr CharSelectionManager::AddSelection(const CharSelectionPtr& range)
{
    if (!range || range->Length() == 0)
        return nullptr;
    CharSelection& n = *range;
    // The end is read again at every step: ranges appended during the walk are visited too.
    for (int i = 0; i < Selections.size();) {
        const CharSelectionPtr r = Selections.at(i);
        const int code = r->OverlapsSelection(n);
        if (code == 0) {
            ++i;
            continue;
        }
        if (r->SelectionColor == n.SelectionColor) {
            // The new range grows to span both, so the rest of the walk tests against the wider
            // stretch.
            const int start = std::min(r->Offset(), n.Offset());
            const int end = std::max(r->EndOffset(), n.EndOffset());
            n.StartLine = std::min(n.StartLine, r->StartLine);
            n.EndLine = std::max(n.EndLine, r->EndLine);
            n.setOffset(start);
            n.setLength(end - start);
            Selections.removeAt(i);
            continue;
        }
        switch (code) {
        case 1:
        case 5: {
            // This piece starts at the new range's start, not its end, because the walk reaches it
            // later and trims it. Red 0 to 10 under blue 3 to 5 becomes 0 to 3 and 3 to 10, which
            // case 4 then cuts to 5 to 10.
            auto behind = std::make_shared<CharSelection>(n.Offset(), r->EndOffset() - n.Offset(),
                                                          n.StartLine, r->EndLine, r->SelectionColor);
            behind->LosesFocus = r->LosesFocus;
            behind->Rounded = r->Rounded;
            Selections.append(behind);
            r->setLength(n.Offset() - r->Offset());
            r->EndLine = n.StartLine;
            ++i;
            break;
        }
        case 4: {
            const int rest = r->EndOffset() - n.EndOffset();
            r->setLength(rest);
            r->setOffset(n.EndOffset());
            r->StartLine = n.EndLine;
            ++i;
            break;
        }
        default: // 2, 3, 6, 7: the stored range lies within the new one
            Selections.removeAt(i);
            break;
        }
    }
    Selections.append(range);
    mSelectioncount = static_cast<int>(Selections.size());
    return range;
}

void CharSelectionManager::Clear()
{
    Selections.clear();
    mSelectioncount = 0;
}

CharSelectionList CharSelectionManager::SelectionsForLine(int line) const
{
    CharSelectionList result;
    for (const auto& s : Selections)
        if (s->IsLineIndexInRange(line))
            result.append(s);
    return result;
}
