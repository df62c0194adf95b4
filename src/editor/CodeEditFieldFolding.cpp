// The folding commands over the line index: fold or unfold everything, fold the block around
// the caret, and the "3|17" text by which the folded blocks are saved and restored.

#include "editor/CodeEditField.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"

#include <QStringList>

void CodeEditField::FoldAllLines()
{
    if (!mEnablelinefoldings)
        return;
    LineManager* lm = lines();
    const QString before = FoldsChanged ? SaveFoldLines() : QString();
    lm->foldAll();
    // Keys must never edit hidden text: a caret on a line that went into a folded block goes
    // to the start of the visible line that opens the outermost folded block around it.
    TextLine* caretLine = lm->getLine(mCaretline);
    if (caretLine && !caretLine->visible)
        if (TextLine* opener = lm->getLine(lm->previousVisibleLine(mCaretline)))
            changeSelection(opener->Offset(), 0, false);
    if (FoldsChanged && SaveFoldLines() != before)
        FoldsChanged();
}

void CodeEditField::UnfoldAllLines()
{
    if (!mEnablelinefoldings)
        return;
    const QString before = FoldsChanged ? SaveFoldLines() : QString();
    lines()->unfoldAll();
    if (FoldsChanged && SaveFoldLines() != before)
        FoldsChanged();
}

void CodeEditField::FoldBlockAtCaretPos()
{
    if (!mEnablelinefoldings)
        return;
    const int opening = OpeningBlockLineForLine(mCaretline);
    if (opening != -1)
        ToggleLineFold(opening);
}

void CodeEditField::revealOffset(int offset)
{
    LineManager* lm = lines();
    const int line = lm->getLineNumberForOffset(offset, 0);
    const TextLine* l = lm->getLine(line);
    if (!l || l->visible)
        return;
    const QString before = FoldsChanged ? SaveFoldLines() : QString();
    lm->revealLine(line);
    InvalidateAllLines();
    if (FoldsChanged && SaveFoldLines() != before)
        FoldsChanged();
}

QString CodeEditField::SaveFoldLines()
{
    QStringList folded;
    LineManager* lm = lines();
    for (int i = 0; i < lm->Count(); ++i)
        if (const TextLine* line = lm->getLine(i); line && line->isBlockStart && line->folded)
            folded.append(QString::number(i));
    return folded.join(u'|');
}
