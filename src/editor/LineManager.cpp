#include "editor/LineManager.h"

#include "editor/GapBuffer.h"
#include "editor/Message.h"
#include "editor/MessageCenter.h"

#include <algorithm>

LineManager::LineManager(GapBuffer* buffer, int tabWidth) : TextStorage(buffer)
{
    needsLongestRescan = false;
    lineEnding = QStringLiteral("\r");
    setTabWidth(tabWidth);
}

LineManager::~LineManager()
{
    // Nobody may receive, or be routed, messages of an index that is gone.
    MessageCenter::forgetType(this);
}

int LineManager::TextLength() const
{
    return TextStorage ? TextStorage->Length() : 0;
}

void LineManager::setTabWidth(int value)
{
    mTabwidth = value;
    for (const auto& line : lines)
        line->setTabWidth(value);
}

TextLine* LineManager::getLine(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return lines[static_cast<size_t>(index)].get();
}

TextLinePtr LineManager::lineAt(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return lines[static_cast<size_t>(index)];
}

// ---- messages

void LineManager::send(int kind, const QVariant& key2, const QVariant& key3)
{
    // Building a message costs more than the edit itself; skip it when nobody listens.
    if (!MessageCenter::hasType(this))
        return;
    Message message(this, this);
    message.AddInfo(1, kind);
    if (key2.isValid())
        message.AddInfo(2, key2);
    if (key3.isValid())
        message.AddInfo(3, key3);
    MessageCenter::sendMessage(message);
}

void LineManager::NotifyLineChangedRange(int first, int count)
{
    send(LineChangedRangeKind, first, count);
}

void LineManager::NotifyLineCountChanged()
{
    send(LineCountChangedKind, Count());
}

void LineManager::NotifyMaxLineLengthChanged(int index)
{
    send(MaxLineLengthChangedKind, index);
}

void LineManager::MarkAllLinesAsChanged()
{
    NotifyLineChangedRange(0, Count());
}

void LineManager::RemoveLineSymbols(int first, int last)
{
    TextLineList dropped;
    for (int i = std::max(first, 0); i <= last && i < Count(); ++i)
        if (!lines[static_cast<size_t>(i)]->LineSymbols.isEmpty())
            dropped.append(lines[static_cast<size_t>(i)]);
    if (dropped.isEmpty())
        return;
    Message message(this, this);
    message.AddInfo(1, static_cast<int>(LineSymbolsRemovedKind));
    message.AddInfo(2, QVariant::fromValue(dropped));
    // Large removals reach the editor later, one message per event-loop pass.
    if (last - first > 2)
        MessageCenter::queueMessage(message);
    else
        MessageCenter::sendMessage(message);
}

// ---- the table

void LineManager::noteLongest(int index)
{
    const TextLine* line = lines[static_cast<size_t>(index)].get();
    if (line->Length() > longestLineLength) {
        longestLineIndex = index;
        longestLineLength = line->Length();
        NotifyMaxLineLengthChanged(index);
    }
}

void LineManager::appendLine(const TextLinePtr& line)
{
    lines.push_back(line);
    noteLongest(Count() - 1);
}

void LineManager::insertLine(int index, const TextLinePtr& line)
{
    lines.insert(lines.begin() + index, line);
    // The longest line keeps its identity when lines are inserted above it.
    if (longestLineIndex >= index)
        ++longestLineIndex;
    noteLongest(index);
}

void LineManager::removeLine(int index)
{
    if (index < 0 || index >= Count())
        return;
    RemoveLineSymbols(index, index);
    lines.erase(lines.begin() + index);
    if (index == longestLineIndex)
        needsLongestRescan = true;
    else if (index < longestLineIndex)
        --longestLineIndex;
}

void LineManager::RemoveLineSlice(int from, int to)
{
    if (from < 0)
        from += Count();
    if (to < 1)
        to += Count();
    from = std::max(from, 0);
    to = std::min(to, Count());
    if (from >= to)
        return;
    RemoveLineSymbols(from, to - 1);
    if (longestLineIndex >= from && longestLineIndex <= to)
        needsLongestRescan = true;
    if (longestLineIndex >= to)
        longestLineIndex -= to - from;
    lines.erase(lines.begin() + from, lines.begin() + to);
}

void LineManager::rescanLengths()
{
    longestLineIndex = -1;
    longestLineLength = -1;
    for (int i = 0; i < Count(); ++i) {
        const int length = lines[static_cast<size_t>(i)]->Length();
        if (length > longestLineLength) {
            longestLineIndex = i;
            longestLineLength = length;
        }
    }
    needsLongestRescan = false;
    if (longestLineIndex >= 0)
        NotifyMaxLineLengthChanged(longestLineIndex);
}

