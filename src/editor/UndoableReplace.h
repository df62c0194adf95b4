#pragma once

#include "editor/UndoableAction.h"

#include <QObject>
#include <QPointer>
#include <QString>

class UndoableEditor;

// A replacement of one stretch by another (an insertion replaces an empty stretch).
class UndoableReplace : public UndoableAction
{
public:
    UndoableReplace(QObject* editor, int offset, const QString& originalText, const QString& text,
                    int oldCaretPos, int eventID);

    int EventID() const override { return EventDesc; }
    void setEventID(int id) override { EventDesc = id; }
    void Redo() override;
    void Undo() override;
    // The replaced text was the selection: Undo puts the caret after it, as Qt's text field does.
    void setReplacedSelection(bool value) { replacedSelection = value; }

protected:
    int EventDesc = 0;
    int offset;
    int oldCaretPos;
    QString originalText;
    QPointer<QObject> Reference;
    QString text;
    bool replacedSelection = false;

private:
    UndoableEditor* owner() const;
};
