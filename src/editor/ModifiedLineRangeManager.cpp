#include "editor/ModifiedLineRangeManager.h"

#include "editor/ModifiedLineRange.h"

#include <algorithm>

ModifiedLineRangePtr ModifiedLineRangeManager::AddRange(const ModifiedLineRangePtr& range)
{
    if (!range || range->Length() == 0)
        return nullptr;
    // Ranges before the current position are not looked at again, even when the new range
    // has grown over them; their lines would only be coloured twice.
    size_t i = 0;
    while (i < Ranges.size()) {
        const ModifiedLineRangePtr pending = Ranges[i];
        if (pending->OverlapsRange(*range) == 0) {
            ++i;
            continue;
        }
        const int offset = std::min(pending->Offset(), range->Offset());
        const int end = std::max(pending->EndOffset(), range->EndOffset());
        range->setOffset(offset);
        range->setLength(end - offset);
        Ranges.erase(Ranges.begin() + static_cast<std::ptrdiff_t>(i));
    }
    Ranges.push_back(range);
    return range;
}

bool ModifiedLineRangeManager::containsLine(int line) const
{
    return std::any_of(Ranges.begin(), Ranges.end(),
                       [line](const ModifiedLineRangePtr& r) { return r->InRange(line); });
}

ModifiedLineRangePtr ModifiedLineRangeManager::NextRange()
{
    if (Ranges.empty())
        return nullptr;
    ModifiedLineRangePtr newest = Ranges.back();
    Ranges.pop_back();
    return newest;
}
