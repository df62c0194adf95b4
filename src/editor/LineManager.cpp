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
    for (int i = 0; i < Count(); ++i)
        lines.line(i)->setTabWidth(value);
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
    return lines.shared(index);
}

// ---- offsets

TextLine* LineManager::fresh(int index) const
{
    TextLine* line = lines.line(index);
    line->setOffset(lines.start(index));
    return line;
}

void LineManager::settleOffsets() const
{
    for (int i = 0; i < Count(); ++i)
        fresh(i);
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
        if (!lines.line(i)->LineSymbols.isEmpty())
            dropped.append(lines.shared(i));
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
    const int length = lines.length(index);
    if (length > longestLineLength) {
        longestLineIndex = index;
        longestLineLength = length;
        NotifyMaxLineLengthChanged(index);
    }
}

void LineManager::appendLine(const TextLinePtr& line)
{
    std::vector<TextLinePtr> one{line};
    lines.insert(Count(), one);
    noteLongest(Count() - 1);
}

void LineManager::insertLine(int index, const TextLinePtr& line)
{
    std::vector<TextLinePtr> one{line};
    lines.insert(index, one);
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
    lines.erase(index, index + 1);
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
    lines.erase(from, to);
}

void LineManager::rescanLengths()
{
    // The table keeps the greatest length per block of lines: the first longest line is found
    // without visiting every line.
    longestLineIndex = lines.longest();
    longestLineLength = longestLineIndex >= 0 ? lines.length(longestLineIndex) : -1;
    needsLongestRescan = false;
    if (longestLineIndex >= 0)
        NotifyMaxLineLengthChanged(longestLineIndex);
}

void LineManager::clearDirtyLines()
{
    for (int i = 0; i < Count(); ++i)
        lines.line(i)->isDirty = false;
}

void LineManager::fixOffsets(int fromLine, int offset)
{
    // Applied lazily: see LineTable.
    lines.moveStarts(fromLine, offset);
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

int LineManager::createLines(int lineIndex, int offset, int length, int indent, int continuedFromLine,
                             bool notify)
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
        made.push_back(TextLine::create(offset + start, lengths[i], delimiters[i], mTabwidth, indent,
                                        continuedFromLine));
        start += lengths[i];
    }
    // The new lines reached the end of the document: the tail after the last delimiter is a
    // line of its own, possibly empty.
    if (lineIndex >= Count())
        made.push_back(
            TextLine::create(offset + start, textLength - start, 0, mTabwidth, indent, continuedFromLine));

    // One block insertion instead of one per line keeps large pastes linear.
    const int n = static_cast<int>(made.size());
    lines.insert(lineIndex, made);
    if (longestLineIndex >= lineIndex)
        longestLineIndex += n;
    for (int k = 0; k < n; ++k)
        noteLongest(lineIndex + k);

    if (notify)
        NotifyLineChangedRange(lineIndex, n);
    return n;
}

// ---- lookups

