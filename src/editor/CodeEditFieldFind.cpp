// Finding a literal text in the editor and selecting it.

#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "platform/Host.h"

#include <QRegularExpression>

int CodeEditField::Find(const QString& text, bool ignoreCase, bool wrap, bool redraw, int startOffset)
{
    if (text.isEmpty())
        return -1;
    GapBuffer* storage = TextStorage();
    const QString document = storage->getText(0, storage->Length());
    if (startOffset < 0)
        startOffset = mSelStart + mSelLength;
    startOffset = std::min(startOffset, static_cast<int>(document.size()));

    // The text is searched literally: every character of the pattern syntax is escaped.
    const QRegularExpression re(QRegularExpression::escape(text),
                                ignoreCase ? QRegularExpression::CaseInsensitiveOption
                                           : QRegularExpression::NoPatternOption);
    if (!re.isValid())
        return -1;
    const QRegularExpressionMatch match = re.match(document, startOffset);
    if (match.hasMatch()) {
        const int offset = static_cast<int>(match.capturedStart());
        const int length = static_cast<int>(match.capturedLength());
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
