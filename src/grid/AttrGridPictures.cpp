/*
 * Draws the grid's small button pictures in code, in the look that MacOSStyle selects. LoadButtons
 * fills the picture members of the grid it is given, while DrawCustomButton returns a new picture
 * sized to its caption. The round button, the arrows and the star each start as a flat face, and a
 * grey mask applied by masked gives them their shape. The square buttons are painted directly by
 * bevel. The loaded pictures live in the grid, and a null one there, or force, is what makes
 * LoadButtons draw.
 */
#include "grid/AttrGridPictures.h"

#include "controls/SystemColors.h"
#include "grid/AttrGridBox.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <QPainter>

#include <cmath>

namespace {

QImage filled(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so the fill has to come before any drawing.
    image.fill(colour.rgb() | 0xFF000000u);
    return image;
}

// A grey mask picture to draw into; white hides.
Picture whiteMask(int width, int height)
{
    return Picture(filled(width, height, Qt::white));
}

// Cuts a shape out of a flat face: black in the mask keeps a pixel, white makes it transparent.
QImage masked(const QImage& picture, const Picture& mask)
{
    Picture result(picture);
    result.applyMask(mask.image());
    return result.image();
}

// The painter lasts only for this call, so callers can mix lines with setPixel on the same
// picture.
void line(Picture& p, int x1, int y1, int x2, int y2, const QColor& colour)
{
    Graphics g(&p.image());
    g.ForeColor = colour;
    g.DrawLine(x1, y1, x2, y2);
}

void fill(QImage& image, int x, int y, int w, int h, const QColor& colour)
{
    Graphics g(&image);
    g.ForeColor = colour;
    g.FillRect(x, y, w, h);
}

QImage roundButton()
{
    QImage face = filled(11, 11, QColor(0xBA, 0xBA, 0xBA));
    QImage mask = filled(11, 11, Qt::white);
    // The disc is solid up to 4.7 pixels from the centre and gone beyond 6.0. The middle of an
    // edge, 5 away, gets mask grey 58; a corner, about 7.07 away, is hidden.
    AttrGridPictures::RoundShade(mask, 5, 5, 4.7, 1.3, Qt::black, Qt::white);
    return masked(face, Picture(mask));
}

// The square bevel box of the buttons in the system look, width w.
void bevel(QImage& image, int w)
{
    Graphics g(&image);
    g.ForeColor = SystemColors::Frame();
    g.DrawRect(0, 0, w, 14);
    g.ForeColor = SystemColors::LightBevel();
    g.DrawLine(1, 1, w - 3, 1);
    g.DrawLine(1, 2, 1, 12);
    g.ForeColor = SystemColors::DarkBevel();
    g.DrawLine(2, 12, w - 2, 12);
    g.DrawLine(w - 2, 1, w - 2, 12);
    // Stays inside the frame and bevel lines: with w = 14 it covers columns 2 to 11 and rows 2 to
    // 11.
    g.ForeColor = SystemColors::Fill();
    g.FillRect(2, 2, w - 4, 10);
}

QImage arrow(const QColor& text, bool up)
{
    const QImage face = filled(14, 7, text);
    Picture mask = whiteMask(14, 7);
    for (int i = 0; i <= 4; ++i) {
        // The down arrow's rows narrow from x 2 to 12 in row 0 to x 6 to 8 in row 4, with the tip
        // at (7, 5). The up arrow mirrors this from row 6, with its tip at (7, 1).
        const int y = up ? 6 - i : i;
        line(mask, i + 2, y, 12 - i, y, Qt::black);
    }
    mask.setPixel(7, up ? 1 : 5, Qt::black);
    // A faint edge along both slopes; the later pixel wins where they meet.
    for (int i = 1; i <= 6; ++i) {
        if (up) {
            mask.setPixel(13 - i, 6 - i, QColor(0xE1, 0xE1, 0xE1));
            mask.setPixel(i + 1, 6 - i, QColor(0xEF, 0xEF, 0xEF));
        } else {
            mask.setPixel(i + 1, i, QColor(0xEF, 0xEF, 0xEF));
            mask.setPixel(13 - i, i, QColor(0xE1, 0xE1, 0xE1));
        }
    }
    return masked(face, mask);
}

QImage star()
{
    struct Dot
    {
        int x, y, grey;
    };
    // These greys are mask levels, not colours: the face is black throughout, and a lighter dot
    // only lets less of it show.
    static const Dot outline[] = {
        {5, 0, 0xA5}, {4, 1, 0xF0}, {6, 1, 0xF0}, {4, 2, 0x4E},  {6, 2, 0x4E},  {4, 3, 0x1B},  {6, 3, 0x1B},
        {0, 4, 0},    {1, 4, 0},    {2, 4, 0},    {3, 4, 0},     {4, 4, 0},     {7, 4, 0},     {8, 4, 0},
        {9, 4, 0},    {10, 4, 0},   {0, 5, 0xE6}, {10, 5, 0xE6}, {1, 5, 0x1B},  {9, 5, 0x1B},  {2, 6, 0xB4},
        {8, 6, 0xB4}, {2, 7, 0xEF}, {8, 7, 0xEF}, {2, 8, 0xC4},  {8, 8, 0xC4},  {5, 8, 0x80},  {2, 9, 0x1B},
        {8, 9, 0x1B}, {4, 9, 0xBB}, {6, 9, 0xBB}, {2, 10, 0x1B}, {8, 10, 0x1B}, {3, 10, 0xE6}, {7, 10, 0xE6},
    };
    const QImage face = filled(11, 11, Qt::black);
    Picture mask(filled(11, 11, Qt::black));
    mask.floodFill(0, 0, Qt::white);
    for (const Dot& d : outline)
        mask.setPixel(d.x, d.y, QColor(d.grey, d.grey, d.grey));
    // Fills the inside of the star from its middle. The outline must stay closed, or the fill
    // would run out into the corners.
    mask.floodFill(5, 5, Qt::black);
    return masked(face, mask);
}

} // namespace

