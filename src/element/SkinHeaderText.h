#pragma once

#include "element/ElementTextEdit.h"

#include <QList>
#include <QString>

// The skin's header in the editor text: its start tag and the header children the skin grid
// writes (copyright, copyright2, tooltip, init) as far as they follow it. The text need not be
// well-formed; only tags are counted.
namespace SkinHeaderText {

struct Span
{
    // False when the text holds nothing but a skin header (or no skin start tag at all): such
    // a text is the form a new skin starts from and is written again as a whole.
    bool found = false;
    int start = 0;
    // From the start tag to the end of the last header child.
    int length = 0;
    // The start tag alone.
    int tagLength = 0;
};

Span Find(const QString& text);

// The replacements that give the skin's start tag the size of its picture where the size it
// holds is none of its own: a width or a height empty or "1" (the size of a rectangle never
// drawn), as the skin grid writes them before a picture is open. A size the author wrote stays,
// and so does a start tag without both a width and a height (the author's form).
QList<TextReplacement> PictureSize(const QString& text, int width, int height);

} // namespace SkinHeaderText
