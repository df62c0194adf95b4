#pragma once

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace ControlsTest {

// Paints a control's Redraw into an image of its size, pre-filled so that untouched pixels
// are recognisable.
template <typename Control> QImage render(Control& control, QRgb untouched = qRgb(255, 0, 255))
{
    QImage image(control.size(), QImage::Format_ARGB32);
    image.fill(untouched);
    QPainter painter(&image);
    control.Redraw(&painter);
    return image;
}

inline void sendMouse(QWidget& w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(pos), w.mapToGlobal(QPointF(pos)), button, buttons, modifiers);
    QApplication::sendEvent(&w, &event);
}

// A press, one move and a release; positions are in the control's coordinates at the time
// of each event.
inline void drag(QWidget& w, const QPoint& from, const QPoint& to)
{
    sendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

inline void click(QWidget& w, const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonPress, at, button, button);
    sendMouse(w, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

} // namespace ControlsTest
