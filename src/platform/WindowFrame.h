#pragma once

#include <QMargins>
#include <QRect>
#include <Qt>

#include <functional>

class QWidget;

// The frame and title bar the window system (a window manager) draws around a window: how much
// room it takes, and the buttons a dialog's title bar offers.
namespace WindowFrame {

// The frame's edges around the window: its own once the window system showed the window framed,
// before that room for a usual title bar and border; none for a window without a frame.
QMargins edges(const QWidget& window);

// The part of an area (a screen's free area) the window's inside may take so that its frame lies
// within the area.
QRect inside(const QRect& area, const QWidget& window);

// The part of an area a window's inside keeps whether it is maximised or not: a maximised
// window's frame may lack its borders, and the window brought back from maximised must fit too.
// Room is left for the larger of its frame and a usual one.
QRect insideEitherWay(const QRect& area, const QWidget& window);

// Keeps a dialog that takes its size from its content (Qt's own file dialogs) whole on the screen
// it opens on: no larger than the screen's free area less its frame (room for a usual frame at
// least), placed on that area, and still resizable. Fitted now, before it shows, and again once
// the window system tells its frame, or a changed one.
void keepOnScreen(QWidget& window);

// Runs `fit` once, when the window system first shows the window after this call (its frame's
// own edges are known then).
void whenFramed(QWidget& window, const std::function<void()>& fit);

// Runs `fit` at the window's first exposure after each showing, and again whenever the window
// system later moves or resizes the window while its frame has other edges than `fit` last saw: a
// window manager may tell the frame after the window first shows, or change it.
void whenFrameKnown(QWidget& window, const std::function<void()>& fit);

// A dialog's window flags: a title bar with a close box only, no minimise or maximise button.
Qt::WindowFlags dialogFlags();

// A window opened again by its command: shown, brought back from minimised (to its own size, or
// maximised as it was), in front of the program's other windows and with the keyboard. Showing
// alone leaves a minimised window minimised, and with no task bar the user could not find it.
void bringBack(QWidget& window);

} // namespace WindowFrame
