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
#include <mutex>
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

// Font names by number, so that a line holds two bytes per font it remembers: a program
// uses a handful of fonts in all. Number 0 is the empty name, what a line remembers before
// it is measured.
class FontNames
{
public:
    static std::uint16_t idOf(const QString& font)
    {
        FontNames& t = instance();
        const std::lock_guard<std::mutex> lock(t.mutex);
        for (size_t i = 0; i < t.names.size(); ++i)
            if (t.names[i] == font)
                return static_cast<std::uint16_t>(i);
        // Never reached in practice; should it be, the fonts beyond share the last number and
        // are only measured again more often than needed.
        if (t.names.size() > 0xFFFF)
            return 0xFFFF;
        t.names.push_back(font);
        return static_cast<std::uint16_t>(t.names.size() - 1);
    }
    static QString name(std::uint16_t id)
    {
        FontNames& t = instance();
        const std::lock_guard<std::mutex> lock(t.mutex);
        return id < t.names.size() ? t.names[id] : QString();
    }

private:
    static FontNames& instance()
    {
        static FontNames* table = new FontNames;
        return *table;
    }
    FontNames() { names.emplace_back(); }
    std::mutex mutex;
    std::vector<QString> names;
};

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
    : DataRange(offset, length), mIndent(indent), delimiterLength(delimiterLength_),
      isContinuedFromLine(continuedFromLine)
{
    setTabWidth(tabWidth);
}

void TextLine::ParseLine(const GapBuffer& buffer, const QColor& color)
{
    editAt = -1;
    runsPlain = true;
    thread_local StyleRunList scratch;
    scratch.clear();
    placeholders.clear();
    EditorWork::counters().charactersSplit += Length();
    HighlightDefinition::AppendPlainSegments(QStringView(buffer.getText(Offset(), Length())), color, scratch);
    runs.copyCompact(scratch);
}

void TextLine::noteEdit(int at, int removed, int inserted)
{
    // Only one edit of one character, on runs that end where the line ends, is remembered: the
    // line holds four bytes and three bits for it.
    const bool fits = editAt == -1 && at >= 0 && removed >= 0 && removed <= 1 && inserted >= 0 &&
                      inserted <= 1 && !runs.empty() && runs.back().start + runs.back().length == Length();
    editAt = fits ? at : -2;
    editRemoved = fits && removed == 1;
    editInserted = fits && inserted == 1;
}

bool TextLine::resplitAroundEdit(const GapBuffer& buffer, const QColor& color)
{
    const int at = editAt;
    const int removed = editRemoved ? 1 : 0;
    const int inserted = editInserted ? 1 : 0;
    if (at < 0 || !runsPlain || runs.empty() || !placeholders.empty())
        return false;
    // The runs ended at the line's end when the edit was noted.
    const StyleRunList::Run lastRun = runs.back();
    if (Length() != lastRun.start + lastRun.length - removed + inserted)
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
    // A letter typed into a word, or taken out of it, leaves the word one word: of a word of
    // megabytes only its length changes, and it is not split again.
    const size_t within = startOfRunAt(at);
    // A letter typed at a word's end lies between the word and the run after it.
    const size_t wordAt = inserted && within > 0 && runs[within].start == at ? within - 1 : within;
    const StyleRunList::Run word = runs[wordAt];
    if (inserted + removed == 1 && word.type == TextRun && word.length > 1 && at > word.start) {
        const QChar typed = inserted ? buffer.charAt(Offset() + at) : QChar();
        const bool joins = inserted ? at <= word.start + word.length && typed != u' ' && typed != u'\t' &&
                                          typed != u'\n' && typed != u'\r'
                                    : at < word.start + word.length;
        if (joins) {
            thread_local StyleRunList grown;
            grown.clear();
            grown.add(0, word.length + inserted - removed, TextRun, word.style);
            runs.splice(wordAt, wordAt + 1, grown, word.start, inserted - removed);
            return true;
        }
    }
    const size_t first = std::max<size_t>(within, 1) - 1;
    const size_t last = std::min(startOfRunAt(at + removed) + 2, runs.size());
    const int from = runs[first].start;
    const int delta = inserted - removed;
    const int to = runs[last - 1].start + runs[last - 1].length + delta;
    thread_local StyleRunList scratch;
    scratch.clear();
    EditorWork::counters().charactersSplit += to - from;
    HighlightDefinition::AppendPlainSegments(QStringView(buffer.getText(Offset() + from, to - from)), color,
                                             scratch);
    runs.splice(first, last, scratch, from, delta);
    return true;
}

