/*
 * Converts a line's packed runs to shared segment objects and back. Going out, runs are walked in
 * order, blank and tab runs split per character, and placeholder runs take the caller's objects by
 * position. Coming in, each non-null segment becomes one run.
 */
#include "editor/StyleRunList.h"

#include "editor/TextPlaceholder.h"
#include "editor/TextSegment.h"
#include "editor/TextStyleTable.h"

#include <memory>

SegmentList StyleRunList::segments(const PlaceholderList& placeholders) const
{
    SegmentList list;
    list.reserve(count);
    appendTo(list, placeholders);
    return list;
}

void StyleRunList::appendTo(SegmentList& list, const PlaceholderList& placeholders) const
{
    size_t placeholder = 0;
    for (size_t k = 0; k < count; ++k) {
        const Run r = (*this)[k];
        // Once the placeholders run out, a placeholder run becomes an ordinary segment.
        if (r.type == TextSegment::Placeholder && placeholder < placeholders.size()) {
            list.push_back(placeholders[placeholder++]);
            continue;
        }
        const TextStyleTable::Style& s = TextStyleTable::style(r.style);
        const bool perCharacter = r.type == TextSegment::Space || r.type == TextSegment::Tab;
        const int pieces = perCharacter ? r.length : 1;
        for (int i = 0; i < pieces; ++i) {
            auto segment = std::make_shared<TextSegment>(r.start + i, perCharacter ? 1 : r.length, r.type,
                                                         s.text, s.background, s.bold, s.italic, s.underline);
            const float w = width(k);
            // The width covers the whole run: four blanks measured at 32 pixels give 8 each, while
            // an unmeasured run passes on -1 undivided.
            segment->Width = w < 0 ? -1.0 : static_cast<double>(w) / pieces;
            list.push_back(std::move(segment));
        }
    }
}

void StyleRunList::assign(const SegmentList& segments, PlaceholderList& placeholders)
{
    clear();
    for (const auto& s : segments) {
        if (!s)
            continue;
        const std::uint16_t style =
            TextStyleTable::indexOf(s->TextColor, s->BackgroundColor, s->Bold, s->Italic, s->Underline);
        if (s->Type == TextSegment::Placeholder)
            if (auto p = std::dynamic_pointer_cast<TextPlaceholder>(s))
                placeholders.push_back(p);
        // Kept apart, so that each keeps the width given to it.
        push(Run{s->Offset(), s->Length(), style, static_cast<std::uint8_t>(s->Type)});
    }
    // Widths wait until every run is pushed: their array is sized by the count at the first
    // measured width, and push does not grow it. Null segments have no run, so k skips them.
    size_t k = 0;
    for (const auto& s : segments)
        if (s)
            setWidth(k++, static_cast<float>(s->Width));
}