void LineManager::clearDirtyLines()
{
    for (const auto& line : lines)
        line->isDirty = false;
}

void LineManager::fixOffsets(int fromLine, int offset)
{
    for (int i = std::max(fromLine, 0); i < Count(); ++i) {
        TextLine* line = lines[static_cast<size_t>(i)].get();
        line->setOffset(offset);
        offset += line->Length();
    }
}

// ---- scanning

void LineManager::FindLineLengths(const QString& text, std::vector<int>& lengths,
                                  std::vector<int>& delimiterLengths)
{
    const QString remembered = lineEnding;
    lineEnding.clear();
    const QChar* p = text.constData();
    const int n = static_cast<int>(text.size());
    int lineStart = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        int delimiter = 1;
        if (c == u'\r' && i + 1 < n && p[i + 1].unicode() == u'\n')
            delimiter = 2;
        if (lineEnding.isEmpty())
            lineEnding = delimiter == 2 ? QStringLiteral("\r\n")
                                        : QString(QChar(c));
        i += delimiter - 1;
        lengths.push_back(i + 1 - lineStart);
        delimiterLengths.push_back(delimiter);
        lineStart = i + 1;
    }
    if (lineEnding.isEmpty())
        lineEnding = remembered;
}

int LineManager::createLines(int lineIndex, int offset, int length, int indent,
                             int continuedFromLine)
{
    const QString text = TextStorage->getText(offset, length);
    std::vector<int> lengths;
    std::vector<int> delimiters;
    FindLineLengths(text, lengths, delimiters);

    std::vector<TextLinePtr> made;
    made.reserve(lengths.size() + 1);
    int start = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        made.push_back(std::make_shared<TextLine>(offset + start, lengths[i], delimiters[i],
                                                  mTabwidth, indent, continuedFromLine));
        start += lengths[i];
    }
    // The new lines reached the end of the document: the tail after the last delimiter is a
    // line of its own, possibly empty.
    if (lineIndex >= Count())
        made.push_back(std::make_shared<TextLine>(offset + start,
                                                  static_cast<int>(text.size()) - start, 0,
                                                  mTabwidth, indent, continuedFromLine));

    // One block insertion instead of one per line keeps large pastes linear.
    const int n = static_cast<int>(made.size());
    lines.insert(lines.begin() + lineIndex, made.begin(), made.end());
    if (longestLineIndex >= lineIndex)
        longestLineIndex += n;
    for (int k = 0; k < n; ++k)
        noteLongest(lineIndex + k);

    NotifyLineChangedRange(lineIndex, n);
    return n;
}

// ---- lookups

int LineManager::findLineNumberForOffset(int offset) const
{
    if (lines.empty())
        return -1;
    int low = 0;
    int high = Count() - 1;
    while (low < high) {
        const int middle = (low + high) / 2;
        const int start = lines[static_cast<size_t>(middle)]->Offset();
        if (offset < start)
            high = middle - 1;
        else if (start == offset) {
            low = middle;
            break;
        } else
            low = middle + 1;
    }
    if (offset < lines[static_cast<size_t>(low)]->Offset())
        return low - 1;
    return low;
}

int LineManager::getLineNumberForOffset(int offset, int extra) const
{
    if (offset == 0)
        return 0;
    if (offset == TextLength() + extra)
        return std::max(Count() - 1, 0);
    return findLineNumberForOffset(offset);
}

int LineManager::getNumberOfAffectedLines(int line, int offset, int length) const
{
    const TextLine* l = getLine(line);
    if (length == 0 || !l || l->delimiterLength == 0)
        return 1;
    const int end = offset + length;
    if (end < l->EndOffset())
        return 1;
    if (end == l->EndOffset())
        return 2;
    // Old offsets are still in the table: look the end up there, not against the new length.
    return findLineNumberForOffset(end) - line + 1;
}

// ---- whole text and edits

void LineManager::clear()
{
    RemoveLineSymbols(0, Count() - 1);
    lines.clear();
    longestLineIndex = -1;
    longestLineLength = 0;
    lineEnding = QStringLiteral("\r");
    currentInvisibleLines = -1;
}

void LineManager::setText(int length)
{
    clear();
    createLines(0, 0, length, 0, -1);
    NotifyLineCountChanged();
    NotifyMaxLineLengthChanged(longestLineIndex);
}

