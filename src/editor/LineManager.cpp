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
    return fresh(index);
}

TextLinePtr LineManager::lineAt(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    fresh(index);
    return lines[static_cast<size_t>(index)];
}

// ---- the pending offset shift

int LineManager::startOf(int index) const
{
    const int stored = starts[static_cast<size_t>(index)];
    return stepLength != 0 && index >= stepLine ? stored + stepLength : stored;
}

TextLine* LineManager::fresh(int index) const
{
    TextLine* line = lines[static_cast<size_t>(index)].get();
    line->setOffset(startOf(index));
    return line;
}

void LineManager::settleOffsets() const
{
    settle(Count() - 1);
    for (int i = 0; i < Count(); ++i)
        lines[static_cast<size_t>(i)]->setOffset(starts[static_cast<size_t>(i)]);
}

void LineManager::settle(int upTo) const
{
    if (stepLength == 0 || upTo < stepLine)
        return;
    upTo = std::min(upTo, Count() - 1);
    int* p = starts.data();
    const int shift = stepLength;
    for (int i = stepLine; i <= upTo; ++i)
        p[i] += shift;
    stepLine = upTo + 1;
    if (stepLine >= Count()) {
        stepLine = 0;
        stepLength = 0;
    }
}

void LineManager::addStep(int fromLine, int delta)
{
    if (fromLine >= Count() || delta == 0)
        return;
    if (stepLength == 0) {
        stepLine = fromLine;
        stepLength = delta;
    } else if (fromLine >= stepLine) {
        settle(fromLine - 1);
        if (stepLength == 0)
            stepLine = fromLine;
        stepLength += delta;
    } else {
        // The pending shift moves up to the new place: the lines in between give it back,
        // so that the next edit here costs nothing.
        int* p = starts.data();
        const int shift = stepLength;
        const int end = stepLine;
        for (int i = fromLine; i < end; ++i)
            p[i] -= shift;
        stepLine = fromLine;
        stepLength += delta;
    }
    if (stepLength == 0)
        stepLine = 0;
}

void LineManager::afterInsert(int index, int count)
{
    if (stepLength != 0 && stepLine >= index)
        stepLine += count;
}

void LineManager::afterErase(int index, int count)
{
    if (stepLength == 0)
        return;
    if (stepLine >= index + count)
        stepLine -= count;
    else if (stepLine > index)
        stepLine = index;
    if (stepLine >= Count()) {
        stepLine = 0;
        stepLength = 0;
    }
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
    beforeStructureChange(Count());
    lines.push_back(line);
    starts.push_back(line->Offset());
    noteLongest(Count() - 1);
}

void LineManager::insertLine(int index, const TextLinePtr& line)
{
    beforeStructureChange(index);
    lines.insert(lines.begin() + index, line);
    starts.insert(starts.begin() + index, line->Offset());
    afterInsert(index, 1);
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
    beforeStructureChange(index);
    lines.erase(lines.begin() + index);
    starts.erase(starts.begin() + index);
    afterErase(index, 1);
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
    beforeStructureChange(from);
    lines.erase(lines.begin() + from, lines.begin() + to);
    starts.erase(starts.begin() + from, starts.begin() + to);
    afterErase(from, to - from);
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
    fromLine = std::max(fromLine, 0);
    if (fromLine >= Count())
        return;
    addStep(fromLine, offset - startOf(fromLine));
}

// ---- scanning

void LineManager::FindLineLengths(const QString& text, std::vector<int>& lengths,
                                  std::vector<int>& delimiterLengths)
{
    FindLineLengths(QStringView(text), QStringView(), lengths, delimiterLengths);
}

