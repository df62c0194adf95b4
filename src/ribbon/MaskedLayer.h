#pragma once

#include <QImage>

// A picture and its mask held apart while the ribbon's drawing steps paint into each: a new
// layer is white with a black (opaque) mask. composed() gives the picture with the mask applied
// (black shows, white hides), ready to be drawn onto another surface.
class MaskedLayer
{
public:
    MaskedLayer(int width, int height);

    bool isNull() const { return pixels.isNull(); }
    int width() const { return pixels.width(); }
    int height() const { return pixels.height(); }
    QImage composed() const;

    QImage pixels; // ARGB32, drawn through Graphics
    QImage mask;   // RGB32 grey levels
};
