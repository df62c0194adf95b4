#include "ribbon/MaskedLayer.h"

#include "platform/Picture.h"

#include <algorithm>

MaskedLayer::MaskedLayer(int width, int height)
    : pixels(std::max(0, width), std::max(0, height), QImage::Format_ARGB32),
      mask(std::max(0, width), std::max(0, height), QImage::Format_RGB32)
{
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
