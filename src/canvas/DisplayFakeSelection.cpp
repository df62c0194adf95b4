/*
 * Draws a translucent rectangle with an opaque rim from an image that is built once per zoom and
 * then only placed at the scrolled position. The view values are stored before the size is
 * computed, because the inherited size and position methods read them.
 */
#include "canvas/DisplayFakeSelection.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

DisplayFakeSelection::DisplayFakeSelection(int x, int y, int w, int h, const QColor& backColour,
                                           const QColor& maskColour)
    : DisplayObject(x, y, w, h, true, true, QColor(0, 0, 0), QString(), QString())
{
    BackGroundColor = backColour;
    MaskColor = maskColour;
    Visible = true;
}

DisplayFakeSelection::DisplayFakeSelection()
    : DisplayObject(0, 0, 1, 1, true, true, QColor(0, 0, 0), QString(), QString())
{
    SelectedColor = QGuiApplication::palette().color(QPalette::Highlight);
    MaskColor = QColor(0x44, 0x44, 0x44);
}

void DisplayFakeSelection::Draw(QPainter* g, int viewX, int viewY, int zoom, PanView* /*canvas*/)
{
    if (!Visible || !g)
        return;
    // The rendering is kept per zoom; scrolling only moves it.
    if (zoom != lastZoom)
        Buffer = QImage();
    lastViewX = viewX;
    lastViewY = viewY;
    lastZoom = zoom;
    const int w = DrawWidth();
    const int h = DrawHeight();
    // Below one pixel at this zoom there is nothing to show.
    if (w < 1 || h < 1)
        return;
    if (Buffer.isNull()) {
        QImage picture(w, h, QImage::Format_ARGB32);
        // A failed allocation gives a null image; Buffer then stays null, so the next drawing
        // tries again.
        if (picture.isNull())
            return;
        picture.fill(BackGroundColor.rgb());
        // The interior lets (255 - grey) / 255 of the colour through; the ring stays opaque.
        const int alpha = 255 - qGray(MaskColor.rgb());
        // The default mask 0x44 has grey 68, which gives the interior an alpha of 187.
        const QRgb inside =
            qRgba(BackGroundColor.red(), BackGroundColor.green(), BackGroundColor.blue(), alpha);
        // The first and last row and column are left out, so a picture one or two pixels wide or
        // high stays fully opaque.
        for (int y = 1; y < h - 1; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 1; x < w - 1; ++x)
                line[x] = inside;
        }
        Buffer = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    g->drawImage(DrawX(), DrawY(), Buffer);
}
