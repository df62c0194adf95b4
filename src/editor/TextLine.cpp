#include "editor/TextLine.h"

#include "editor/GapBuffer.h"
#include "editor/PoolAllocator.h"
#include "editor/TextPlaceholder.h"
#include "platform/Strings.h"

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
    words.clear();
    if (Length() <= LongLineLimit) {
        HighlightDefinition::AppendPlainSegments(buffer.getText(Offset(), Length()), color, words);
        return;
    }
    // A very long line is cut into runs of a few hundred characters, spaces included, rather
    // than into its hundreds of thousands of words: each keystroke splits it again, and paints
    // and measures only the runs on screen. Tabs keep segments of their own for their width.
    constexpr int kRun = 256;
    const QColor black(Qt::black);
    const QString text = buffer.getText(Offset(), Length());
    const int n = static_cast<int>(text.size());
    const auto add = [&](int from, int length, int type) {
        words.push_back(std::allocate_shared<TextSegment>(PoolAllocator<TextSegment>(), from, length, type,
                                                          color, black, false, false, false));
    };
    int start = 0;
    for (int i = 0; i <= n; ++i) {
        const bool tab = i < n && text.at(i) == QLatin1Char('\t');
        if (i == n || tab || i - start == kRun) {
            if (i > start)
                add(start, i - start, TextRun);
            start = i;
        }
        if (tab) {
            add(i, 1, Tab);
            start = i + 1;
        }
    }
}

HighlightContextPtr TextLine::Highlight(HighlightDefinition* definition, const GapBuffer& buffer,
                                        const HighlightContextPtr& context, const QColor& color)
{
    // The old segments lie all over the heap and dropping them touches each one: asking for
    // all of them first lets the memory deliver them together rather than one after another.
    for (const auto& w : words) {
        const char* block = reinterpret_cast<const char*>(w.get());
        __builtin_prefetch(block - 16, 1);
        __builtin_prefetch(block + 48, 1);
    }
    words.clear();
    placeholders.clear();
    LineSymbols.clear();
    highlighted = false;
    if (Length() == 0)
        return nullptr;
    if (!definition || Length() > LongLineLimit) {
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
    Context = definition->Highlight(withEnd, words, placeholders, context);
    // Normally the CR has a segment of its own; a context whose pattern swallowed it too only
    // gives its run back.
    if (!words.empty() && words.back()->EndOffset() == Length() + 1) {
        if (words.back()->Length() <= 1)
            words.pop_back();
        else
            words.back()->setLength(words.back()->Length() - 1);
    }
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
    for (const auto& w : words)
        if (w->HasBackgroundColor)
            selections.append(std::make_shared<CharSelection>(Offset() + w->Offset(), w->Length(), lineIndex,
                                                              lineIndex, w->BackgroundColor));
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

TextSegment* TextLine::LocalSegmentForXPos(int x) const
{
    if (words.empty())
        return nullptr;
    float left = 0;
    for (const auto& w : words) {
        const float width = static_cast<float>(w->Width);
        if (left <= x && x <= left + width)
            return w.get();
        left += width;
    }
    return words.back().get();
}

void TextLine::setTabWidth(int n)
{
    TABCHAR = spaces(n);
    for (const auto& w : words)
        w->Width = -1.0;
}

int TextLine::TotalWidth() const
{
    return Strings::ToInt(Width);
}
