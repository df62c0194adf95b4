#include "editor/TextLine.h"

#include "editor/EditorWork.h"
#include "editor/GapBuffer.h"
#include "editor/HighlightDefinition.h"
#include "editor/PoolAllocator.h"
#include "editor/TextPlaceholder.h"
#include "editor/TextStyleTable.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace {

// Tab texts are shared between lines: thousands of lines of one tab width need one string.
const QString& spaces(int n)
{
    static QString cache[17];
    if (n <= 0) {
        static const QString empty;
        return empty;
    }
    if (n <= 16) {
        if (cache[n].isEmpty())
            cache[n] = QString(n, QLatin1Char(' '));
        return cache[n];
    }
    thread_local QString wide;
    wide = QString(n, QLatin1Char(' '));
    return wide;
}

} // namespace

std::shared_ptr<TextLine> TextLine::create(int offset, int length, int delimiterLength, int tabWidth,
                                           int indent, int continuedFromLine)
{
    return std::allocate_shared<TextLine>(PoolAllocator<TextLine>(), offset, length, delimiterLength,
                                          tabWidth, indent, continuedFromLine);
}

// The length is set through the segment's constructor, so a new line is not dirty.
TextLine::TextLine(int offset, int length, int delimiterLength_, int tabWidth, int indent,
                   int continuedFromLine)
    : TextSegment(offset, length, TextRun, QColor(Qt::black), QColor(Qt::black), false, false, false),
      delimiterLength(delimiterLength_), isContinuedFromLine(continuedFromLine), mIndent(indent)
{
    setTabWidth(tabWidth);
}

void TextLine::ParseLine(const GapBuffer& buffer, const QColor& color)
{
    mEdit = NotedEdit();
    mRunsPlain = true;
    thread_local StyleRunList scratch;
    scratch.clear();
    placeholders.clear();
    EditorWork::counters().charactersSplit += Length();
    HighlightDefinition::AppendPlainSegments(QStringView(buffer.getText(Offset(), Length())), color, scratch);
    runs.copyCompact(scratch);
}

void TextLine::noteEdit(int at, int removed, int inserted)
{
    mEdit = mEdit.at == -1 ? NotedEdit{at, removed, inserted, Length()} : NotedEdit{-2, 0, 0, 0};
}

bool TextLine::resplitAroundEdit(const GapBuffer& buffer, const QColor& color)
{
    const NotedEdit e = mEdit;
    if (e.at < 0 || !mRunsPlain || runs.empty() || !placeholders.empty())
        return false;
    const StyleRunList::Run& lastRun = runs.back();
    if (lastRun.start + lastRun.length != e.lengthBefore ||
        Length() != e.lengthBefore - e.removed + e.inserted)
        return false;
    // Runs part where the class of neighbouring characters changes, so the parts from the run
    // before the edit's to the run after it are all that can change; the rest only moves.
    const auto startOfRunAt = [this](int position) {
        size_t lo = 0;
        size_t hi = runs.size();
        while (hi - lo > 1) {
            const size_t mid = (lo + hi) / 2;
            if (runs[mid].start <= position)
                lo = mid;
            else
                hi = mid;
        }
        return lo;
    };
    const size_t first = std::max<size_t>(startOfRunAt(e.at), 1) - 1;
    const size_t last = std::min(startOfRunAt(e.at + e.removed) + 2, runs.size());
    const int from = runs[first].start;
    const int delta = e.inserted - e.removed;
    const int to = runs[last - 1].start + runs[last - 1].length + delta;
    thread_local StyleRunList scratch;
    scratch.clear();
    EditorWork::counters().charactersSplit += to - from;
    HighlightDefinition::AppendPlainSegments(QStringView(buffer.getText(Offset() + from, to - from)), color,
                                             scratch);
    for (StyleRunList::Run& r : scratch)
        r.start += from;
    runs.splice(first, last, scratch, delta);
    return true;
}

void TextLine::setSegments(const SegmentList& segments)
{
    mRunsPlain = false;
    placeholders.clear();
    runs.assign(segments, placeholders);
}

