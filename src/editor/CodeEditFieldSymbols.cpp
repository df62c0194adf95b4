// Services over whole lines and blocks: the frame around the block under the pointer in the
// gutter, and the document's symbols (all of them, and the one a line belongs to).

#include "editor/CodeEditField.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"

namespace {

bool hasSymbols(const TextLine* line)
{
    return line && !line->LineSymbols.isEmpty();
}

// The line must have symbols, which callers check with hasSymbols. The stored offset counts from
// the line's start and becomes one from the text's start: a line at 120 with a symbol at 8 gives
// 128.
DocumentSymbol firstSymbol(const TextLine* line)
{
    const DocumentSymbol& s = line->LineSymbols.first();
    return DocumentSymbol(s.Name, line->Offset() + s.Offset, s.Type);
}

} // namespace

void CodeEditField::CreateMouseOverBlockHighlight(int line)
{
    LineManager* lm = lines();
    TextLine* l = lm->getLine(line);
    if (!l)
        return;
    // An opening line frames its own block, not the one around it.
    const int first = l->isBlockStart ? line : OpeningBlockLineForLine(line);
    TextLine* firstLine = first >= 0 ? lm->getLine(first) : nullptr;
    if (!firstLine)
        return;
    int x = 0;
    int yFirst = 0;
    XYAtCharPos(firstLine->Offset(), first, x, yFirst);
    const int last = lm->nextBlockEndLine(first, false);
    TextLine* lastLine = last >= 0 ? lm->getLine(last) : nullptr;
    if (!lastLine)
        return;
    int yLast = 0;
    XYAtCharPos(lastLine->Offset(), last, x, yLast);
    const int th = TextHeight();
    // The y values are taken as row bottoms, so the frame runs from 2 pixels above the first row
    // to 2 below the last: with th 16, yFirst 40 and yLast 104, y is 22 and h is 84, ending at
    // 106.
    const int y = yFirst - th - 2;
    const int h = (yLast - yFirst) + th + 4;
    // Another call for the same frame position and height ends here, which saves a redraw.
    if (!MouseOverBlock.isEmpty() && MouseOverBlock.value(QStringLiteral("y")).toInt() == y &&
        MouseOverBlock.value(QStringLiteral("h")).toInt() == h)
        return;
    QVariantMap block;
    block.insert(QStringLiteral("startLine"), first);
    block.insert(QStringLiteral("x"), mLeftMarginOffset - 3);
    block.insert(QStringLiteral("y"), y);
    block.insert(QStringLiteral("w"), width() - LineNumOffset() - mLeftMarginOffset);
    block.insert(QStringLiteral("h"), h);
    MouseOverBlock = block;
    Redraw();
}

std::optional<QList<DocumentSymbol>> CodeEditField::DocumentSymbols()
{
    // No value means the symbols are not known yet; an empty list means there are none.
    if (!mDocumentSymbolsSeen)
        return std::nullopt;
    QList<DocumentSymbol> result;
    const QList<const TextLine*> keys = CurrentDocumentSymbols.keys();
    for (const TextLine* line : keys)
        for (const DocumentSymbol& s : line->LineSymbols)
            result.append(DocumentSymbol(s.Name, line->Offset() + s.Offset, s.Type));
    return result;
}

std::optional<DocumentSymbol> CodeEditField::CaretSymbol()
{
    return SymbolAtLine(mCaretline);
}

std::optional<DocumentSymbol> CodeEditField::SymbolAtLine(int line)
{
    LineManager* lm = lines();
    // Walks outward one enclosing block at a time; each step moves above the block's opening
    // line, so the walk ends at the top of the text.
    while (line >= 0) {
        TextLine* l = lm->getLine(line);
        if (hasSymbols(l))
            return firstSymbol(l);
        if (l && l->isBlockStart && hasSymbols(lm->getLine(line - 1)))
            return firstSymbol(lm->getLine(line - 1));
        const int opening = OpeningBlockLineForLine(line);
        if (opening == -1)
            return std::nullopt;
        TextLine* o = lm->getLine(opening);
        if (!o)
            return std::nullopt;
        if (hasSymbols(o))
            return firstSymbol(o);
        if (hasSymbols(lm->getLine(opening - 1)))
            return firstSymbol(lm->getLine(opening - 1));
        // Going on only from a smaller line number keeps the loop from running forever.
        if (opening - 1 >= line)
            return std::nullopt;
        line = opening - 1;
    }
    return std::nullopt;
}
