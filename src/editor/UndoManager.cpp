#include "editor/UndoManager.h"

#include "editor/UndoableAction.h"

#include <algorithm>

UndoManager::UndoManager()
{
    mEnabled = true;
}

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
    if (!CanUndo())
        return;
    bool replayed;
    do {
        undoing = true;
        replayed = false;
        if (UndoStack.back()->EventID() == eventID) {
            std::unique_ptr<UndoableAction> action = std::move(UndoStack.back());
            UndoStack.pop_back();
            UndoableAction* record = action.get();
            addActionToRedoStack(std::move(action));
            record->Undo();
            replayed = true;
        }
        undoing = false;
    } while (replayed && eventID != 0 && CanUndo());
    refresh();
}

void UndoManager::Redo(int eventID)
{
    if (!CanRedo())
        return;
    bool replayed;
    do {
        undoing = true;
        replayed = false;
        if (RedoStack.back()->EventID() == eventID) {
            std::unique_ptr<UndoableAction> action = std::move(RedoStack.back());
            RedoStack.pop_back();
            UndoableAction* record = action.get();
            addActionToUndoStack(std::move(action));
            record->Redo();
            replayed = true;
        }
        undoing = false;
    } while (replayed && eventID != 0 && CanRedo());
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
