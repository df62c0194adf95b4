#pragma once

#include <functional>
#include <memory>
#include <vector>

class UndoableAction;

// The editor's undo and redo stacks. Records of one user action share an event id and are
// undone and redone together; the manager refuses new records while it replays one.
class UndoManager
{
public:
    UndoManager();
    ~UndoManager();
    UndoManager(const UndoManager&) = delete;
    UndoManager& operator=(const UndoManager&) = delete;

    void Push(std::unique_ptr<UndoableAction> action);
    void Undo();
    void Undo(int eventID);
    void Redo();
    void Redo(int eventID);
    bool CanUndo() const { return mEnabled && !UndoStack.empty(); }
    bool CanRedo() const { return mEnabled && !RedoStack.empty(); }
    bool Enabled() const { return mEnabled; }
    void setEnabled(bool value) { mEnabled = value; }
    // True when the text differs from its state at the last ResetDirtyFlag (or Reset).
    bool IsDirty() const;
    bool IsUndoing() const { return undoing; }
    void Reset();
    void ResetDirtyFlag();

    int undoCount() const { return static_cast<int>(UndoStack.size()); }
    int redoCount() const { return static_cast<int>(RedoStack.size()); }
    // The event id of the record Undo would take back next; 0 when there is none.
    int lastEventID() const;

    // Asked for after every change of the stacks, so that the menus can update.
    std::function<void()> RefreshMenus;

protected:
    void addActionToRedoStack(std::unique_ptr<UndoableAction> action);
    void addActionToUndoStack(std::unique_ptr<UndoableAction> action);

    std::vector<std::unique_ptr<UndoableAction>> RedoStack;
    bool undoing = false;
    std::vector<std::unique_ptr<UndoableAction>> UndoStack;
    int undoStackIndex = 0;

private:
    void refresh();
    // Undo and Redo are mirror images: records move from one stack to the other as they are
    // replayed.
    void replay(int eventID, bool undo);

    bool mEnabled = true;
    // The record on top of the undo stack when the text was saved (null: the empty stack),
    // and whether that state can still be reached by undoing and redoing.
    const UndoableAction* mSavedTop = nullptr;
    bool mSavedReachable = true;
};
