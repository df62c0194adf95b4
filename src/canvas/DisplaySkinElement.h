#pragma once

#include "canvas/DisplayObject.h"
#include "platform/Picture.h"

// An element preview: the element's normal picture centred in the whole drawing surface at
// the canvas's zoom, with its pressed picture over it while selected and its hover picture
// while the pointer is over it. Selectable, not movable.
class DisplaySkinElement : public DisplayObject
{
public:
    DisplaySkinElement(int x, int y, int w, int h);

    void Draw(QPainter* g, int viewX, int viewY, int zoom, PanView* canvas) override;
    std::optional<QCursor> MouseMove(int x, int y) override;
    void ClearSelected() override;

    // The picture enlarged or reduced by factor, without smoothing; the same picture for a
    // factor of 1 and an absent picture for an absent one.
    Picture ResizePicture(const Picture& picture, double factor);

    Picture pPos;
    Picture pDown;
    Picture pOver;
    bool MouseOver = false;
    // Zoom of the last drawing; the class's own, apart from the base class's lastZoom.
    int LastZoom = 0;

private:
    Picture pDown2;
    Picture pPos2;

public:
    // The zoom of this drawing differs from the previous one.
    bool NeedsResize = false;
};
