#pragma once

#include "editor/UndoableAction.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPoint>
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
    // What Undo leaves: the caret where it stood before the change, the text it gives back
    // selected (a selection a command replaced), or the caret after that text (a selection typed
    // over or deleted with a key, as in Qt's text field).
    enum class GivenBack { CaretWhereItStood, Selected, CaretAfter };
    void setGivenBack(GivenBack value) { givenBack = value; }
    // The change left the caret and the selection where they stood, moved with the text (a
    // closing line lined up as a key was typed on it): its Redo does the same.
    void setKeptSelection(bool value) { keptSelection = value; }
    // The line-end codes of the breaks the change removed and of the ones it put in.
    void setLineEnds(const QByteArray& original, const QByteArray& now)
    {
        originalEnds = original;
        textEnds = now;
    }
    // The folded blocks the change took away whole, which Undo folds again (each Redo takes them
    // anew).
    void setFolds(const QList<QPoint>& value) { originalFolds = value; }

protected:
    int EventDesc = 0;
    int offset;
    int oldCaretPos;
    QString originalText;
    QPointer<QObject> Reference;
    QString text;
    GivenBack givenBack = GivenBack::CaretWhereItStood;
    bool keptSelection = false;
    QByteArray originalEnds;
    QByteArray textEnds;
    QList<QPoint> originalFolds;

private:
    UndoableEditor* owner() const;
};
