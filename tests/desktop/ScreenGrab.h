#pragma once

#include <QImage>

class QRect;
class QWidget;
class QWindow;

// A window's pixels as the X server holds them: what it last painted and flushed, never painted
// afresh. The pixels come through a block of memory shared with the server (the MIT-SHM
// extension), kept from grab to grab, so that a walk checking the screen after every gesture
// neither sends the window's picture over the connection nor maps a fresh one each time; where
// the server shares no memory or the window reaches past the screen, they come as Qt's
// QScreen::grabWindow gives them.
namespace ScreenGrab {

// The window's pixels (RGB32, at the screen's device pixel ratio). The picture may lie in the
// shared block: it holds until the next grab; copy what must outlive it.
QImage window(QWindow* window);

// The part of the screen a widget's area (in its own coordinates; the whole widget when left
// out) covers, as Qt's QScreen::grabWindow reads it: whatever lies over the widget included.
// The picture is the caller's.
QImage area(const QWidget& widget, const QRect& area);
QImage area(const QWidget& widget);

} // namespace ScreenGrab
