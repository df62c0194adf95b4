/*
 * Copies in the styles given for one word; highlight and measured width are not parameters and
 * keep the header's defaults until someone sets them on the word.
 */
#include "controls/BBCodeStorage.h"

BBCodeStorage::BBCodeStorage(const QString& text, int type, const QColor& textColor, bool bold, bool italic,
                             bool strike, bool underline, const QString& textFont, int textSize,
                             int textAlign, const QString& urlDest, int bevelX, int bevelY)
    : Text(text), Bold(bold), Italic(italic), UrlDest(urlDest), Type(type), Underline(underline),
      TextColor(textColor), Strike(strike), TextFont(textFont), TextAlign(textAlign), BevelX(bevelX),
      BevelY(bevelY), mTextsize(textSize)
{
}
