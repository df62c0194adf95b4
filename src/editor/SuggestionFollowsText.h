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
