/*
 * Provides an object that draws nothing, while hit tests, selection and dragging are inherited
 * unchanged.
 */
#include "canvas/DisplayObjectInvisible.h"

#include <QGuiApplication>
#include <QPalette>

DisplayObjectInvisible::DisplayObjectInvisible(int x, int y, int w, int h, const QColor& backColour,
                                               const QColor& maskColour)
    : DisplayObject(x, y, w, h, true, true, QColor(0, 0, 0), QString(), QString())
{
    BackGroundColor = backColour;
    MaskColor = maskColour;
    Visible = true;
}

DisplayObjectInvisible::DisplayObjectInvisible()
    : DisplayObject(0, 0, 1, 1, true, true, QColor(0, 0, 0), QString(), QString())
{
    SelectedColor = QGuiApplication::palette().color(QPalette::Highlight);
    MaskColor = QColor(0x44, 0x44, 0x44);
}

// The base Draw is not called either, so the stored zoom stays 0 and DrawWidth and DrawHeight give
// 0.
void DisplayObjectInvisible::Draw(QPainter*, int, int, int, PanView*) {}
