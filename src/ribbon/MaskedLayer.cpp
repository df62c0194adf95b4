/*
 * Paints small ribbon decorations as two images of equal size, colours in one and coverage in the
 * other, and merges them into one picture with transparency. Each static builder makes a layer,
 * paints through Graphics objects in an inner scope and then calls composed(), so that painting
 * has ended before the images are read.
 */
#include "ribbon/MaskedLayer.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ribbon/Gradients.h"

#include <algorithm>

MaskedLayer::MaskedLayer(int width, int height)
    : pixels(std::max(0, width), std::max(0, height), QImage::Format_ARGB32),
      mask(std::max(0, width), std::max(0, height), QImage::Format_RGB32)
{
    // Negative sizes are clamped to 0, which gives null images; those are left unfilled.
    if (!pixels.isNull())
        pixels.fill(Qt::white);
    if (!mask.isNull())
        mask.fill(Qt::black);
}

QImage MaskedLayer::composed() const
{
    Picture picture(pixels);
    picture.applyMask(mask);
    return picture.image();
}

QImage MaskedLayer::innerRim(int width, int height)
{
    MaskedLayer rim(width, height);
    {
        Graphics m(&rim.mask);
        m.ForeColor = QColor::fromRgb(0xFFFFFF);
        m.FillRect(2, 2, width - 4, height - 4);
        m.ForeColor = QColor::fromRgb(0x2A2A2A);
        m.DrawRect(0, 0, width, height);
        m.ForeColor = QColor::fromRgb(0x787878);
        m.DrawRect(1, 1, width - 2, height - 2);
        m.ForeColor = QColor::fromRgb(0x4E4E4E);
        // The rounded outlines replace the straight sides drawn before them, so the first greys
        // stay at the corners alone.
        m.DrawRoundRect(0, 0, width, height, 4, 4);
        m.ForeColor = QColor::fromRgb(0xB2B2B2);
        m.DrawRoundRect(1, 1, width - 2, height - 2, 4, 4);
    }
    return rim.composed();
}

QImage MaskedLayer::disclosureArrow(const QColor& colour)
{
    MaskedLayer arrow(5, 4);
    {
        Graphics g(&arrow.pixels);
        g.ForeColor = colour;
        g.DrawLine(0, 0, 4, 0);
        g.DrawLine(1, 1, 3, 1);
        g.FillRect(2, 2, 1, 1);
    }
    {
        Graphics m(&arrow.mask);
        m.ForeColor = QColor::fromRgb(0xFFFFFF);
        m.DrawLine(0, 2, 0, 3);
        m.DrawLine(4, 2, 4, 3);
        m.DrawLine(1, 3, 3, 3);
        m.ForeColor = QColor::fromRgb(0x777777);
        // The diagonals come last: (2, 3), whitened by the bottom line, becomes partly visible
        // again.
        m.DrawLine(0, 1, 2, 3);
        m.DrawLine(3, 2, 4, 1);
    }
    return arrow.composed();
}

QImage MaskedLayer::pressedShadow(int width)
{
    MaskedLayer shadow(width, 4);
    {
        Graphics g(&shadow.pixels);
        // Colour and mask both lighten downwards, so the shadow loses darkness and coverage
        // together.
        RibbonModule::gradient(g, 0, 4, QColor::fromRgb(0xA0A0A0), QColor::fromRgb(0xFFFFFF), true);
        Graphics m(&shadow.mask);
        RibbonModule::gradient(m, 0, 4, QColor::fromRgb(0xB5B5B5), QColor::fromRgb(0xFFFFFF), true);
    }
    return shadow.composed();
}
