/*
 * Builds and copies placeholder segments, keeping the box colour apart from the ordinary segment
 * background.
 */
#include "editor/TextPlaceholder.h"

// The base gets black, its "no background", so no plain rectangle is filled behind the rounded
// box.
TextPlaceholder::TextPlaceholder(int offset, int length, int textOffset, int textLength,
                                 const QColor& textColor, const QColor& backgroundColor, bool bold,
                                 bool italic, bool underline)
    : TextSegment(offset, length, Placeholder, textColor, QColor(Qt::black), bold, italic, underline),
      placeholderBackgroundColor(backgroundColor.rgb() == QColor(Qt::black).rgb() ? QColor(0xE9, 0xEF, 0xFA)
                                                                                  : backgroundColor),
      textRange(textOffset, textLength)
{
}

// Overridden so that a copy made through a base pointer keeps its label range and box colour.
std::shared_ptr<TextSegment> TextPlaceholder::Clone() const
{
    return std::make_shared<TextPlaceholder>(*this);
}
