/*
 * Gives a grid flat, single-colour pictures in place of drawn ones, behind the same two calls as
 * the real hooks. LoadButtons fills the grid's picture members through make, and DrawCustomButton
 * returns a new picture.
 */
#include "grid/AttrGridPlainHooks.h"

#include "grid/AttrGridBox.h"

namespace {

QImage plain(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Keeps a picture that is already there unless force is set, so a changed look needs a forced
// call.
void make(QImage& picture, bool force, int width, int height, QRgb colour)
{
    if (force || picture.isNull())
        picture = plain(width, height, colour);
}

} // namespace

void AttrGridPlainHooks::LoadButtons(AttrGridBox& grid, bool force)
{
    const QRgb face = grid.MacOSStyle() ? 0xFFA9A9A9 : 0xFFD4D0C8;
    make(grid.ButtonEdit, force, 14, 14, face);
    make(grid.ButtonColor, force, 14, 14, face);
    make(grid.ButtonPopupArrow, force, 9, 6, 0xFF000000);
    make(grid.ButtonPopupArrowUp, force, 9, 6, 0xFF000000);
    make(grid.Star, force, 12, 12, 0xFFFFC000);
}

// The width is an estimate from the character count alone: "Edit" gives 7 * 4 + 6 = 34.
QImage AttrGridPlainHooks::DrawCustomButton(const AttrGridBox& grid, const QString& caption)
{
    // About 7 pixels a character at size 12; the view measures the real caption.
    const int width = 7 * static_cast<int>(caption.size()) + 6;
    return plain(width, 14, grid.MacOSStyle() ? 0xFFFEFEFE : 0xFFD4D0C8);
}

AttrGridPlainHooks& AttrGridPlainHooks::instance()
{
    static AttrGridPlainHooks hooks;
    return hooks;
}
