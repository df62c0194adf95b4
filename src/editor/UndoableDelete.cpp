#include "editor/UndoableDelete.h"

#include "editor/UndoableEditor.h"

#include <algorithm>

namespace {

int clampToText(int offset, const UndoableEditor& editor)
{
    return std::clamp(offset, 0, std::max(editor.TextLength(), 0));
}

} // namespace

UndoableDelete::UndoableDelete(QObject* editor, int offset_, const QString& text_, int oldCaretPos_,
                               int eventID)
    : offset(offset_), oldCaretPos(oldCaretPos_), Reference(editor), text(text_)
{
    setEventID(eventID);
}

UndoableEditor* UndoableDelete::owner() const
{
    return dynamic_cast<UndoableEditor*>(Reference.data());
}

void UndoableDelete::Undo()
{
    UndoableEditor* editor = owner();
    if (!editor)
        return;
    editor->replayLineEnds(lineEnds);
    editor->replayFolds(folds);
    editor->Insert(offset, text);
    editor->setSelStart(clampToText(oldCaretPos, *editor));
}

void UndoableDelete::Redo()
{
    UndoableEditor* editor = owner();
    if (!editor)
        return;
    // The blocks folded now among the lines removed again are the ones the next Undo folds.
    folds = editor->foldsWithin(offset, static_cast<int>(text.size()));
    editor->Remove_private(offset, static_cast<int>(text.size()), true);
    // The removal moved the caret back by the removed length, which is right for Backspace
    // only; after the text is gone again the caret belongs where it was removed.
    editor->setSelStart(clampToText(offset, *editor));
}
