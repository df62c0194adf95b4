#pragma once

class CodeEditField;

// The completion list is made for the word the caret stands in. It closes when the text or the
// caret changes other than through the list (an Undo or a Redo, a click, a paste, a command), as
// Kate and Qt Creator close theirs, so that accepting it later can never write over whatever
// stands there then.
namespace SuggestionFollowsText {

// Closes the editor's list, if one shows, unless the change is the list's own (see ListEditing);
// always, with evenThroughTheList.
void closeOnOtherChange(CodeEditField& editor, bool evenThroughTheList = false);

// Closes the editor's list, if one shows, and gives the text the keyboard before this returns:
// its window is the active window and the editor its focus widget for whatever the key being
// handled does next (the menu a menu key opens remembers them, to give the keyboard back when
// it closes), not only once the window system's answer comes in. False when no list showed.
bool takeKeyboardBack(CodeEditField& editor);

// While one lives, the editors' changes are those of the list: a key typed into it, its
// accepted entry.
class ListEditing
{
public:
    ListEditing();
    ~ListEditing();
    ListEditing(const ListEditing&) = delete;
    ListEditing& operator=(const ListEditing&) = delete;
};

} // namespace SuggestionFollowsText
