#pragma once

#include "editor/LineManager.h"

#include <QString>
#include <QStringView>

// What a paste gives, by the one rule every paste path follows: the block, its line ends made the
// text's own, takes the selection's place (at a caret, it goes in there), as in Qt's text field;
// except that a block of whole lines (it ends with a line end) pasted where only blanks, at least
// one, stand before the caret or the selection's start on its line goes in at that line's start:
// the line keeps all its bytes but the selected ones after it, and the block brings its own
// indentation. Nothing else of the text changes, and no line end is dropped. A NUL never goes in.
namespace PasteRule {

inline bool blanksOnly(QStringView part)
{
    for (const QChar c : part)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return false;
    return true;
}

// The start of the line the block goes before when the indentation rule holds for a paste over
// the selection from `start`, else -1. `block` has the text's line ends.
inline int indentationLineStart(const QString& text, int start, const QString& block, const QString& ending)
{
    if (!block.endsWith(ending))
        return -1;
    const int lineStart = int(text.lastIndexOf(QLatin1Char('\n'), start - 1)) + 1;
    const QStringView before = QStringView(text).mid(lineStart, start - lineStart);
    return !before.isEmpty() && blanksOnly(before) ? lineStart : -1;
}

// The text after pasting `block` over the selection from `start` to `end`.
inline QString expected(const QString& text, int start, int end, QString block, const QString& ending)
{
    // A NUL never goes in; a block of NULs alone changes nothing.
    block.remove(QChar(0));
    if (block.isEmpty())
        return text;
    block = LineManager::NormalizeLineEndings(block, ending);
    const int lineStart = indentationLineStart(text, start, block, ending);
    const int at = lineStart >= 0 ? lineStart : start;
    return text.left(at) + block + text.mid(at, start - at) + text.mid(end);
}

// The text after pasting `block` at the caret.
inline QString expected(const QString& text, int caret, const QString& block, const QString& ending)
{
    return expected(text, caret, caret, block, ending);
}

} // namespace PasteRule
