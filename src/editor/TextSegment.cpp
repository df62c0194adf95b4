#include "editor/TextSegment.h"

TextSegment::TextSegment() : TextSegment(0, 0, 0, QColor(Qt::black), QColor(Qt::black), false, false, false)
{
}

TextSegment::TextSegment(int offset, int length, int type, const QColor& textColor,
                         const QColor& backgroundColor, bool bold, bool italic, bool underline)
    : DataRange(offset, length), BackgroundColor(backgroundColor), Bold(bold),
      // Black stands for "no background".
      HasBackgroundColor(backgroundColor.rgb() != QColor(Qt::black).rgb()), Italic(italic),
      TextColor(textColor), Type(type), Underline(underline)
{
}

void TextSegment::copyStyleFrom(const TextSegment& other)
{
    BackgroundColor = other.BackgroundColor;
    Bold = other.Bold;
    HasBackgroundColor = other.HasBackgroundColor;
    Italic = other.Italic;
    lastFont = other.lastFont;
    lastSize = other.lastSize;
    TextColor = other.TextColor;
    Type = other.Type;
    Underline = other.Underline;
    Width = other.Width;
}

std::shared_ptr<TextSegment> TextSegment::Clone() const
{
    auto copy = std::make_shared<TextSegment>();
    copy->copyStyleFrom(*this);
    copy->setOffset(Offset());
    copy->setLength(Length());
    return copy;
}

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