void AttrGridPictures::LoadButtons(AttrGridBox& grid, bool force)
{
    const QColor text = SystemColors::Text();
    // ButtonColor has no test of its own because it is built from ButtonEdit and redrawn with it.
    // Without force an existing picture stays, so a change of look or of system colours needs a
    // forced call.
    if (grid.ButtonEdit.isNull() || force) {
        if (grid.MacOSStyle()) {
            grid.ButtonEdit = roundButton();
            // Copied before the white dots are set, so the colour button starts from the bare
            // disc.
            grid.ButtonColor = grid.ButtonEdit;
            // Three white dots, well inside the opaque disc.
            for (int x : {3, 5, 7})
                grid.ButtonEdit.setPixel(x, 6, 0xFFFFFFFF);
            QImage& colour = grid.ButtonColor;
            // Three dots rising from red at the lower left to blue at the upper right; the fills
            // keep the disc's mask, which is in the alpha channel.
            const auto dot = [&colour](int x, int y, QRgb face, QRgb centre) {
                for (int dy = 0; dy < 3; ++dy)
                    for (int dx = 0; dx < 3; ++dx)
                        colour.setPixel(x + dx, y + dy,
                                        (colour.pixel(x + dx, y + dy) & 0xFF000000u) | (face & 0xFFFFFFu));
                colour.setPixel(x + 1, y + 1,
                                (colour.pixel(x + 1, y + 1) & 0xFF000000u) | (centre & 0xFFFFFFu));
            };
            // Neighbouring blocks share one corner pixel and the later call wins it: (4, 6) ends
            // up green and (6, 4) blue.
            dot(2, 6, 0xDC5E5E, 0xFF0000);
            dot(4, 4, 0x5EDC5E, 0x00FF00);
            dot(6, 2, 0x5E5EDC, 0x0000FF);
        } else {
            grid.ButtonEdit = filled(14, 14, Qt::white);
            bevel(grid.ButtonEdit, 14);
            // Taken after the bevel and before the dots of text, so both buttons share the box but
            // not the caption.
            grid.ButtonColor = grid.ButtonEdit;
            {
                Graphics g(&grid.ButtonEdit);
                g.ForeColor = text;
                g.DrawString(QStringLiteral("..."), 2, 11);
            }
            fill(grid.ButtonColor, 3, 9, 2, 2, QColor(0xFF, 0, 0));
            fill(grid.ButtonColor, 6, 6, 2, 2, QColor(0, 0xFF, 0));
            fill(grid.ButtonColor, 9, 3, 2, 2, QColor(0, 0, 0xFF));
        }
    }
    if (grid.ButtonPopupArrow.isNull() || force)
        grid.ButtonPopupArrow = arrow(text, false);
    if (grid.ButtonPopupArrowUp.isNull() || force)
        grid.ButtonPopupArrowUp = arrow(text, true);
    if (grid.Star.isNull() || force)
        grid.Star = star();
}