void TextLine::setSegments(const SegmentList& segments)
{
    runsPlain = false;
    PlaceholderList given;
    runs.assign(segments, given);
    placeholders.take(std::move(given));
}

HighlightContextPtr TextLine::Highlight(HighlightDefinition* definition, const GapBuffer& buffer,
                                        const HighlightContextPtr& context, const QColor& color)
{
    const bool resplit = Length() > LongLineLimit && resplitAroundEdit(buffer, color);
    editAt = -1;
    if (resplit) {
        Context = nullptr;
        isBlockStart = false;
        isBlockEnd = false;
        return nullptr;
    }
    runs.clear();
    runsPlain = false;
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
    PlaceholderList found;
    EditorWork::counters().charactersColoured += Length();
    Context = definition->Highlight(withEnd, scratch, found, context);
    // Normally the CR has a run of its own; a context whose pattern swallowed it too only
    // gives its run back.
    if (!scratch.empty() && scratch.back().start + scratch.back().length == Length() + 1) {
        if (scratch.back().length <= 1)
            scratch.pop_back();
        else
            --scratch.back().length;
        if (!scratch.empty() && scratch.back().type == Placeholder && !found.empty())
            found.back()->setLength(scratch.back().length);
    }
    placeholders.take(std::move(found));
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
    // A plain line's runs share one style: a line of megabytes is not read at every paint.
    if (runsPlain && !runs.empty() && !TextStyleTable::style(runs[0].style).hasBackground)
        return;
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
        return tabChar();
    if (c == QLatin1String("\r") || c == QLatin1String("\n"))
        return showLineEnds ? QStringLiteral("\u00B6") : QString();
    return c;
}

std::shared_ptr<TextSegment> TextLine::LocalSegmentForXPos(int x) const
{
    if (runs.empty())
        return nullptr;
    double left = 0;
    size_t placeholder = 0;
    size_t chosen = runs.size() - 1;
    double chosenLeft = -1;
    for (size_t k = 0; k < runs.size(); ++k) {
        const StyleRunList::Run r = runs[k];
        const double w = runs.width(k);
        const bool isPlaceholder = r.type == Placeholder;
        if (left <= x && x <= left + w) {
            if (isPlaceholder && placeholderAt(placeholder))
                return placeholders[placeholder];
            chosen = k;
            chosenLeft = left;
            break;
        }
        if (isPlaceholder)
            ++placeholder;
        left += w;
    }
    if (chosen == runs.size() - 1 && chosenLeft < 0 && runs.back().type == Placeholder &&
        !placeholders.empty())
        return placeholders.back();
    const StyleRunList::Run run = runs[chosen];
    const TextStyleTable::Style& style = TextStyleTable::style(run.style);
    int start = run.start;
    int length = run.length;
    double width = runs.width(chosen);
    // A blank or tab run answers with the character under x.
    if ((run.type == Space || run.type == Tab) && length > 1) {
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
    auto segment = std::make_shared<TextSegment>(start, length, run.type, style.text, style.background,
                                                 style.bold, style.italic, style.underline);
    segment->Width = width;
    return segment;
}

bool TextLine::RunsMeasured(const QString& font, int size) const
{
    if (runs.empty() || runsFontId != fontId(font) || runsSize != size)
        return false;
    for (size_t k = 0; k < runs.size(); ++k)
        if (runs.width(k) < 0)
            return false;
    return true;
}

void TextLine::useRunsFont(const QString& font, int size)
{
    const std::uint16_t id = fontId(font);
    if (runsFontId != id || runsSize != size)
        runs.forgetWidths();
    runsFontId = id;
    runsSize = storedSize(size);
}

void TextLine::setTabWidth(int n)
{
    tabWidth = n;
    runs.forgetWidths();
}

QString TextLine::tabChar() const
{
    return spaces(tabWidth);
}

std::uint16_t TextLine::fontId(const QString& font)
{
    return FontNames::idOf(font);
}

QString TextLine::fontName(std::uint16_t id)
{
    return FontNames::name(id);
}

QString TextLine::lastFont() const
{
    return fontName(lastFontId);
}

void TextLine::setIcon(const QImage& picture)
{
    if (picture.isNull())
        mIcon.reset();
    else
        mIcon = std::make_unique<QImage>(picture);
}

int TextLine::TotalWidth() const
{
    return Strings::ToInt(Width);
}
