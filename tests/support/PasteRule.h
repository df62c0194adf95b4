#pragma once

#include "editor/LineManager.h"

#include <QString>
#include <QStringView>

// What a paste at the caret gives, by the one rule every paste path follows: the block goes in
// at the caret, except that a block of whole lines pasted into the indentation before a line's
// text goes in at that line's start (the line keeps all its bytes after it, the block brings its
// own indentation), and one pasted where only blanks follow the caret drops its last line end,
// leaving no empty line behind it. Nothing else of the text changes.
namespace PasteRule {

inline bool blanksOnly(QStringView part)
{
    for (const QChar c : part)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return false;
    return true;
}

inline QString expected(const QString& text, int caret, QString block, const QString& ending)
{
    block = LineManager::NormalizeLineEndings(block, ending);
    const int lineStart = int(text.lastIndexOf(QLatin1Char('\n'), caret - 1)) + 1;
    int lineEnd = int(text.indexOf(QLatin1Char('\n'), caret));
    if (lineEnd < 0)
        lineEnd = int(text.size());
    if (lineEnd > lineStart && text.at(lineEnd - 1) == QLatin1Char('\r'))
        --lineEnd;
    const QStringView before = QStringView(text).mid(lineStart, caret - lineStart);
    const QStringView after = QStringView(text).mid(caret, lineEnd - caret);
    const bool wholeLines = block.endsWith(ending);
    int at = caret;
    if (wholeLines && !before.isEmpty() && blanksOnly(before) && !blanksOnly(after))
        at = lineStart;
    else if (wholeLines && blanksOnly(after))
        block.chop(ending.size());
    return text.left(at) + block + text.mid(at);
}

} // namespace PasteRule