QImage AttrGridPictures::DrawCustomButton(const AttrGridBox& grid, const QString& caption)
{
    // The picture's width depends on the caption, so the text is measured on a scratch image
    // first. The text size must match the one used for drawing below.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    int width;
    {
        Graphics g(&scratch);
        g.TextSize = 12;
        // Three pixels of margin on each side, the left one being the x the caption is drawn at; a
        // measured 40.7 gives 46.
        width = static_cast<int>(g.StringWidth(caption) + 6);
    }
    QImage picture = filled(width, 14, Qt::white);
    // The bevel paints with a painter of its own, so it goes first: a picture takes one painter
    // at a time.
    if (!grid.MacOSStyle())
        bevel(picture, width);
    Graphics g(&picture);
    g.TextSize = 12;
    if (grid.MacOSStyle()) {
        gradient(g, 0, 14, QColor(0xFE, 0xFE, 0xFE), QColor(0xA9, 0xA9, 0xA9));
        // The gradient leaves its last row's colour in ForeColor, so the frame and caption colour
        // is set after it.
        g.ForeColor = QColor(0x4E, 0x4E, 0x4E);
        g.DrawRect(0, 0, width, 14);
    } else {
        g.ForeColor = SystemColors::Text();
    }
    g.DrawString(caption, 3, 11);
    return picture;
}

QImage& AttrGridPictures::RoundShade(QImage& picture, double cx, double cy, double radius, double blur,
                                     const QColor& inner, const QColor& outer)
{
    const int ri = inner.red();
    const int ro = outer.red();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const double d = std::hypot(x - cx, y - cy);
            QRgb value;
            if (d <= radius) {
                // Distances are taken from pixel coordinates, and the alpha byte is forced on
                // below, so the result is an opaque picture fit for use as a mask.
                value = inner.rgb();
            } else if (d > radius + blur) {
                // With blur 0 every pixel outside the radius ends here, so the division below
                // never sees a zero blur.
                value = outer.rgb();
            } else {
                const int u = static_cast<int>(ri + (ro - ri) * (d - radius) / blur);
                value = qRgb(u, u, u);
            }
            picture.setPixel(x, y, value | 0xFF000000u);
        }
    }
    return picture;
}

void AttrGridPictures::gradient(Graphics& g, int top, int height, const QColor& first, const QColor& last)
{
    const int width = g.painter().device() ? g.painter().device()->width() : 0;
    // Both end rows are included, which makes height + 1 rows. From 0xFE to 0xA9 over height 14,
    // row 7 has t = 0.5 and level 211; a height of 0 draws one row in the first colour.
    for (int y = top; y <= top + height; ++y) {
        const double t = height > 0 ? static_cast<double>(y - top) / height : 0.0;
        g.ForeColor = QColor(static_cast<int>(first.red() * (1 - t) + last.red() * t),
                             static_cast<int>(first.green() * (1 - t) + last.green() * t),
                             static_cast<int>(first.blue() * (1 - t) + last.blue() * t));
        g.DrawLine(0, y, width, y);
    }
}

AttrGridPictures& AttrGridPictures::instance()
{
    static AttrGridPictures pictures;
    return pictures;
}
