#pragma once

#include "canvas/CanvasDesign.h"
#include "canvas/PanView.h"
#include "platform/Picture.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <memory>

namespace CanvasTest {

// A canvas of the given size, set up like the main window's skin canvas and opened.
inline std::unique_ptr<PanView> makeCanvas(int width, int height)
{
    auto canvas = std::make_unique<PanView>();
    canvas->resize(width, height);
    CanvasDesign::applySkinCanvasValues(*canvas);
    canvas->Event_Open();
    return canvas;
}

// A canvas in a window laid out as the main window lays out its canvas: the horizontal bar
// directly below, the vertical bar directly to the right; set up like the skin canvas, opened,
// and forwarding its scrolling to the bars.
struct ScrolledCanvas
{
    QWidget window;
    PanView* canvas;
    QScrollBar* horizontal;
    QScrollBar* vertical;

    ScrolledCanvas(int width, int height)
    {
        window.resize(width + 15, height + 15);
        canvas = new PanView(&window);
        canvas->setGeometry(0, 0, width, height);
        horizontal = new QScrollBar(Qt::Horizontal, &window);
        horizontal->setGeometry(0, height, width, 15);
        vertical = new QScrollBar(Qt::Vertical, &window);
        vertical->setGeometry(width, 0, 15, height);
        CanvasDesign::applySkinCanvasValues(*canvas);
        canvas->Event_Open();
        CanvasDesign::forwardScrollBars(*canvas, horizontal, vertical);
    }

    // Hands the bars to the canvas (hidden while not needed with autoHideBars), shows the
    // picture and lets the canvas paint.
    void loadPicture(const Picture& picture, bool autoHideBars = false)
    {
        canvas->SetScrollbars(horizontal, vertical, autoHideBars);
        canvas->setBackGround(picture);
        canvas->AllowRefresh = true;
    }
};

// Two colours alike within a tolerance in each channel (alpha aside), as blending rounds.
inline bool near(QRgb a, QRgb b, int tolerance = 2)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

inline Picture makePicture(const QImage& image)
{
    return Picture(image);
}

// A picture whose pixel colour is given by a function of its position.
inline Picture makePicture(int width, int height, const std::function<QRgb(int, int)>& colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colour(x, y));
    return makePicture(image);
}

// One full repaint into an image of the control's size, pre-filled so that pixels the
// repaint leaves alone are recognisable.
inline QImage render(PanView& canvas, QRgb untouched = qRgb(255, 0, 255))
{
    QImage image(canvas.size(), QImage::Format_ARGB32);
    image.fill(untouched);
    QPainter painter(&image);
    canvas.Redraw(&painter);
    return image;
}

// Steps the zoom until it reads the wanted percentage (or the list ends).
inline void zoomTo(PanView& canvas, int percent)
{
    for (int guard = 0; guard < 20 && canvas.Zoom() != percent; ++guard)
        canvas.ChangeZoom(canvas.Zoom() < percent ? 1 : -1, 0, 0, false);
}

// A pointer move as the platform sends it: without a button it is a hover, with one a drag.
// (QTest moves a widget's pointer without a button through the real cursor, which a headless
// run does not have.)
inline void moveTo(PanView& canvas, QPoint position, Qt::MouseButtons buttons = Qt::NoButton,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(position), canvas.mapToGlobal(QPointF(position)),
                      Qt::NoButton, buttons, modifiers);
    QApplication::sendEvent(&canvas, &event);
}

// A wheel turn of angle (Qt's eighths of a degree; 120 is one notch, positive away from the user).
inline void turnWheel(PanView& canvas, QPoint position, QPoint angle)
{
    QWheelEvent event(QPointF(position), canvas.mapToGlobal(QPointF(position)), QPoint(), angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&canvas, &event);
}

// QTest leaves the application believing the modifier keys of its last scripted event are
// still held; a plain key release tells it they are not, so later tests see no keys held.
inline void releaseModifiers(QWidget& widget)
{
    QTest::keyRelease(&widget, Qt::Key_Shift, Qt::NoModifier);
}

} // namespace CanvasTest