void LineManager::replace(int offset, int length, const QString& text)
{
    // An index that was never built is built from the storage, which already holds the edit.
    if (lines.empty()) {
        setText(TextLength());
        return;
    }
    length = std::max(length, 0);
    const int countBefore = Count();
    const int g = std::max(findLineNumberForOffset(offset), 0);
    const TextLine* original = lines[static_cast<size_t>(g)].get();
    const int delimiterStart = original->EndOffset() - original->delimiterLength;

    // Line ends decide where lines part, so an edit that involves a CR or an LF never takes a
    // fast path: a line-end character typed or pasted, a removal that reaches into a
    // delimiter, an insertion between the CR and the LF of a pair.
    bool rebuild = text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (length > 0 && offset + length > delimiterStart)
        rebuild = true;
    if (length == 0 && offset > delimiterStart && offset < original->EndOffset())
        rebuild = true;
    // An edit at a line start can bring an LF next to the lone CR that ends the line above:
    // the two become one delimiter, so the line above is rebuilt too.
    int first = g;
    if (g > 0 && offset == original->Offset()) {
        const TextLine* above = lines[static_cast<size_t>(g - 1)].get();
        if (above->delimiterLength == 1 && TextStorage->charAt(offset - 1) == QLatin1Char('\r') &&
            TextStorage->charAt(offset) == QLatin1Char('\n')) {
            first = g - 1;
            rebuild = true;
        }
    }

    TextLinePtr start = lines[static_cast<size_t>(first)];
    HighlightContextPtr savedContext;
    if (length > 0 || first < g) {
        const int u = getNumberOfAffectedLines(g, offset, length);
        const int lastIndex = g + u - 1;
        if (lastIndex > first && invisibleLines() > 0)
            currentInvisibleLines = -1;
        const TextLine* last = lines[static_cast<size_t>(lastIndex)].get();
        savedContext = last->Context;
        start->setLength(last->EndOffset() - start->Offset());
        start->delimiterLength = last->delimiterLength;
        RemoveLineSlice(first + 1, lastIndex + 1);
    }

    if (!rebuild && length == 0 && text.size() == 1 && text != lineEnding) {
        RemoveLineSymbols(g, g);
        start->setLength(start->Length() + 1);
        fixOffsets(g + 1, start->EndOffset());
        NotifyLineChangedRange(g, 1);
        if (start->Length() > longestLineLength) {
            longestLineIndex = g;
            longestLineLength = start->Length();
            NotifyMaxLineLengthChanged(g);
        }
    } else if (!rebuild && length == 1 && text.isEmpty()) {
        RemoveLineSymbols(g, g);
        start->setLength(start->Length() - 1);
        fixOffsets(g + 1, start->EndOffset());
        NotifyLineChangedRange(g, 1);
        if (g == longestLineIndex)
            needsLongestRescan = true;
    } else {
        if (start->folded && offset == start->EndOffset() - start->delimiterLength)
            toggleLineFolding(first);
        const int newLength = static_cast<int>(text.size()) + start->Length() - length;
        const int startOffset = start->Offset();
        const int indent = start->indent();
        const int continued = start->isContinuedFromLine;
        removeLine(first);
        const int n = createLines(first, startOffset, newLength, indent, continued);
        if (n >= 2 && invisibleLines() > 0)
            currentInvisibleLines = -1;
        if (newLength != 0)
            fixOffsets(first + n, lines[static_cast<size_t>(std::max(first + n - 1, 0))]->EndOffset());
        if (savedContext) {
            lines[static_cast<size_t>(first)]->Context = savedContext;
            NotifyLineChangedRange(first, 1);
        }
    }
    if (needsLongestRescan)
        rescanLengths();
    if (Count() != countBefore)
        NotifyLineCountChanged();
}

QString LineManager::NormalizeLineEndings(const QString& text, const QString& lineEnding)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString out;
    out.reserve(text.size());
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += lineEnding;
        } else if (c == QLatin1Char('\n'))
            out += lineEnding;
        else
            out += c;
    }
    return out;
}

int LineManager::deleteLengthBefore(int offset) const
{
    if (offset >= 2 && TextStorage->charAt(offset - 1) == QLatin1Char('\n') &&
        TextStorage->charAt(offset - 2) == QLatin1Char('\r'))
        return 2;
    return 1;
}

int LineManager::deleteLengthAfter(int offset) const
{
    if (TextStorage->charAt(offset) == QLatin1Char('\r') &&
        TextStorage->charAt(offset + 1) == QLatin1Char('\n'))
        return 2;
    return 1;
}
