#pragma once

#include <QString>

#include <vector>

// The elements of a skin text that have a place of their own on the picture, as Find Element
// looks for them: a placed element type (a button, a panel, a slider, a text, ...) that says
// where it is on the picture (a `pos` child or `x` and `y` on its start tag, not written
// relative to its group as "+30" or "-2"), lies inside no definition and
// inside no other placed element, and is whole (its end tag is found, or it closes itself).
// The text need not be well-formed: comments are passed over and a tag without its ">" ends
// nothing.
namespace PlacedElements {

struct Element
{
    int start = 0;  // the "<" of its start tag
    int length = 0; // through the ">" of its end tag, or of its own tag when it closes itself
    // Its rectangle as its text gives it (an expression evaluated, a missing size 0).
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Every placed element of the text in the order of the text.
std::vector<Element> Scan(const QString& text);

// The element types that can be placed, each a whole name (the element table's placed types).
bool IsPlacedType(const QString& name);

} // namespace PlacedElements
