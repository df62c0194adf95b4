#pragma once

// One recorded change of the editor's text. Records that belong to one user action share a
// non-zero event id; a record with id 0 stands alone.
class UndoableAction
{
public:
    virtual ~UndoableAction() = default;

    virtual int EventID() const = 0;
    virtual void setEventID(int id) = 0;
    virtual void Redo() = 0;
    virtual void Undo() = 0;
};
