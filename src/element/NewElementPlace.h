#pragma once

#include <QString>

// Where a new element goes when the caret stands somewhere a whole element cannot: a new
// element is inserted at the caret, so a caret inside a tag, a quoted value, a comment, a CDATA
// section, an instruction or an element's text would split it.
namespace NewElementPlace {

// The caret when a new element can go there; otherwise the nearest place after it that splits
// nothing: just past the tag (comment, section, instruction) the caret stands in, past the end
// tag of the text the caret stands in, and from there the start of the next line when nothing
// but blanks follows on the line. Blanks between tags are a place of their own.
qsizetype OutsideMarkup(const QString& text, qsizetype caret);

// True when an element may stand at place: no element is open there, or the innermost open one
// holds elements (the root, a group, a panel). A button's pos tag stands where none may: it is
// a part of the button, not an element of its own.
bool HoldsElements(const QString& text, qsizetype place);

} // namespace NewElementPlace