HighlightContextPtr TextLine::Highlight(HighlightDefinition* definition, const GapBuffer& buffer,
                                        const HighlightContextPtr& context, const QColor& color)
{
    const bool resplit = Length() > LongLineLimit && resplitAroundEdit(buffer, color);
    mEdit = NotedEdit();
    if (resplit) {
        Context = nullptr;
        isBlockStart = false;
        isBlockEnd = false;
        return nullptr;
    }
    runs.clear();
    mRunsPlain = false;
    placeholders.clear();
    LineSymbols.clear();
    highlighted = false;
    if (Length() == 0)
        return nullptr;
    if (!definition) {
        // Without a definition the line keeps the context and block flags it had.
        ParseLine(buffer, color);
        return nullptr;
    }
    if (Length() > LongLineLimit) {
        // A line too long to colour opens and closes nothing: the next line starts afresh.
        ParseLine(buffer, color);
        Context = nullptr;
        isBlockStart = false;
        isBlockEnd = false;
        return nullptr;
    }
    // The extra CR closes whatever the definition matches up to a line end; its segment is
    // the last one appended and is dropped again. The line is copied once, CR included; the
    // marker and symbol tests read it without the CR, in place.
    QStringView first;
    QStringView second;
    buffer.spans(Offset(), Length(), first, second);
    QString withEnd;
    if (first.size() + second.size() == Length()) {
        withEnd.reserve(Length() + 1);
        withEnd.append(first);
        withEnd.append(second);
    } else {
        withEnd = buffer.getText(Offset(), Length());
    }
    withEnd.append(QLatin1Char('\r'));
    const QString text = QString::fromRawData(withEnd.constData(), withEnd.size() - 1);
    thread_local StyleRunList scratch;
    scratch.clear();
    EditorWork::counters().charactersColoured += Length();
    Context = definition->Highlight(withEnd, scratch, placeholders, context);
    // Normally the CR has a run of its own; a context whose pattern swallowed it too only
    // gives its run back.
    if (!scratch.empty() && scratch.back().start + scratch.back().length == Length() + 1) {
        if (scratch.back().length <= 1)
            scratch.pop_back();
        else
            --scratch.back().length;
        if (!scratch.empty() && scratch.back().type == Placeholder && !placeholders.empty())
            placeholders.back()->setLength(scratch.back().length);
    }
    runs.copyCompact(scratch);
    isBlockStart = definition->IsBlockStart(text) != 0;
    isBlockEnd = definition->IsBlockEnd(text);
    LineSymbols = definition->ScanSymbols(text);
    highlighted = true;
    return Context;
}

TextPlaceholder* TextLine::PlaceholderForOffset(int offset) const
{
    for (const auto& p : placeholders)
        if (p->inRange(offset - Offset()))
            return p.get();
    return nullptr;
}

TextPlaceholder* TextLine::NextPlaceholderFromOffset(int offset) const
{
    for (const auto& p : placeholders)
        if (offset < p->Offset() + Offset())
            return p.get();
    return nullptr;
}

void TextLine::AppendHighlightedWords(CharSelectionList& selections, int lineIndex) const
{
    for (const auto& r : runs) {
        const TextStyleTable::Style& style = TextStyleTable::style(r.style);
        if (!style.hasBackground)
            continue;
        // Blanks and tabs are marked one by one, as they are drawn.
        const bool perCharacter = r.type == Space || r.type == Tab;
        for (int i = 0; i < (perCharacter ? r.length : 1); ++i)
            selections.append(std::make_shared<CharSelection>(
                Offset() + r.start + i, perCharacter ? 1 : r.length, lineIndex, lineIndex, style.background));
    }
}

QString TextLine::CharToDisplayAt(const GapBuffer& buffer, int position, bool showLineEnds) const
{
    const QString c = buffer.getCharAt(Offset() + position);
    if (c == QLatin1String("\t"))
        return TABCHAR;
    if (c == QLatin1String("\r") || c == QLatin1String("\n"))
        return showLineEnds ? QStringLiteral("\u00B6") : QString();
    return c;
}

std::shared_ptr<TextSegment> TextLine::LocalSegmentForXPos(int x) const
{
    if (runs.empty())
        return nullptr;
    float left = 0;
    size_t placeholder = 0;
    const StyleRunList::Run* chosen = &runs.back();
    float chosenLeft = -1;
    for (const auto& r : runs) {
        const bool isPlaceholder = r.type == Placeholder;
        if (left <= x && x <= left + r.width) {
            if (isPlaceholder && placeholderAt(placeholder))
                return placeholders[placeholder];
            chosen = &r;
            chosenLeft = left;
            break;
        }
        if (isPlaceholder)
            ++placeholder;
        left += r.width;
    }
    if (chosen == &runs.back() && chosenLeft < 0 && chosen->type == Placeholder && !placeholders.empty())
        return placeholders.back();
    const TextStyleTable::Style& style = TextStyleTable::style(chosen->style);
    int start = chosen->start;
    int length = chosen->length;
    double width = chosen->width;
    // A blank or tab run answers with the character under x.
    if ((chosen->type == Space || chosen->type == Tab) && length > 1) {
        const double unit = width / length;
        int k = length - 1;
        if (chosenLeft >= 0 && unit > 0)
            k = std::clamp(static_cast<int>((x - chosenLeft) / unit), 0, length - 1);
        if (chosenLeft >= 0 && unit > 0 && k > 0 && x == chosenLeft + k * unit)
            --k; // on the border between two, the first one, as a search from the left finds it
        start += k;
        length = 1;
        width = width < 0 ? -1.0 : unit;
    }
    auto segment = std::make_shared<TextSegment>(start, length, chosen->type, style.text, style.background,
                                                 style.bold, style.italic, style.underline);
    segment->Width = width;
    return segment;
}

bool TextLine::RunsMeasured(const QString& font, int size) const
{
    if (runs.empty() || runsFont != font || runsSize != size)
        return false;
    for (const auto& r : runs)
        if (r.width < 0)
            return false;
    return true;
}

void TextLine::useRunsFont(const QString& font, int size)
{
    if (runsFont != font || runsSize != size)
        runs.forgetWidths();
    runsFont = font;
    runsSize = size;
}

void TextLine::setTabWidth(int n)
{
    TABCHAR = spaces(n);
    runs.forgetWidths();
}

int TextLine::TotalWidth() const
{
    return Strings::ToInt(Width);
}
