#pragma once

#include "editor/HighlightContext.h"

#include <algorithm>
#include <cstddef>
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
    ~StyleRunList() { release(); }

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
        push(Run{start, length, style, static_cast<std::uint8_t>(type)});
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
    // Takes another list's runs into memory of their size: a line is coloured into a scratch
    // list that grows as it needs, and keeps only what it holds, in half-width numbers when
    // its runs all start and end within the first 65,535 characters (every coloured line).
    void copyCompact(const StyleRunList& other)
    {
        const std::uint32_t n = other.count;
        bool small = true;
        for (std::uint32_t i = 0; i < n && small; ++i) {
            const Run r = other[i];
            small = r.start >= 0 && r.length >= 0 && r.start <= 0xFFFF && r.length <= 0xFFFF;
        }
        if (small != narrow || capacity < n || capacity > n + n / 4 + 2) {
            release();
            if (n > 0)
                allocate(n, small);
        }
        for (std::uint32_t i = 0; i < n; ++i)
            put(i, other[i]);
        count = n;
        copyWidths(other);
    }
    // Run i, by value: the list may hold it packed.
    Run operator[](size_t i) const
    {
        if (!narrow)
            return wide[i];
        const Small& r = packed[i];
        return Run{r.start, r.length, r.style, r.type};
    }
    Run back() const { return (*this)[count - 1]; }
    // The last run, to be changed in place (the list is unpacked first).
    Run& back()
    {
        widen();
        return wide[count - 1];
    }
    void pop_back()
    {
        --count;
        if (widths)
            resizeWidths(count);
    }
    class const_iterator
    {
    public:
        using value_type = Run;
        using difference_type = std::ptrdiff_t;
        const_iterator(const StyleRunList* list, size_t index) : list(list), index(index) {}
        Run operator*() const { return (*list)[index]; }
        const_iterator& operator++()
        {
            ++index;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return index == other.index; }
        bool operator!=(const const_iterator& other) const { return index != other.index; }

    private:
        const StyleRunList* list;
        size_t index;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, count); }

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

    // Replaces the runs [first, last) with the given ones, their starts moved by offset, and
    // moves the starts of the runs after them by shift: a long plain line split again around
    // one edit. The runs kept keep their widths; the new ones are not measured.
    void splice(size_t first, size_t last, const StyleRunList& with, int offset, int shift)
    {
        const bool wasNarrow = narrow;
        widen();
        const size_t n = with.count;
        const size_t tail = count - last;
        const size_t total = first + n + tail;
        if (total > capacity)
            // A little room to spare for the next keys, not double: a long line holds a million runs.
            reallocate(static_cast<std::uint32_t>(std::max<size_t>(total, capacity + capacity / 8 + 8)));
        if (first + n < last)
            std::copy(wide + last, wide + count, wide + first + n);
        else if (first + n > last)
            std::copy_backward(wide + last, wide + count, wide + total);
        for (size_t i = first + n; i < total; ++i)
            wide[i].start += shift;
        for (size_t i = 0; i < n; ++i) {
            Run r = with[i];
            r.start += offset;
            wide[first + i] = r;
        }
        if (widths) {
            auto fresh = std::make_unique<float[]>(total);
            std::copy(widths.get(), widths.get() + first, fresh.get());
            std::fill(fresh.get() + first, fresh.get() + first + n, -1.0F);
            std::copy(widths.get() + last, widths.get() + count, fresh.get() + first + n);
            widths = std::move(fresh);
        }
        count = static_cast<std::uint32_t>(total);
        // A line of fewer than 65,536 characters goes back to the packed form.
        if (wasNarrow) {
            StyleRunList packed;
            packed.copyCompact(*this);
            swap(packed);
        }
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
    // A run of a line shorter than 65,536 characters: eight bytes instead of twelve.
    struct Small
    {
        std::uint16_t start;
        std::uint16_t length;
        std::uint16_t style;
        std::uint8_t type;
    };

    void push(const Run& r)
    {
        widen();
        if (count == capacity)
            reallocate(capacity < 8 ? 8 : capacity * 2);
        wide[count++] = r;
    }
    void put(size_t i, const Run& r)
    {
        if (narrow)
            packed[i] = Small{static_cast<std::uint16_t>(r.start), static_cast<std::uint16_t>(r.length),
                              r.style, r.type};
        else
            wide[i] = r;
    }
    void allocate(std::uint32_t size, bool small)
    {
        narrow = small;
        capacity = size;
        if (small)
            packed = new Small[size];
        else
            wide = new Run[size];
    }
    void release()
    {
        if (narrow)
            delete[] packed;
        else
            delete[] wide;
        wide = nullptr;
        narrow = false;
        capacity = 0;
    }
    // Unpacks packed runs, for adding or changing one.
    void widen()
    {
        if (!narrow)
            return;
        reallocate(capacity);
    }
    void reallocate(std::uint32_t size)
    {
        Run* fresh = new Run[size];
        for (std::uint32_t i = 0; i < count; ++i)
            fresh[i] = (*this)[i];
        release();
        wide = fresh;
        capacity = size;
    }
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
    void swap(StyleRunList& other) noexcept
    {
        std::swap(wide, other.wide);
        std::swap(count, other.count);
        std::uint32_t c = capacity;
        capacity = other.capacity;
        other.capacity = c;
        const bool n = narrow;
        narrow = other.narrow;
        other.narrow = n;
        std::swap(widths, other.widths);
    }

    // The runs in an array of their own (not a std::vector, whose third pointer a million
    // lines would pay for), count of capacity used; packed when narrow.
    union {
        Run* wide = nullptr;
        Small* packed;
    };
    std::uint32_t count = 0;
    std::uint32_t capacity : 31 = 0;
    bool narrow : 1 = false;
    // One per run, or none while no run is measured.
    std::unique_ptr<float[]> widths;
};
