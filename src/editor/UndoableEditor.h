#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QtGlobal>

// What an undo record needs of the editor whose text it changes. The editor control
// implements it; records reach it only through a weak reference.
//
// Replays must put back exactly the recorded text: while the editor's undo manager replays
// (IsUndoing), Replace_private and Insert insert the text unchanged, without turning a lone
// CR into the document's line ending as typing does.
class UndoableEditor
{
public:
    virtual ~UndoableEditor() = default;

    virtual void Insert(int offset, const QString& text) = 0;
    virtual void Remove_private(int offset, int length, bool moveCaret) = 0;
    virtual void Replace_private(int offset, int length, const QString& text, int eventID, bool keepSelection,
                                 bool noBracketMatch) = 0;
    virtual int CaretPos() const = 0;
    virtual void setSelStart(int offset) = 0;
    // Selects a stretch of the text, as an undo gives back the selection a command replaced.
    virtual void selectRange(int start, int length)
    {
        Q_UNUSED(length);
        setSelStart(start);
    }
    virtual int TextLength() const = 0;
    // The line-end codes of the line breaks the next edit puts in: a replay gives back the ones
    // it recorded.
    virtual void replayLineEnds(const QByteArray& ends) { Q_UNUSED(ends); }
    // The folded blocks the next edit's text brings back (each as its first and last line,
    // counted from the line the edit starts on): a replay gives back the ones it took away.
    virtual void replayFolds(const QList<QPoint>& folds) { Q_UNUSED(folds); }
    // The folded blocks that lie whole in the text from offset on, which removing it takes away
    // (counted as above). A redo asks it afresh: the user may have folded or unfolded blocks
    // there since the edit was first made, and the undo after the redo gives back these.
    virtual QList<QPoint> foldsWithin(int offset, int length)
    {
        Q_UNUSED(offset);
        Q_UNUSED(length);
        return {};
    }
};
