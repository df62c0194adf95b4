#pragma once

#include "canvas/DisplayObject.h"

#include <QImage>

// A mark of a position that leaves the canvas's own selection alone: a filled rectangle with
// an opaque one-pixel border and a translucent interior, rendered once per zoom.
class DisplayFakeSelection : public DisplayObject
{
public:
    DisplayFakeSelection(int x, int y, int w, int h, const QColor& backColour, const QColor& maskColour);
    DisplayFakeSelection();

    void Draw(QPainter* g, int viewX, int viewY, int zoom, PanView* canvas) override;

    QColor BackGroundColor = QColor(0, 0, 0);
    // Mask grey of the interior: black opaque, white clear.
    QColor MaskColor = QColor(0, 0, 0);

    // The rectangle as rendered for the zoom of the last drawing; null until drawn.
    const QImage& cachedPicture() const { return Buffer; }

private:
    QImage Buffer;
};
