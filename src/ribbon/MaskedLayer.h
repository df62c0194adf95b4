#pragma once

#include <QImage>

class QColor;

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

    // The soft white inner rim of a highlighted face, composed: white whose edge fades towards
    // the rounded corners. It is drawn one pixel inside the face's frame.
    static QImage innerRim(int width, int height);
    // The small arrow (5 x 4) under the caption of an item with a menu, in a colour, composed
    // with its soft edges.
    static QImage disclosureArrow(const QColor& colour);
    // The soft grey shadow, 4 pixels high, along the top of a pressed face, composed.
    static QImage pressedShadow(int width);

    QImage pixels; // ARGB32, drawn through Graphics
    QImage mask;   // RGB32 grey levels
};
