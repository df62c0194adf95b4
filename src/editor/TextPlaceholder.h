#pragma once

#include "editor/TextSegment.h"

// A placeholder in the text: the segment covers the whole markup, textRange only the label
// that is shown in a rounded box.
class TextPlaceholder : public TextSegment
{
public:
    TextPlaceholder(int offset, int length, int textOffset, int textLength, const QColor& textColor,
                    const QColor& backgroundColor, bool bold, bool italic, bool underline);

    // Both ends excluded: the caret at either edge is outside the placeholder.
    bool InRange(int offset) const override { return inRange(offset); }
    bool inRange(int offset) const { return Offset() < offset && offset < Offset() + Length(); }
    std::shared_ptr<TextSegment> Clone() const override;

    QColor placeholderBackgroundColor;
    DataRange textRange;
};