int LineManager::findLineNumberForOffset(int offset) const
{
    return lines.find(offset);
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
    // A removal that runs past the end of the text as it was stops at its end.
    const int oldEnd = lines.start(Count() - 1) + lines.length(Count() - 1);
    length = std::clamp(length, 0, std::max(oldEnd - offset, 0));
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

    if (first == g && replaceWholeLines(g, offset, length, text))
        return;

    const bool typed = !rebuild && length == 0 && text.size() == 1 && text != lineEnding;
    const bool deleted = !rebuild && length == 1 && text.isEmpty();
    const int lastIndex = length > 0 || first < g ? g + getNumberOfAffectedLines(g, offset, length) - 1 : g;
    // Lines that are joined or rebuilt are dropped and made anew: a collapsed block that
    // starts, ends or hides lines among them would lose its folded first line or its closing
    // line and leave lines hidden that nothing can show again. Such blocks open first.
    if (!typed && !deleted)
        unfoldAround(first, lastIndex);

    TextLine* start = fresh(first);
    HighlightContextPtr savedContext;
    if (length > 0 || first < g) {
        // The joined lines are all shown (see above), so the hidden count stays; the rows of
        // the lines below move up.
        if (lastIndex > first)
            forgetRows();
        const TextLine* last = fresh(lastIndex);
        savedContext = last->Context;
        lines.setLength(first, last->EndOffset() - start->Offset());
        start->delimiterLength = last->delimiterLength;
        RemoveLineSlice(first + 1, lastIndex + 1);
    }

    if (typed) {
        RemoveLineSymbols(g, g);
        start->noteEdit(offset - start->Offset(), 0, 1);
        lines.setLength(g, start->Length() + 1);
        fixOffsets(g + 1, start->EndOffset());
        NotifyLineChangedRange(g, 1);
        noteLongest(g);
    } else if (deleted) {
        RemoveLineSymbols(g, g);
        start->noteEdit(offset - start->Offset(), 1, 0);
        lines.setLength(g, start->Length() - 1);
        fixOffsets(g + 1, start->EndOffset());
        NotifyLineChangedRange(g, 1);
        if (g == longestLineIndex)
            needsLongestRescan = true;
    } else {
        // A paste that removes nothing still rebuilds the line: keep the context it ended with,
        // or the highlighter cannot tell which lines below it has to release.
        if (!savedContext)
            savedContext = start->Context;
        const int newLength = static_cast<int>(text.size()) + start->Length() - length;
        const int startOffset = start->Offset();
        const int indent = start->indent();
        const int continued = start->isContinuedFromLine;
        removeLine(first);
        const int n = createLines(first, startOffset, newLength, indent, continued, false);
        if (n >= 2)
            forgetRows();
        if (newLength != 0)
            fixOffsets(first + n, fresh(std::max(first + n - 1, 0))->EndOffset());
        // The editor colours its caret line as soon as it hears of it, and carries the context
        // that line leaves open (or no longer leaves open) on into the lines below: those are
        // told of only once they lie where their text now is, or they would be coloured from
        // the text a character pair or a pasted piece away.
        if (savedContext && n > 0)
            lines.line(first)->Context = savedContext;
        NotifyLineChangedRange(first, n);
    }
    if (needsLongestRescan)
        rescanLengths();
    if (Count() != countBefore)
        NotifyLineCountChanged();
}

bool LineManager::replaceWholeLines(int g, int offset, int length, const QString& text)
{
    // Whole lines taken out from a line's start, whole lines put in there, or both: the line
    // that follows them keeps its characters, so it is only moved, never rebuilt, and a block
    // folded on it stays folded (deleting the line above a fold, or pasting lines before it).
    const TextLine* original = fresh(g);
    if (offset != original->Offset() || (length == 0 && text.isEmpty()))
        return false;
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\r')) && !text.endsWith(QLatin1Char('\n')))
        return false;
    const int end = offset + length;
    int next = g;
    if (length > 0) {
        // Old offsets are still in the table: the line the removal ends on must start there.
        next = findLineNumberForOffset(end);
        if (next <= g || lines.start(next) != end)
            return false;
    }
    // A CR put in (or left) right before an LF that starts the line below would join them.
    const int inserted = static_cast<int>(text.size());
    if (inserted > 0 && text.endsWith(QLatin1Char('\r')) &&
        TextStorage->charAt(offset + inserted) == QLatin1Char('\n'))
        return false;

    // The removed lines go, and any collapsed block that starts, ends or hides lines among them
    // opens first; lines put in among the hidden lines of a block open it too.
    if (length > 0)
        unfoldAround(g, next - 1);
    else if (!original->visible)
        unfoldAround(g, g);
    const int indent = original->indent();
    const int continued = original->isContinuedFromLine;
    const int countBefore = Count();
    if (length > 0)
        RemoveLineSlice(g, next);
    const int n = inserted > 0 ? createLines(g, offset, inserted, indent, continued, false) : 0;
    forgetRows();
    fixOffsets(g + n, offset + inserted);
    // The line below is told of too: what the lines above it leave open may have changed.
    NotifyLineChangedRange(g, std::min(n + 1, Count() - g));
    if (needsLongestRescan)
        rescanLengths();
    if (Count() != countBefore)
        NotifyLineCountChanged();
    return true;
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
    // A character beyond the Basic Multilingual Plane is two QChars, one character to a user.
    if (offset >= 2 && TextStorage->charAt(offset - 1).isLowSurrogate() &&
        TextStorage->charAt(offset - 2).isHighSurrogate())
        return 2;
    return 1;
}

int LineManager::deleteLengthAfter(int offset) const
{
    if (TextStorage->charAt(offset) == QLatin1Char('\r') &&
        TextStorage->charAt(offset + 1) == QLatin1Char('\n'))
        return 2;
    if (TextStorage->charAt(offset).isHighSurrogate() && TextStorage->charAt(offset + 1).isLowSurrogate())
        return 2;
    return 1;
}
