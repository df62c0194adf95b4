#pragma once

#include "editor/UndoableAction.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class UndoableEditor;

// A deletion: undoing puts the text back, redoing removes it again.
class UndoableDelete : public UndoableAction
{
public:
    // The editor must be a QObject that implements UndoableEditor; the record only keeps a
    // weak reference to it.
    UndoableDelete(QObject* editor, int offset, const QString& text, int oldCaretPos, int eventID);

    int EventID() const override { return EventDesc; }
    void setEventID(int id) override { EventDesc = id; }
    void Redo() override;
    void Undo() override;
    // The line-end codes of the breaks the deletion removed.
    void setLineEnds(const QByteArray& ends) { lineEnds = ends; }
    // The folded blocks the deletion took away whole, which Undo folds again (each Redo takes
    // them anew).
    void setFolds(const QList<QPoint>& value) { folds = value; }

protected:
    int EventDesc = 0;
    int offset;
    int oldCaretPos;
    QPointer<QObject> Reference;
    QString text;
    QByteArray lineEnds;
    QList<QPoint> folds;

private:
    UndoableEditor* owner() const;
};
