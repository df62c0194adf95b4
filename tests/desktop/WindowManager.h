#pragma once

#include <QPoint>
#include <QRect>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// The window manager the walk's X server runs (run_on_xvfb.sh with VEXLOR_WINDOW_MANAGER), seen
// as the user sees it: the frame and title bar it puts around a window, what it lets the user do
// with one (its buttons), whether it shows one or keeps it minimised, and its own gestures on a
// window (the title bar's maximise and restore, its minimise button). Rectangles are in the
// screen's own pixels, as the window manager counts them.
namespace WindowManager {

// True when a window manager manages the walk's screen.
bool running();

// True when the window manager tiles the screen (i3): it lays a usual window beside the others,
// each taking its share of the screen, and lets only dialogs, tool windows and the windows that
// stand over another float over them.
bool tiling();

// The screen's area the window manager leaves to windows (_NET_WORKAREA), in the screen's pixels.
QRect workArea();
// The window's inside as the X server places it.
QRect clientArea(const QWidget& window);
// The window's frame as its window manager drew it (_NET_FRAME_EXTENTS around the inside); the
// inside alone while the window manager has not framed it.
QRect frame(const QWidget& window);
// True once the window manager framed the shown window (it told the frame's extents).
bool framed(const QWidget& window);
// A child widget's rectangle on the screen, from where the X server placed its window.
QRect onScreen(const QWidget& widget);

// What the window manager lets the user do with the window (_NET_WM_ALLOWED_ACTIONS), as
// "MINIMIZE", "MAXIMIZE_HORZ", "CLOSE" ...
QStringList allowedActions(const QWidget& window);
// The buttons the window asks its title bar for ("MINIMIZE", "MAXIMIZE", "CLOSE"), as window
// managers read the request (_MOTIF_WM_HINTS); some (openbox) offer a minimise button anyway.
QStringList askedButtons(const QWidget& window);
// The window manager keeps the window minimised (hidden) or maximised.
bool minimized(const QWidget& window);
bool maximized(const QWidget& window);

// The middle of the minimise button the window manager drew in the window's title bar, in the
// screen's pixels; none while the window is not framed or its title bar has no such button.
// openbox's title bar holds, from its right end, the close button, the maximise button (greyed
// where the window may not be maximised), then the minimise button.
std::optional<QPoint> minimizeButton(const QWidget& window);
// The window the window manager made the active one (_NET_ACTIVE_WINDOW) is this one.
bool active(const QWidget& window);
// The window manager stacks the window above the other one (_NET_CLIENT_LIST_STACKING).
bool inFrontOf(const QWidget& window, const QWidget& other);

// The window manager asked, as its own buttons and title bar do, to minimise the window, to
// maximise it or to bring it back to its own size.
void minimize(const QWidget& window);
void setMaximized(const QWidget& window, bool maximized);
// The window kept above the others, or not: a request whose answer shows, so that a walk knows
// the window manager has handled the requests sent before it.
void setAbove(const QWidget& window, bool above);
bool above(const QWidget& window);

// The window floats over the main window (the two overlap, as no tiled windows do) and the main
// window keeps at least its least size, as the X server shows them; otherwise a description.
QString besideMainWindow(const QWidget& window, const QWidget& main);

// The window's frame inside the work area; otherwise a description of both.
QString frameOutsideWorkArea(const QString& name, const QWidget& window);

// Waits until `ready` holds and the window's frame (its inside while not framed) stays where it
// is; false, the walk failed with what it waited for, when that never comes.
bool waitForSteadyFrame(const QString& what, const QWidget& window, const std::function<bool()>& ready);
// Waits until the window manager framed the shown window (and `ready`, if given, holds) and the
// frame stays where it is.
bool waitForFrame(const QString& name, const QWidget& window, const std::function<bool()>& ready = {});

} // namespace WindowManager
