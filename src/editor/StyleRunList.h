#pragma once

#include "editor/HighlightContext.h"

#include <algorithm>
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
    StyleRunList(const StyleRunList& other) { copyCompact(other); }
    StyleRunList& operator=(const StyleRunList& other)
    {
        if (this != &other)
            copyCompact(other);
        return *this;
    }
    StyleRunList(StyleRunList&& other) noexcept { swap(other); }
    StyleRunList& operator=(StyleRunList&& other) noexcept
    {
        StyleRunList gone(std::move(other));
        swap(gone);
        return *this;
    }
    ~StyleRunList() { delete[] data; }

    // Adds a run after the others (empty runs are dropped); a blank or tab run next to one of
    // its kind and style joins it.
    void add(int start, int length, int type, std::uint16_t style)
    {
        if (length <= 0)
            return;
        if (count > 0 && (type == 1 || type == 2)) {
            Run& last = back();
            if (last.type == type && last.style == style && last.start + last.length == start) {
                last.length += length;
                setWidth(count - 1, -1.0F);
                return;
            }
        }
        if (count == capacity)
            reallocate(capacity < 8 ? 8 : capacity * 2);
        data[count++] = Run{start, length, style, static_cast<std::uint8_t>(type)};
        if (widths)
            resizeWidths(count - 1);
    }
    bool empty() const { return count == 0; }
    size_t size() const { return count; }
    // Empties the list; the memory stays for the next runs.
    void clear()
    {
        count = 0;
        widths.reset();
    }
    // Takes another list's runs into memory of about their size: a line is coloured into a
    // scratch list that grows as it needs, and keeps only what it holds.
    void copyCompact(const StyleRunList& other)
    {
        const std::uint32_t n = other.count;
        if (capacity < n || capacity > n + n / 4 + 2) {
            delete[] data;
            data = n > 0 ? new Run[n] : nullptr;
            capacity = n;
        }
        std::copy(other.data, other.data + n, data);
        count = n;
        copyWidths(other);
    }
    Run& operator[](size_t i) { return data[i]; }
    const Run& operator[](size_t i) const { return data[i]; }
    Run& back() { return data[count - 1]; }
    const Run& back() const { return data[count - 1]; }
    void pop_back()
    {
        --count;
        if (widths)
            resizeWidths(count);
    }
    Run* begin() { return data; }
    Run* end() { return data + count; }
    const Run* begin() const { return data; }
    const Run* end() const { return data + count; }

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
        auto fresh = std::make_unique<float[]>(count);
        for (size_t i = 0; i < count; ++i)
            fresh[i] = i < kept && widths ? widths[i] : -1.0F;
        widths = std::move(fresh);
    }
    void copyWidths(const StyleRunList& other)
    {
        if (!other.widths) {
            widths.reset();
            return;
        }
        widths = std::make_unique<float[]>(count);
        std::copy(other.widths.get(), other.widths.get() + count, widths.get());
    }
    void reallocate(std::uint32_t size)
    {
        Run* fresh = new Run[size];
        std::copy(data, data + count, fresh);
        delete[] data;
        data = fresh;
        capacity = size;
    }
    void swap(StyleRunList& other) noexcept
    {
        std::swap(data, other.data);
        std::swap(count, other.count);
        std::swap(capacity, other.capacity);
        std::swap(widths, other.widths);
    }

    // The runs in an array of their own (not a std::vector, whose third pointer a million
    // lines would pay for), count of capacity used.
    Run* data = nullptr;
    std::uint32_t count = 0;
    std::uint32_t capacity = 0;
    // One per run, or none while no run is measured.
    std::unique_ptr<float[]> widths;
};
