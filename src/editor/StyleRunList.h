#pragma once

#include "editor/HighlightContext.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A line's coloured runs, packed: each run is its start and length in the line, its kind
// (a TextSegment kind) and an index into the program's TextStyleTable, and the width its last
// painting measured. Blanks and tabs of one style next to each other share one run; the
// segment view hands them out one character at a time, as they are typed and drawn.
class StyleRunList
{
public:
    struct Run
    {
        std::int32_t start;
        std::int32_t length;
        std::uint16_t style;
        std::uint8_t type;
        float width; // pixels; negative means not measured
    };

    // Adds a run after the others (empty runs are dropped); a blank or tab run next to one of
    // its kind and style joins it.
    void add(int start, int length, int type, std::uint16_t style)
    {
        if (length <= 0)
            return;
        if (!runs.empty() && (type == 1 || type == 2)) {
            Run& last = runs.back();
            if (last.type == type && last.style == style && last.start + last.length == start) {
                last.length += length;
                last.width = -1.0F;
                return;
            }
        }
        runs.push_back(Run{start, length, style, static_cast<std::uint8_t>(type), -1.0F});
    }
    bool empty() const { return runs.empty(); }
    size_t size() const { return runs.size(); }
    void clear() { runs.clear(); }
    // Takes another list's runs into memory of about their size: a line is coloured into a
    // scratch list that grows as it needs, and keeps only what it holds.
    void copyCompact(const StyleRunList& other)
    {
        const size_t n = other.runs.size();
        if (runs.capacity() < n || runs.capacity() > n + n / 4 + 2)
            std::vector<Run>(other.runs.begin(), other.runs.end()).swap(runs);
        else
            runs.assign(other.runs.begin(), other.runs.end());
    }
    Run& operator[](size_t i) { return runs[i]; }
    const Run& operator[](size_t i) const { return runs[i]; }
    Run& back() { return runs.back(); }
    const Run& back() const { return runs.back(); }
    void pop_back() { runs.pop_back(); }
    std::vector<Run>::iterator begin() { return runs.begin(); }
    std::vector<Run>::iterator end() { return runs.end(); }
    std::vector<Run>::const_iterator begin() const { return runs.begin(); }
    std::vector<Run>::const_iterator end() const { return runs.end(); }
    // Replaces the runs [first, last) with the given ones and moves the starts of the runs after
    // them by shift: a long plain line re-split around one edit.
    void splice(size_t first, size_t last, const StyleRunList& with, int shift)
    {
        for (size_t i = last; i < runs.size(); ++i)
            runs[i].start += shift;
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(first),
                   runs.begin() + static_cast<std::ptrdiff_t>(last));
        runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(first), with.runs.begin(), with.runs.end());
    }
    void forgetWidths()
    {
        for (Run& r : runs)
            r.width = -1.0F;
    }

    // The runs as TextSegment objects, a blank or tab a segment of its own, with the widths
    // measured so far; the n-th placeholder run is the n-th placeholder.
    SegmentList segments(const PlaceholderList& placeholders) const;
    // Replaces the runs with segments made elsewhere; placeholder segments are appended to
    // placeholders.
    void assign(const SegmentList& segments, PlaceholderList& placeholders);
    // Appends the runs as segments to a list.
    void appendTo(SegmentList& list, const PlaceholderList& placeholders) const;

private:
    std::vector<Run> runs;
};
