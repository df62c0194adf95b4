/*
 * Swaps one stretch of text for another and back. Undo measures what it takes out by the new text
 * and Redo by the original, so each relies on the other's result still standing at offset. Both
 * return without a change when the editor is gone.
 */
#include "editor/UndoableReplace.h"

#include "editor/UndoableEditor.h"

#include <algorithm>

UndoableReplace::UndoableReplace(QObject* editor, int offset_, const QString& originalText_,
                                 const QString& text_, int oldCaretPos_, int eventID)
    : offset(offset_), oldCaretPos(oldCaretPos_), originalText(originalText_), Reference(editor), text(text_)
{
    setEventID(eventID);
}

UndoableEditor* UndoableReplace::owner() const
{
    return dynamic_cast<UndoableEditor*>(Reference.data());
}

void UndoableReplace::Undo()
{
    UndoableEditor* editor = owner();
    if (!editor)
        return;
    // Line ends and folds apply to the next edit, so both must be handed over before
    // Replace_private.
    editor->replayLineEnds(originalEnds);
    editor->replayFolds(originalFolds);
    editor->Replace_private(offset, static_cast<int>(text.size()), originalText, -1, false, false);
    const int given = static_cast<int>(originalText.size());
    // With offset 10 and four characters given back, Selected selects 10 to 14 and CaretAfter puts
    // the caret at 14.
    if (givenBack == GivenBack::Selected)
        editor->selectRange(offset, given);
    else
        editor->setSelStart(std::clamp(givenBack == GivenBack::CaretAfter ? offset + given : oldCaretPos, 0,
                                       std::max(editor->TextLength(), 0)));
}

void UndoableReplace::Redo()
{
    UndoableEditor* editor = owner();
    if (!editor)
        return;
    editor->replayLineEnds(textEnds);
    // The blocks folded now among the lines the change takes away again are the ones the next
    // Undo folds, whatever was folded when the change was first made.
    originalFolds = editor->foldsWithin(offset, static_cast<int>(originalText.size()));
    editor->Replace_private(offset, static_cast<int>(originalText.size()), text, -1, keptSelection, false);
    // Starts from the caret Replace_private left, not from oldCaretPos.
    editor->setSelStart(std::clamp(editor->CaretPos(), 0, std::max(editor->TextLength(), 0)));
}
