// The one selection setter of the editor and the selection commands built on it.

#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "editor/LineManager.h"
#include "editor/SuggestionFollowsText.h"
#include "editor/TextPlaceholder.h"
#include "platform/Host.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace {

int endOfText(const TextLine* line)
{
    return line->Offset() + line->Length() - line->delimiterLength;
}

} // namespace

void CodeEditField::changeSelection(int start, int length, bool byDoubleClick)
{
    // Any selection but one Up, Down or a page key makes sets the column they go on at, as in
    // Qt's text field. Below, the column of the moving end as it stood steps an end over
    // folded blocks.
    if (!mKeepingColumn)
        desiredColumnCharPos = -1;
    if (start == mSelStart && length == mSelLength)
        return;
    SuggestionFollowsText::closeOnOtherChange(*this);
    if (length < 0) {
        start += length;
        length = -length;
    }
    const int textLength = TextStorage()->Length();
    if (start < 0)
        start = 0;
    else if (start > textLength)
        start = textLength;
    if (start + length > textLength)
        length = textLength - start;

    LineManager* lm = lines();
    int lineIndex = lm->getLineNumberForOffset(start, 0);
    TextLine* startLine = lm->getLine(lineIndex);

    if (mEnablelinefoldings && !mUserSelecting) {
        // A selection that a command makes (find, go to line, the element finder, the canvas,
        // undo) shows its text: the blocks that hide its start or its end open. An end at the
        // start of a hidden line takes nothing of it: what shows is the character before.
        revealOffset(start);
        const int end = start + length;
        if (const TextLine* endLine = lm->getLine(lm->getLineNumberForOffset(end, 0));
            length > 0 && endLine && !endLine->visible)
            revealOffset(end > endLine->Offset() ? end : end - 1);
    } else if (mEnablelinefoldings) {
        // The user's own selecting (the caret keys, the mouse, Select All) steps over folded
        // blocks: an end on a hidden line goes to the nearest shown line the way it moved. Past a
        // fold that no shown line follows lies only the text's end, which an end moving forward
        // reaches (the caret standing there opens the fold, below).
        const auto nothingShownAfter = [lm](int line, int next) { return next < line || !lm->getLine(next); };
        bool moved = false;
        if (start != mSelStart && lineIndex != mCaretline && startLine && !startLine->visible) {
            int target = -1;
            if (start > mSelStart) {
                target = lm->nextVisibleLine(lineIndex);
                moved = true;
                if (nothingShownAfter(lineIndex, target)) {
                    target = -1;
                    start = textLength;
                    lineIndex = lm->getLineNumberForOffset(start, 0);
                    startLine = lm->getLine(lineIndex);
                    if (length >= 1)
                        length = mSelStart + mSelLength - start;
                }
            } else if (start < mSelStart) {
                target = lm->previousVisibleLine(lineIndex);
                moved = true;
            }
            if (moved)
                if (TextLine* t = lm->getLine(target)) {
                    start = characterForXPos(t, caretDesiredColumn());
                    startLine = t;
                    lineIndex = target;
                    if (length >= 1)
                        length = mSelStart + mSelLength - start;
                }
        }
        if (!moved && length >= 1 && length != mSelLength) {
            const int endIndex = lm->getLineNumberForOffset(start + length, 0);
            TextLine* endLine = lm->getLine(endIndex);
            if (endLine && !endLine->visible) {
                const bool growing = length > mSelLength;
                const int target =
                    growing ? lm->nextVisibleLine(endIndex) : lm->previousVisibleLine(endIndex);
                if (growing && nothingShownAfter(endIndex, target))
                    length = textLength - start;
                else if (TextLine* t = lm->getLine(target))
                    length = characterForXPos(t, caretDesiredColumn()) - start;
            }
        }
        // The new start passed the old selection end: what is left is a caret at the start.
        if (length < 0)
            length = 0;
    }

    if (startLine && start > endOfText(startLine)) {
        start = start > mSelStart ? startLine->Offset() + startLine->Length() : endOfText(startLine);
        lineIndex = lm->getLineNumberForOffset(start, 0);
        startLine = lm->getLine(lineIndex);
        if (start + length > textLength)
            length = textLength - start;
    }

    TextPlaceholder* selectedPlaceholder = nullptr;
    if (startLine && startLine->HasPlaceholders()) {
        if (start != mSelStart) {
            if (TextPlaceholder* p = startLine->PlaceholderForOffset(start)) {
                if (length == 0) {
                    start = startLine->Offset() + p->Offset();
                    length = p->Length();
                    selectedPlaceholder = p;
                } else if (start > mSelStart) {
                    start = startLine->Offset() + p->Offset() + p->Length();
                    length = length - p->Length() + 1;
                } else {
                    start = startLine->Offset() + p->Offset();
                    length = length + p->Length() - 1;
                }
            }
        }
    }
    if (start == mSelStart && length != mSelLength) {
        const int end = start + length;
        if (TextLine* endLine = lm->getLine(lm->getLineNumberForOffset(end, 0)))
            if (TextPlaceholder* p = endLine->PlaceholderForOffset(end)) {
                if (length < mSelLength)
                    length = std::max(length - p->Length() + 1, 0);
                else
                    length = length + p->Length() - 1;
            }
    }
    length = std::clamp(length, 0, textLength - start);

    mSelStart = start;
    mSelLength = length;
    // The caret is the fixed end of a selection: it stays while it lies inside or at an end.
    if (length == 0 || mCaretPos < start || mCaretPos > start + length) {
        if (lineIndex != mCaretline) {
            InvalidateLine(mCaretline);
            mCaretline = lineIndex;
        }
        mCaretPos = start;
        // The caret never stands on a hidden line: the blocks that hide it open.
        if (mEnablelinefoldings && startLine && !startLine->visible)
            revealOffset(start);
        ViewToCharPos(mCaretline, mCaretPos);
    }
    InvalidateLine(mCaretline);
    enableBlinker(length == 0);
    if (!IsUndoing()) {
        const int lineStart = startLine ? startLine->Offset() : 0;
        if (SelChanged)
            SelChanged(lineIndex + 1, start - lineStart, length);
        if (selectedPlaceholder && PlaceholderSelected) {
            const QString label = TextStorage()->getText(lineStart + selectedPlaceholder->textRange.Offset(),
                                                         selectedPlaceholder->textRange.Length());
            PlaceholderSelected(label, lineIndex, lm->getLine(lineIndex), selectedPlaceholder, byDoubleClick);
        }
    }
    publishSelection();
    if (length <= 0 && EnableAutocomplete) {
        trailingSuggestion.clear();
        // The grey completion shows only while the caret stands at the end of its line.
        if (TextLine* line = lm->getLine(mCaretline);
            !line || mCaretPos == line->Offset() + line->Length() - line->delimiterLength)
            AutocompleteEOL();
        InvalidateLine(mCaretline);
    }
}

