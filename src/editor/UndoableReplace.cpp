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
    editor->Replace_private(offset, static_cast<int>(text.size()), originalText, -1, false, false);
    // A selection typed over or deleted comes back with the caret after it and nothing
    // selected, as in Qt's text field; any other change puts the caret back where it stood.
    const int caret = replacedSelection ? offset + static_cast<int>(originalText.size()) : oldCaretPos;
    editor->setSelStart(std::clamp(caret, 0, std::max(editor->TextLength(), 0)));
}

void UndoableReplace::Redo()
{
    UndoableEditor* editor = owner();
    if (!editor)
        return;
    editor->Replace_private(offset, static_cast<int>(originalText.size()), text, -1, false, false);
    editor->setSelStart(std::clamp(editor->CaretPos(), 0, std::max(editor->TextLength(), 0)));
}
