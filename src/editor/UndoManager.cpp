#include "editor/UndoManager.h"

#include "editor/UndoableAction.h"

UndoManager::UndoManager() = default;

UndoManager::~UndoManager() = default;

void UndoManager::refresh()
{
    if (RefreshMenus)
        RefreshMenus();
}

void UndoManager::addActionToUndoStack(std::unique_ptr<UndoableAction> action)
{
    UndoStack.push_back(std::move(action));
    ++undoStackIndex;
}

void UndoManager::addActionToRedoStack(std::unique_ptr<UndoableAction> action)
{
    RedoStack.push_back(std::move(action));
    --undoStackIndex;
}

void UndoManager::Push(std::unique_ptr<UndoableAction> action)
{
    if (undoing || !mEnabled || !action)
        return;
    addActionToUndoStack(std::move(action));
    // The saved state was undone and its records are now dropped: no step leads back to it.
    for (const auto& r : RedoStack)
        if (r.get() == mSavedTop)
            mSavedReachable = false;
    RedoStack.clear();
    refresh();
}

void UndoManager::Undo()
{
    if (CanUndo())
        Undo(UndoStack.back()->EventID());
}

void UndoManager::Redo()
{
    if (CanRedo())
        Redo(RedoStack.back()->EventID());
}

void UndoManager::Undo(int eventID)
{
    replay(eventID, true);
}

void UndoManager::Redo(int eventID)
{
    replay(eventID, false);
}

void UndoManager::replay(int eventID, bool undo)
{
    auto& from = undo ? UndoStack : RedoStack;
    const auto canReplay = [&] { return mEnabled && !from.empty(); };
    if (!canReplay())
        return;
    // Records of one event go together; a record of event 0 goes alone.
    while (from.back()->EventID() == eventID) {
        std::unique_ptr<UndoableAction> action = std::move(from.back());
        from.pop_back();
        UndoableAction* record = action.get();
        undoing = true;
        if (undo) {
            addActionToRedoStack(std::move(action));
            record->Undo();
        } else {
            addActionToUndoStack(std::move(action));
            record->Redo();
        }
        undoing = false;
        if (eventID == 0 || !canReplay())
            break;
    }
    refresh();
}

bool UndoManager::IsDirty() const
{
    // Counting records cannot tell an undo followed by a new edit from no change at all;
    // the record on top can.
    if (!mSavedReachable)
        return true;
    const UndoableAction* top = UndoStack.empty() ? nullptr : UndoStack.back().get();
    return top != mSavedTop;
}

void UndoManager::Reset()
{
    UndoStack.clear();
    RedoStack.clear();
    undoStackIndex = 0;
    undoing = false;
    mSavedTop = nullptr;
    mSavedReachable = true;
    refresh();
}

void UndoManager::ResetDirtyFlag()
{
    undoStackIndex = 0;
    mSavedTop = UndoStack.empty() ? nullptr : UndoStack.back().get();
    mSavedReachable = true;
}

int UndoManager::lastEventID() const
{
    return UndoStack.empty() ? 0 : UndoStack.back()->EventID();
}
