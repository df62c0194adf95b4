#pragma once

#include <QColor>

// Colour arithmetic shared by the ribbon's drawing and the canvas's panel layers. Colours are
// read as three 8-bit channels; a computed channel outside 0..255 is clamped when the colour
// is built, so a shade never crosses to the other side of its base.
namespace RibbonModule {

// The three colours the command band hands to the items and pop-ups it does not own.
struct MyColors
{
    QColor PopupTopColor = QColor(0, 0, 0);
    QColor PopupBottomColor = QColor(0, 0, 0);
    QColor AccentColor = QColor(0, 0, 0);
};
extern MyColors myColors;

// A colour written as 0xRRGGBB, fully opaque.
inline QColor rgb(unsigned value)
{
    return QColor::fromRgb(QRgb(value));
}

// Builds a colour from three computed channel values. Each is clamped to 0..255 here, the one
// place every derived shade passes through: unclamped, a value such as 259 would carry into
// the neighbouring channel of the packed colour.
QColor ColorFromChannels(int red, int green, int blue);

QColor DarkerColor(const QColor& color, int amount);
QColor LighterColor(const QColor& color, int amount);
// Shifts each channel by the amount of its rank (largest first). A second amount of -1
// repeats the first, a third of -1 repeats the second; on a dark colour (mean below 128)
// the amounts change sign unless fromWhite is set, which starts from white instead.
QColor ShiftColor(const QColor& color, int first, int second, int third, bool fromWhite);
QColor AddColors(const QColor& base, const QColor& overlay, int alpha);
QColor ToGray(const QColor& color);
int ColorMean(const QColor& color);

} // namespace RibbonModule