void LineManager::FindLineLengths(QStringView first, QStringView second, std::vector<int>& lengths,
                                  std::vector<int>& delimiterLengths)
{
    const QString remembered = lineEnding;
    lineEnding.clear();
    const int n1 = static_cast<int>(first.size());
    const int n = n1 + static_cast<int>(second.size());
    auto at = [&](int i) { return i < n1 ? first[i].unicode() : second[i - n1].unicode(); };
    int lineStart = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        int delimiter = 1;
        if (c == u'\r' && i + 1 < n && at(i + 1) == u'\n')
            delimiter = 2;
        if (lineEnding.isEmpty())
            lineEnding = delimiter == 2 ? QStringLiteral("\r\n") : QString(QChar(c));
        i += delimiter - 1;
        lengths.push_back(i + 1 - lineStart);
        delimiterLengths.push_back(delimiter);
        lineStart = i + 1;
    }
    if (lineEnding.isEmpty())
        lineEnding = remembered;
}

int LineManager::createLines(int lineIndex, int offset, int length, int indent, int continuedFromLine)
{
    // Scanned where the text lies, without copying it out of the storage.
    QStringView first;
    QStringView second;
    TextStorage->spans(offset, length, first, second);
    QString copy;
    if (first.isEmpty() && second.isEmpty() && length > 0) {
        copy = TextStorage->getText(offset, length);
        first = copy;
    }
    const int textLength = static_cast<int>(first.size() + second.size());
    std::vector<int> lengths;
    std::vector<int> delimiters;
    FindLineLengths(first, second, lengths, delimiters);

    std::vector<TextLinePtr> made;
    made.reserve(lengths.size() + 1);
    int start = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        made.push_back(TextLine::create(offset + start, lengths[i], delimiters[i], mTabwidth,
                                                  indent, continuedFromLine));
        start += lengths[i];
    }
    // The new lines reached the end of the document: the tail after the last delimiter is a
    // line of its own, possibly empty.
    if (lineIndex >= Count())
        made.push_back(TextLine::create(offset + start, textLength - start, 0, mTabwidth, indent,
                                                  continuedFromLine));

    // One block insertion instead of one per line keeps large pastes linear.
    const int n = static_cast<int>(made.size());
    beforeStructureChange(lineIndex);
    lines.insert(lines.begin() + lineIndex, made.begin(), made.end());
    std::vector<int> madeStarts;
    madeStarts.reserve(made.size());
    for (const auto& line : made)
        madeStarts.push_back(line->Offset());
    starts.insert(starts.begin() + lineIndex, madeStarts.begin(), madeStarts.end());
    afterInsert(lineIndex, n);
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
        const int start = startOf(middle);
        if (offset < start)
            high = middle - 1;
        else if (start == offset) {
            low = middle;
            break;
        } else
            low = middle + 1;
    }
    if (offset < startOf(low))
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
    starts.clear();
    stepLine = 0;
    stepLength = 0;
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
    const TextLine* original = fresh(g);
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
        const TextLine* above = fresh(g - 1);
        if (above->delimiterLength == 1 && TextStorage->charAt(offset - 1) == QLatin1Char('\r') &&
            TextStorage->charAt(offset) == QLatin1Char('\n')) {
            first = g - 1;
            rebuild = true;
        }
    }

    fresh(first);
    TextLinePtr start = lines[static_cast<size_t>(first)];
    HighlightContextPtr savedContext;
    if (length > 0 || first < g) {
        const int u = getNumberOfAffectedLines(g, offset, length);
        const int lastIndex = g + u - 1;
        if (lastIndex > first && invisibleLines() > 0)
            currentInvisibleLines = -1;
        const TextLine* last = fresh(lastIndex);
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
        noteLongest(g);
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
        // A paste that removes nothing still rebuilds the line: keep the context it ended with,
        // or the highlighter cannot tell which lines below it has to release.
        if (!savedContext)
            savedContext = start->Context;
        const int newLength = static_cast<int>(text.size()) + start->Length() - length;
        const int startOffset = start->Offset();
        const int indent = start->indent();
        const int continued = start->isContinuedFromLine;
        removeLine(first);
        const int n = createLines(first, startOffset, newLength, indent, continued);
        if (n >= 2 && invisibleLines() > 0)
            currentInvisibleLines = -1;
        if (newLength != 0)
            fixOffsets(first + n, fresh(std::max(first + n - 1, 0))->EndOffset());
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
