// Finding a literal text in the editor and selecting it.

#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "platform/Host.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Find-next asks for the same text again and again: its expression stays compiled.
const QRegularExpression& literalExpression(const QString& text, bool ignoreCase)
{
    static QString lastText;
    static bool lastIgnoreCase = false;
    static QRegularExpression expression;
    if (expression.pattern().isEmpty() || lastText != text || lastIgnoreCase != ignoreCase) {
        // The text is searched literally: every character of the pattern syntax is escaped.
        expression = QRegularExpression(QRegularExpression::escape(text),
                                        ignoreCase ? QRegularExpression::CaseInsensitiveOption
                                                   : QRegularExpression::NoPatternOption);
        expression.optimize();
        lastText = text;
        lastIgnoreCase = ignoreCase;
    }
    return expression;
}

bool splitsAPair(const GapBuffer& buffer, int offset)
{
    return buffer.charAt(offset).isLowSurrogate() && buffer.charAt(offset - 1).isHighSurrogate();
}

// The first match at or after from. The text is searched in place, in windows that start at
// from and double while nothing is found, so a match near the caret costs the same in a short
// text as in a long one; only a window across the buffer's gap is copied.
bool findInBuffer(const GapBuffer& buffer, const QRegularExpression& expression, qsizetype textLength,
                  int from, int& offset, int& length)
{
    const int size = buffer.Length();
    // A match cut by a window's end lies whole in the next window, which starts this far back.
    const qsizetype overlap = 2 * textLength + 2;
    qsizetype window = 16 * 1024;
    int start = from;
    if (splitsAPair(buffer, start))
        ++start;
    while (start < size) {
        int end = static_cast<int>(std::min<qsizetype>(size, start + window));
        if (end < size && splitsAPair(buffer, end))
            ++end;
        QStringView first;
        QStringView second;
        buffer.spans(start, end - start, first, second);
        QString copy;
        QStringView view = first;
        if (!second.isEmpty() || first.size() != end - start) {
            copy = buffer.getText(start, end - start);
            view = copy;
        }
        const QRegularExpressionMatch match = expression.match(view);
        if (match.hasMatch()) {
            offset = start + static_cast<int>(match.capturedStart());
            length = static_cast<int>(match.capturedLength());
            return true;
        }
        if (end >= size)
            return false;
        start = static_cast<int>(std::max<qsizetype>(start + 1, end - overlap));
        if (splitsAPair(buffer, start))
            --start;
        window *= 2;
    }
    return false;
}

} // namespace

int CodeEditField::Find(const QString& text, bool ignoreCase, bool wrap, bool redraw, int startOffset)
{
    if (text.isEmpty())
        return -1;
    GapBuffer* storage = TextStorage();
    if (startOffset < 0)
        startOffset = mSelStart + mSelLength;
    startOffset = std::clamp(startOffset, 0, storage->Length());

    const QRegularExpression& re = literalExpression(text, ignoreCase);
    if (!re.isValid())
        return -1;
    int offset = 0;
    int length = 0;
    if (findInBuffer(*storage, re, text.size(), startOffset, offset, length)) {
        const int line = lines()->getLineNumberForOffset(offset, 0);
        if (TextLine* l = lines()->getLine(line); l && !l->visible)
            lines()->revealLine(line);
        changeSelection(offset, length, false);
        if (redraw)
            Redraw();
        return mSelStart;
    }
    if (wrap) {
        Host::instance().beep();
        return Find(text, ignoreCase, false, redraw, 0);
    }
    return -1;
}
