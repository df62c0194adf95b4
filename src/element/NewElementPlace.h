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

// True when the element named name whose start tag begins at start is an element of its own, as
// the element table tells from the elements around it (ElementKinds::StandsAsElement): an
// element type wherever it stands, a child of the root, a group, a panel, a definition or a
// deck block but their own place and states, a vumeter visual's led. A button's pos or state
// or a panel's down state is a part of the element it stands in.
bool StandsAsElement(const QString& text, qsizetype start, QStringView name);

// The start of the last element that ends before place among the children of the element
// place stands in (its previous sibling); -1 when none does.
qsizetype PreviousSibling(const QString& text, qsizetype place);

} // namespace NewElementPlace
