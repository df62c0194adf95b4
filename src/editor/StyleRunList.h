#pragma once

#include "editor/HighlightContext.h"

#include <cstdint>
#include <memory>
#include <vector>

// A line's coloured runs, packed: each run is its start and length in the line, its kind
// (a TextSegment kind) and an index into the program's TextStyleTable. The widths painting
// measured are kept beside the runs, and only once a run of the line was measured: of a large
// skin's lines the few ever shown carry widths. Blanks and tabs of one style next to each other
// share one run; the segment view hands them out one character at a time, as they are typed
// and drawn.
class StyleRunList
{
public:
    struct Run
    {
        std::int32_t start;
        std::int32_t length;
        std::uint16_t style;
        std::uint8_t type;
    };

    StyleRunList() = default;
    StyleRunList(const StyleRunList& other) : runs(other.runs) { copyWidths(other); }
    StyleRunList& operator=(const StyleRunList& other)
    {
        if (this != &other) {
            runs = other.runs;
            copyWidths(other);
        }
        return *this;
    }
    StyleRunList(StyleRunList&&) noexcept = default;
    StyleRunList& operator=(StyleRunList&&) noexcept = default;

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
                setWidth(runs.size() - 1, -1.0F);
                return;
            }
        }
        runs.push_back(Run{start, length, style, static_cast<std::uint8_t>(type)});
        if (widths)
            resizeWidths(runs.size() - 1);
    }
    bool empty() const { return runs.empty(); }
    size_t size() const { return runs.size(); }
    void clear()
    {
        runs.clear();
        widths.reset();
    }
    // Takes another list's runs into memory of about their size: a line is coloured into a
    // scratch list that grows as it needs, and keeps only what it holds.
    void copyCompact(const StyleRunList& other)
    {
        const size_t n = other.runs.size();
        if (runs.capacity() < n || runs.capacity() > n + n / 4 + 2)
            std::vector<Run>(other.runs.begin(), other.runs.end()).swap(runs);
        else
            runs.assign(other.runs.begin(), other.runs.end());
        copyWidths(other);
    }
    Run& operator[](size_t i) { return runs[i]; }
    const Run& operator[](size_t i) const { return runs[i]; }
    Run& back() { return runs.back(); }
    const Run& back() const { return runs.back(); }
    void pop_back()
    {
        runs.pop_back();
        if (widths)
            resizeWidths(runs.size() + 1);
    }
    std::vector<Run>::iterator begin() { return runs.begin(); }
    std::vector<Run>::iterator end() { return runs.end(); }
    std::vector<Run>::const_iterator begin() const { return runs.begin(); }
    std::vector<Run>::const_iterator end() const { return runs.end(); }

    // The pixels run i took when last painted; negative means not measured.
    float width(size_t i) const { return widths ? widths[i] : -1.0F; }
    void setWidth(size_t i, float width)
    {
        if (!widths) {
            if (width < 0)
                return;
            resizeWidths(0);
        }
        widths[i] = width;
    }
    void forgetWidths() { widths.reset(); }

    // The runs as TextSegment objects, a blank or tab a segment of its own, with the widths
    // measured so far; the n-th placeholder run is the n-th placeholder.
    SegmentList segments(const PlaceholderList& placeholders) const;
    // Replaces the runs with segments made elsewhere; placeholder segments are appended to
    // placeholders.
    void assign(const SegmentList& segments, PlaceholderList& placeholders);
    // Appends the runs as segments to a list.
    void appendTo(SegmentList& list, const PlaceholderList& placeholders) const;

private:
    // Gives the widths one entry per run, keeping the first kept ones and marking the others
    // not measured.
    void resizeWidths(size_t kept)
    {
        auto fresh = std::make_unique<float[]>(runs.size());
        for (size_t i = 0; i < runs.size(); ++i)
            fresh[i] = i < kept && widths ? widths[i] : -1.0F;
        widths = std::move(fresh);
    }
    void copyWidths(const StyleRunList& other)
    {
        if (!other.widths) {
            widths.reset();
            return;
        }
        widths = std::make_unique<float[]>(runs.size());
        for (size_t i = 0; i < runs.size(); ++i)
            widths[i] = other.widths[i];
    }

    std::vector<Run> runs;
    // One per run, or none while no run is measured.
    std::unique_ptr<float[]> widths;
};