void CodeEditField::selectFromTo(int fixed, int moving, bool byDoubleClick)
{
    // The caret stays where a selection keeps it (inside or at an end): placed at the fixed end
    // first, without a selection of its own being told, it stays there.
    fixed = std::clamp(fixed, 0, TextStorage()->Length());
    if (fixed != mCaretPos) {
        InvalidateLine(mCaretline);
        mCaretPos = fixed;
        mCaretline = lines()->getLineNumberForOffset(fixed, 0);
        InvalidateLine(mCaretline);
    }
    changeSelection(std::min(fixed, moving), std::abs(moving - fixed), byDoubleClick);
    updateDesiredColumn(movingSelectionEnd());
}

int CodeEditField::CaretColumn()
{
    if (TextLine* line = lines()->getLine(mCaretline))
        return mCaretPos - line->Offset();
    return 0;
}

void CodeEditField::SelectAll()
{
    const QScopedValueRollback<bool> userSelecting(mUserSelecting, true);
    changeSelection(0, TextStorage()->Length(), false);
}

void CodeEditField::SelectLine(int line, bool redraw)
{
    if (line < 0 || line >= lines()->Count()) {
        Host::instance().beep();
        return;
    }
    TextLine* l = lines()->getLine(line);
    if (!l->visible)
        lines()->revealLine(line);
    l = lines()->getLine(line);
    changeSelection(l->Offset(), l->Length() - l->delimiterLength, false);
    if (redraw)
        Redraw();
}

int CodeEditField::caretDesiredColumn()
{
    const int pos = desiredColumnCharPos < 0 ? movingSelectionEnd() : desiredColumnCharPos;
    int x = 0;
    int y = 0;
    XYAtCharPos(pos, x, y);
    return x - LineNumOffset() - mLeftMarginOffset + mScrollPositionX;
}

void CodeEditField::updateDesiredColumn(int pos)
{
    if (pos < 0 || !mLines || mLines->Count() == 0)
        desiredColumnCharPos = -1;
    else
        desiredColumnCharPos = pos;
}
