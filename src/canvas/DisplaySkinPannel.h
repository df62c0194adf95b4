#pragma once

#include "canvas/DisplayObject.h"
#include "platform/Picture.h"

// A panel layer: the panel's picture scaled into the object's rectangle, a two-line frame in
// the highlight colour, and the nested panel layers over it. Neither selectable, movable nor
// resizable.
class DisplaySkinPannel : public DisplayObject
{
public:
    DisplaySkinPannel();
    DisplaySkinPannel(int x, int y, int w, int h, const Picture& picture, const QString& name,
                      const QString& group);

    void Draw(QPainter* g, int viewX, int viewY, int zoom, PanView* canvas) override;

    Picture Pic;
    // The panel's id. The layer's own field: the base class's Name stays empty for layers.
    QString Name;
    QString Group;
};
