#pragma once

#include "canvas/DisplayObject.h"

// An invisible click target over a skin element: hit, selected and dragged like any object
// of its size, but never drawn.
class DisplayObjectInvisible : public DisplayObject
{
public:
    DisplayObjectInvisible(int x, int y, int w, int h, const QColor& backColour, const QColor& maskColour);
    DisplayObjectInvisible();

    void Draw(QPainter* g, int viewX, int viewY, int zoom, PanView* canvas) override;

    // Kept for the holder; not drawn.
    QColor BackGroundColor = QColor(0, 0, 0);
    QColor MaskColor = QColor(0, 0, 0);
};
