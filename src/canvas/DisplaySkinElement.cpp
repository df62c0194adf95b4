/*
 * Shows an element's pictures centred on the drawing surface, laying a pressed or hover picture
 * over the normal one. A hover sets MouseOver, a press sets the inherited Selected, and
 * ClearSelected removes both. Draw compares the zoom with that of the previous drawing to decide
 * whether the normal picture's scaled copy must be rebuilt.
 */
#include "canvas/DisplaySkinElement.h"

#include "canvas/CanvasGlobals.h"

#include <QPainter>

DisplaySkinElement::DisplaySkinElement(int x, int y, int w, int h)
    : DisplayObject(x, y, w, h, true, true, QColor(0, 0, 0), QString(), QString())
{
    Selectable = true;
    Movable = false;
}

Picture DisplaySkinElement::ResizePicture(const Picture& picture, double factor)
{
    if (picture.isNull() || factor == 1)
        return picture;
    const int w = int(picture.width() * factor);
    const int h = int(picture.height() * factor);
    // A side below one pixel gives an absent picture: 10 pixels at a factor of 0.05 come to 0.5,
    // cut to 0.
    if (w < 1 || h < 1)
        return Picture();
    return Picture(picture.image().scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void DisplaySkinElement::Draw(QPainter* g, int /*viewX*/, int /*viewY*/, int zoom, PanView* /*canvas*/)
{
    if (!g)
        return;
    g->setRenderHint(QPainter::SmoothPixmapTransform, false);
    NeedsResize = zoom != LastZoom;
    LastZoom = zoom;
    const int surfaceWidth = g->device() ? g->device()->width() : 0;
    const int surfaceHeight = g->device() ? g->device()->height() : 0;
    // The zoomed box is centred in the whole surface; X and Y play no part.
    const int left = (surfaceWidth - int(double(zoom) * Width / 100)) / 2;
    // A surface 300 high with Height 50 at zoom 200 gives a box of 100 and a top of 100.
    const int top = (surfaceHeight - int(double(zoom) * Height / 100)) / 2;
    // The pictures are scaled by the zoom itself, so they fill the centred box at every zoom.
    const double factor = zoom / 100.0;
    if (NeedsResize)
        pPos2 = ResizePicture(pPos, factor);
    if (!pPos2.isNull())
        g->drawImage(left, top, pPos2.image());
    if (Selected) {
        if (!pDown.isNull()) {
            if (NeedsResize || pDown2.isNull())
                pDown2 = ResizePicture(pDown, factor);
            g->drawImage(left, top, pDown2.image());
        } else if (!pOver.isNull()) {
            // Without a pressed picture the hover picture stands in for it, scaled anew at each
            // drawing.
            g->drawImage(left, top, ResizePicture(pOver, factor).image());
        }
    } else if (MouseOver && !pOver.isNull()) {
        g->drawImage(left, top, ResizePicture(pOver, factor).image());
    }
}

std::optional<QCursor> DisplaySkinElement::MouseMove(int x, int y)
{
    // A hover ends the selection too, so the pressed picture lasts only until the next move
    // reported here. MouseOver is set again only if no child supplies its own cursor.
    ClearSelected();
    // A cursor of the children's own wins.
    std::optional<QCursor> answer;
    if (childCursor(x, y, answer))
        return answer;
    MouseOver = true;
    return CanvasGlobals::StandardCursor;
}

void DisplaySkinElement::ClearSelected()
{
    for (size_t i = 0; i < Child.size(); ++i)
        if (Child[i])
            Child[i]->ClearSelected();
    Selected = false;
    MouseOver = false;
}
