/*
 * Runs text edits on a gap buffer, a line index and an undo manager without a widget. Insert() and
 * both deletion keys end in Replace_private() or Remove_private(), which read the old text, push
 * an undo record, and keep storage, line index and caret in step. The records hold a pointer to
 * the harness, so it must outlive them.
 */
#pragma once

#include "editor/GapBuffer.h"
#include "editor/LineManager.h"
#include "editor/UndoManager.h"
#include "editor/UndoableDelete.h"
#include "editor/UndoableEditor.h"
#include "editor/UndoableReplace.h"

#include <QObject>

#include <algorithm>
#include <memory>

// The smallest editor the text model serves: the edit primitives as the editor control runs
// them (undo record, storage, line index, caret), without any widget.
class EditorHarness : public QObject, public UndoableEditor
{
public:
    // The line index keeps a pointer to the storage, so storage has to stay declared before it.
    EditorHarness() : lines(&storage, 4) { lines.setText(0); }

    void setText(const QString& text)
    {
        // The storage is filled first, because the line index is given only a length and has to
        // find the text there.
        storage.setText(text);
        lines.setText(storage.Length());
        undo.Reset();
        caret = 0;
    }
    QString text() const { return storage.getText(0, storage.Length()); }

    void Insert(int offset, const QString& text) override
    {
        Replace_private(offset, 0, text, -1, false, false);
    }

    void Remove_private(int offset, int length, bool moveCaret) override
    {
        if (length == 0)
            return;
        // The text is copied before it is removed, since the undo record needs it.
        const QString removed = storage.getText(std::max(offset, 0), length);
        if (!storage.remove(offset, length))
            return;
        undo.Push(std::make_unique<UndoableDelete>(this, offset, removed, caret, currentEventID));
        lines.remove(offset, static_cast<int>(removed.size()));
        if (moveCaret)
            caret = std::max(caret - length, 0);
    }

    void Replace_private(int offset, int length, const QString& text, int eventID, bool, bool) override
    {
        QString newText = text;
        // Typing Return gives the document's line ending; a replayed record keeps its text.
        if (!undo.IsUndoing() && (text == QLatin1String("\r") || text == QString(QChar(3))))
            newText = lines.lineEnding;
        const QString old = storage.getText(offset, length);
        if (eventID < 0)
            eventID = currentEventID;
        // The record takes the caret as it was before the edit, so it must be built before the
        // caret moves below.
        undo.Push(std::make_unique<UndoableReplace>(this, offset, old, newText, caret, eventID));
        storage.replace(offset, static_cast<int>(old.size()), newText);
        lines.replace(offset, static_cast<int>(old.size()), newText);
        caret = offset + static_cast<int>(newText.size());
    }

    int CaretPos() const override { return caret; }
    void setSelStart(int offset) override { caret = offset; }
    int TextLength() const override { return storage.Length(); }

    // Keyboard-level edits: a line break is deleted as one unit.
    void backspace()
    {
        if (caret == 0)
            return;
        // With CR LF before a caret at 4, the length is 2: offsets 2 and 3 go and the caret ends
        // at 2.
        Remove_private(caret - lines.deleteLengthBefore(caret), lines.deleteLengthBefore(caret), true);
    }
    void forwardDelete()
    {
        if (caret >= storage.Length())
            return;
        Remove_private(caret, lines.deleteLengthAfter(caret), false);
    }

    GapBuffer storage;
    LineManager lines;
    UndoManager undo;
    int caret = 0;
    int currentEventID = 0;
};
