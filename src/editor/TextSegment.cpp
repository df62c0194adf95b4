/*
 * Sets up, copies and cuts the styled pieces of a line; cutting builds on the virtual Clone, so
 * the rest keeps the type and style of the piece it came from.
 */
#include "editor/TextSegment.h"

TextSegment::TextSegment() : TextSegment(0, 0, 0, QColor(Qt::black), QColor(Qt::black), false, false, false)
{
}

TextSegment::TextSegment(int offset, int length, int type, const QColor& textColor,
                         const QColor& backgroundColor, bool bold, bool italic, bool underline)
    : DataRange(offset, length), BackgroundColor(backgroundColor), Bold(bold),
      // Black stands for "no background".
      HasBackgroundColor(backgroundColor.rgb() != qRgb(0, 0, 0)), Italic(italic), TextColor(textColor),
      Type(type), Underline(underline)
{
}

std::shared_ptr<TextSegment> TextSegment::Clone() const
{
    return std::make_shared<TextSegment>(*this);
}

// A segment at offset 4 with length 10, cut at 3, becomes 4 to 6 and the rest 7 to 13. Both widths
// are reset because the old one covered the whole. The length is not checked here.
std::shared_ptr<TextSegment> TextSegment::SplitAtLength(int length)
{
    auto rest = Clone();
    rest->setOffset(rest->Offset() + length);
    rest->setLength(Length() - length);
    rest->Width = -1.0;
    setLength(length);
    Width = -1.0;
    return rest;
}
