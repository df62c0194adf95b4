/*
 * Draws a layer and, recursively, the layers nested in it: the picture fills the object's
 * rectangle, two frame lines go around it, and each child then paints over the result with the
 * same view origin and zoom. Both constructors turn moving and resizing off.
 */
#include "canvas/DisplaySkinPannel.h"

#include "platform/Graphics.h"
#include "ribbon/ColorArithmetic.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

DisplaySkinPannel::DisplaySkinPannel()
    : DisplayObject(0, 0, 1, 1, true, true, QColor(0, 0, 0), QString(), QString())
{
    SelectedColor = QGuiApplication::palette().color(QPalette::Highlight);
    Resizeable = false;
    Movable = false;
}

DisplaySkinPannel::DisplaySkinPannel(int x, int y, int w, int h, const Picture& picture, const QString& name,
                                     const QString& group)
    : DisplayObject(x, y, w, h, false, true, QColor(0, 0, 0), QString(), QString())
{
    Pic = picture;
    Name = name;
    Group = group;
    Visible = true;
    Resizeable = false;
    Movable = false;
}

void DisplaySkinPannel::Draw(QPainter* g, int viewX, int viewY, int zoom, PanView* canvas)
{
    // Returning here skips the children too, so a hidden layer or one without a picture hides its
    // whole subtree.
    if (!Visible || !g || Pic.isNull())
        return;
    lastViewX = viewX;
    lastViewY = viewY;
    lastZoom = zoom;
    const int DX = DrawX();
    const int DY = DrawY();
    const int DW = DrawWidth();
    const int DH = DrawHeight();
    g->save();
    // Enlarged, the panel's pixels stay hard-edged; otherwise the surface's setting holds.
    if (zoom > 100)
        g->setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (DW > 0 && DH > 0)
        g->drawImage(QRect(DX, DY, DW, DH), Pic.image());
    g->restore();

    const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
    // Both frames lie outside the picture: with DX 10 and DW 20 the picture fills columns 10 to
    // 29, this rectangle spans 9 to 30 and the next 8 to 31.
    Graphics::framePixels(*g, DX - 1, DY - 1, DW + 2, DH + 2,
                          RibbonModule::ShiftColor(highlight, -30, -1, -1, false));
    Graphics::framePixels(*g, DX - 2, DY - 2, DW + 4, DH + 4, highlight);
    // Nested layers lie over their parent.
    for (size_t i = 0; i < Child.size(); ++i)
        if (Child[i])
            Child[i]->Draw(g, viewX, viewY, zoom, canvas);
}
