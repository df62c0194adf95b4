/*
 * Asks the X server, over a connection separate from Qt's, what the window manager has done with
 * the program's windows, and sends it requests as a task bar would. Most answers come from window
 * properties read by property(), where an empty list stands for anything that could not be read.
 * Rectangles are in X pixels, so Qt's sizes are multiplied by the device pixel ratio before they
 * are compared. Requests return before the manager has acted, so a caller has to poll the matching
 * query, and the waits at the end poll a frame until it stops moving.
 */
#include "WindowManager.h"

#include "DesktopProgram.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

// The X headers come last: their macros (None, Bool, Status ...) clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace WindowManager {

namespace {

// A connection of the test's own to the server the program shows on.
Display* display()
{
    // Opened on the first call to the server named by the environment and kept for the rest of the
    // process. It is null when no server answers.
    static Display* const connection = XOpenDisplay(nullptr);
    return connection;
}

Atom atom(const char* name)
{
    // False creates a name the server does not know yet, so an unused name gives an atom that
    // matches nothing instead of an error. The connection must be open.
    return XInternAtom(display(), name, False);
}

Window rootWindow()
{
    // The macro reads the connection's own data, so a display must be open; running() tests that
    // first.
    return DefaultRootWindow(display());
}

// The X window of a shown top-level widget (0 when it has none yet).
Window windowOf(const QWidget& widget)
{
    // internalWinId() does not create a native window as winId() would, so asking leaves the
    // widget as it was. A child widget yields the window of its top level.
    return Window(widget.window()->internalWinId());
}

// A property of 32-bit values (cardinals, atoms, windows).
std::vector<unsigned long> property(Window window, const char* name, Atom type)
{
    std::vector<unsigned long> values;
    Display* d = display();
    if (!d || !window)
        return values;
    // Waits until the server has handled what this connection sent before; False keeps queued
    // events.
    XSync(d, False);
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Reads at most 1024 values. A missing property also returns Success, but with format 0, and
    // is sorted out by the format test; one of another type comes back with a count of 0.
    if (XGetWindowProperty(d, window, atom(name), 0, 1024, False, type, &actual, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
        // Xlib hands 32-bit values over as longs.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    if (data)
        XFree(data);
    return values;
}

// A property of text (UTF-8 or Latin-1).
QString textProperty(Window window, const char* name)
{
    QString text;
    Display* d = display();
    if (!d || !window)
        return text;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Any type is accepted, since names are stored under more than one, and the bytes are decoded
    // as UTF-8. The length counts units of four bytes, so up to 4096 bytes are read.
    if (XGetWindowProperty(d, window, atom(name), 0, 1024, False, AnyPropertyType, &actual, &format, &count,
                           &after, &data) == Success &&
        data && format == 8)
        text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
    if (data)
        XFree(data);
    return text;
}

bool hasState(const QWidget& window, const char* state)
{
    const Atom wanted = atom(state);
    for (const unsigned long value : property(windowOf(window), "_NET_WM_STATE", XA_ATOM))
        if (value == wanted)
            return true;
    return false;
}

// A client message sent to the root window with these masks reaches the window manager, which
// picks the affected window from the event. The sync ensures that the server has the message, not
// that the manager has obeyed. The fifth value stays 0 from the initialisation.
void sendToRoot(Window window, const char* message, long a, long b, long c, long e)
{
    Display* d = display();
    if (!d || !window)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(message);
    event.xclient.format = 32;
    event.xclient.data.l[0] = a;
    event.xclient.data.l[1] = b;
    event.xclient.data.l[2] = c;
    event.xclient.data.l[3] = e;
    XSendEvent(d, rootWindow(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(d, False);
}

QString describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

bool running()
{
    // The connection is tested first because rootWindow() needs it.
    return display() && !property(rootWindow(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

bool tiling()
{
    // The window manager names itself on the window the screen's root points to.
    const std::vector<unsigned long> check = property(rootWindow(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return !check.empty() && textProperty(Window(check.front()), "_NET_WM_NAME") == QLatin1String("i3");
}

QRect workArea()
{
    const std::vector<unsigned long> areas = property(rootWindow(), "_NET_WORKAREA", XA_CARDINAL);
    const std::vector<unsigned long> current = property(rootWindow(), "_NET_CURRENT_DESKTOP", XA_CARDINAL);
    // The property holds four numbers for each desktop: desktop 2 starts at index 8 and needs at
    // least 12 values. With fewer, the result is an empty rectangle.
    const size_t at = 4 * (current.empty() ? 0 : current.front());
    if (areas.size() < at + 4)
        return QRect();
    return QRect(int(long(areas[at])), int(long(areas[at + 1])), int(areas[at + 2]), int(areas[at + 3]));
}

QRect clientArea(const QWidget& window)
{
    Display* d = display();
    const Window w = windowOf(window);
    if (!d || !w)
        return QRect();
    XSync(d, False);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(d, w, &attributes))
        return QRect();
    int x = 0;
    int y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which is the manager's frame once the
    // window has one, so the window's corner is translated to the root window.
    XTranslateCoordinates(d, w, rootWindow(), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

bool framed(const QWidget& window)
{
    // Four values are enough, even if all are 0: they show that the manager has taken the window
    // in, not that it draws a border.
    return window.isVisible() && property(windowOf(window), "_NET_FRAME_EXTENTS", XA_CARDINAL).size() == 4;
}

QRect frame(const QWidget& window)
{
    // A window at 100,200 of 400x300 with extents 1, 1, 20, 5 gives a frame at 99,180 of 402x325.
    // Without extents the window's own area stands for the frame.
    const QRect inside = clientArea(window);
    const std::vector<unsigned long> extents = property(windowOf(window), "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() != 4)
        return inside;
    // Left, right, top, bottom.
    return inside.adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
}

QRect onScreen(const QWidget& widget)
{
    const QRect inside = clientArea(*widget.window());
    // Qt's positions inside the window are scaled and then added to the corner X reports: at ratio
    // 1.5 a widget at 10,20 lies 15,30 pixels from it.
    const qreal ratio = widget.devicePixelRatioF();
    const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
    return QRect(inside.topLeft() +
                     QPoint(int(std::lround(at.x() * ratio)), int(std::lround(at.y() * ratio))),
                 QSize(int(std::lround(widget.width() * ratio)), int(std::lround(widget.height() * ratio))));
}

QStringList allowedActions(const QWidget& window)
{
    QStringList actions;
    for (const unsigned long value : property(windowOf(window), "_NET_WM_ALLOWED_ACTIONS", XA_ATOM)) {
        char* name = XGetAtomName(display(), Atom(value));
        if (!name)
            continue;
        // Leaves the short name: _NET_WM_ACTION_MINIMIZE becomes MINIMIZE. The name belongs to
        // Xlib's allocator, hence XFree.
        actions << QString::fromLatin1(name).remove(QStringLiteral("_NET_WM_ACTION_"));
        XFree(name);
    }
    return actions;
}

// Tells what the window asked for through its hints, whatever the manager then grants or draws.
QStringList askedButtons(const QWidget& window)
{
    const std::vector<unsigned long> hints =
        property(windowOf(window), "_MOTIF_WM_HINTS", atom("_MOTIF_WM_HINTS"));
    // Flags, functions, decorations: a list of bits, or all but them when the first bit is set.
    const auto given = [&](int index, unsigned long flag, unsigned long bit) {
        // Without hints, or with the field's flag unset, the window has asked for nothing special
        // and everything counts as given.
        if (hints.size() <= size_t(index) || !(hints[0] & flag))
            return true;
        // With functions 24 (8 + 16) the first bit is clear, so 8 is given and 32 is not. With 9
        // (1 + 8) the first bit is set, so 8 is the one left out and 16 is given.
        const bool all = hints[size_t(index)] & 1;
        return bool(hints[size_t(index)] & bit) != all;
    };
    QStringList buttons;
    // Minimise and maximise must be allowed both as a function and as a decoration; close is
    // judged by its function alone.
    if (given(1, 1, 8) && given(2, 2, 32))
        buttons << QStringLiteral("MINIMIZE");
    if (given(1, 1, 16) && given(2, 2, 64))
        buttons << QStringLiteral("MAXIMIZE");
    if (given(1, 1, 32))
        buttons << QStringLiteral("CLOSE");
    return buttons;
}

bool minimized(const QWidget& window)
{
    const std::vector<unsigned long> state = property(windowOf(window), "WM_STATE", atom("WM_STATE"));
    // Either sign is enough: the older WM_STATE or the hidden state of the newer convention.
    return (!state.empty() && state.front() == IconicState) || hasState(window, "_NET_WM_STATE_HIDDEN");
}

// No property tells where a button is drawn, so it is found by its shape and place in the frame's
// window tree and then by its order from the right. Returns nothing when there is no title bar or
// the buttons found do not settle which one it is.
std::optional<QPoint> minimizeButton(const QWidget& window)
{
    Display* d = display();
    const Window client = windowOf(window);
    const std::vector<unsigned long> extents = property(client, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (!d || !client || extents.size() != 4 || extents[2] == 0)
        return std::nullopt;
    // The window manager's frame holds the window: the child of the screen's root window that
    // the window lies in.
    Window frameWindow = client;
    // Frames can be nested, so this climbs until the parent is the root window. The list of
    // children is not needed but has to be freed on each turn.
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(d, frameWindow, &root, &parent, &children, &count))
            return std::nullopt;
        if (children)
            XFree(children);
        if (!parent || parent == root)
            break;
        frameWindow = parent;
    }
    // The title bar: the top of the frame, above the window.
    const QRect drawn = frame(window);
    const QRect titleBar(drawn.left(), drawn.top(), drawn.width(), int(extents[2]));
    // The buttons: small squares the X server shows in the title bar (unshown ones are kept
    // at the frame's corner).
    std::vector<QRect> buttons;
    // Walks the whole tree below the frame, the program's own window included; the title bar test
    // keeps what lies in that window out.
    std::vector<Window> pending{frameWindow};
    while (!pending.empty()) {
        const Window at = pending.back();
        pending.pop_back();
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(d, at, &root, &parent, &children, &count))
            continue;
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes{};
            // A window that is not viewable is skipped with everything inside it, as nothing below
            // it can be on the screen.
            if (!XGetWindowAttributes(d, children[i], &attributes) || attributes.map_state != IsViewable)
                continue;
            pending.push_back(children[i]);
            int x = 0;
            int y = 0;
            Window child = 0;
            XTranslateCoordinates(d, children[i], rootWindow(), 0, 0, &x, &y, &child);
            const QRect place(x, y, attributes.width, attributes.height);
            // The size limit drops tiny squares such as corner handles, and the test against the
            // centre drops a square at the left end, such as a window icon.
            const bool square = attributes.width == attributes.height && attributes.width >= 6;
            if (square && titleBar.contains(place) && place.right() > titleBar.center().x())
                buttons.push_back(place);
        }
        if (children)
            XFree(children);
    }
    // Sorted from the right, so that with three buttons close comes first, maximise second and
    // minimise third.
    std::sort(buttons.begin(), buttons.end(),
              [](const QRect& a, const QRect& b) { return a.left() > b.left(); });
    // openbox draws the maximise button (greyed) also where the window may not be maximised,
    // and leaves out both the minimise and the maximise button of a tool palette.
    const QStringList actions = allowedActions(window);
    if (buttons.size() >= 3)
        return buttons[2].center();
    // With two buttons the second from the right is taken for minimise only if the manager allows
    // minimising but not maximising; otherwise it could as well be maximise.
    if (buttons.size() == 2 && actions.contains(QStringLiteral("MINIMIZE")) &&
        !actions.contains(QStringLiteral("MAXIMIZE_HORZ")))
        return buttons[1].center();
    return std::nullopt;
}

bool active(const QWidget& window)
{
    const std::vector<unsigned long> shown = property(rootWindow(), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    // The manager may store 0 when no window is active, and windowOf() gives 0 for a widget
    // without an X window; the middle test keeps those two from matching.
    return !shown.empty() && windowOf(window) && shown.front() == windowOf(window);
}

bool inFrontOf(const QWidget& window, const QWidget& other)
{
    // From the bottom up.
    const std::vector<unsigned long> stack = property(rootWindow(), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    const auto at = std::find(stack.begin(), stack.end(), windowOf(window));
    const auto below = std::find(stack.begin(), stack.end(), windowOf(other));
    // A later place in the list is higher on the screen, whether or not the two overlap. A window
    // missing from the list gives false for either order.
    return at != stack.end() && below != stack.end() && at > below;
}

bool maximized(const QWidget& window)
{
    // Both directions are needed; a window stretched in just one of them does not count.
    return hasState(window, "_NET_WM_STATE_MAXIMIZED_VERT") &&
           hasState(window, "_NET_WM_STATE_MAXIMIZED_HORZ");
}

void minimize(const QWidget& window)
{
    // As a minimise button or a task bar asks it.
    sendToRoot(windowOf(window), "WM_CHANGE_STATE", IconicState, 0, 0, 0);
}

// Both directions go in one message, so the manager is not asked for a half maximised window in
// between.
void setMaximized(const QWidget& window, bool maximized)
{
    // 1 adds the states, 0 removes them; 2: the user asked (a title bar or a pager).
    sendToRoot(windowOf(window), "_NET_WM_STATE", maximized ? 1 : 0,
               long(atom("_NET_WM_STATE_MAXIMIZED_VERT")), long(atom("_NET_WM_STATE_MAXIMIZED_HORZ")), 2);
}

void setAbove(const QWidget& window, bool above)
{
    // The 0 after the atom says that there is no second state to change.
    sendToRoot(windowOf(window), "_NET_WM_STATE", above ? 1 : 0, long(atom("_NET_WM_STATE_ABOVE")), 0, 2);
}

bool above(const QWidget& window)
{
    return hasState(window, "_NET_WM_STATE_ABOVE");
}

// Returns one line for each thing that is wrong, and an empty string when the windows overlap and
// the main window has kept its least size.
QString besideMainWindow(const QWidget& window, const QWidget& main)
{
    QStringList faults;
    const QRect inside = clientArea(window);
    const QRect mainInside = clientArea(main);
    if (!inside.intersects(mainInside))
        faults << QStringLiteral("the window at %1 lies beside the main window at %2, not over it")
                      .arg(describe(inside), describe(mainInside));
    const qreal ratio = main.devicePixelRatioF();
    // Asking for a size of 0x0 yields the smallest size the window's layout and limits accept. It
    // is in Qt's units, so a least width of 400 at ratio 1.5 is compared as 600 pixels.
    const QSize least = QLayout::closestAcceptableSize(&main, QSize(0, 0));
    const QSize leastPixels(int(std::lround(least.width() * ratio)),
                            int(std::lround(least.height() * ratio)));
    if (mainInside.width() < leastPixels.width() || mainInside.height() < leastPixels.height())
        faults << QStringLiteral(
                      "with the window open the main window is %1x%2, smaller than its least size %3x%4")
                      .arg(mainInside.width())
                      .arg(mainInside.height())
                      .arg(leastPixels.width())
                      .arg(leastPixels.height());
    return faults.join(QLatin1Char('\n'));
}

QString frameOutsideWorkArea(const QString& name, const QWidget& window)
{
    // A window manager that tells no free area (i3) leaves windows the whole screen.
    QRect area = workArea();
    if (area.isEmpty() && display())
        area = QRect(0, 0, DisplayWidth(display(), DefaultScreen(display())),
                     DisplayHeight(display(), DefaultScreen(display())));
    const QRect drawn = frame(window);
    // A frame that just touches the area's edge still lies inside. The empty string means no
    // fault.
    if (area.contains(drawn))
        return QString();
    return QStringLiteral("%1: the frame %2 (inside %3) leaves the screen's free area %4")
        .arg(name, describe(drawn), describe(clientArea(window)), describe(area));
}

// A manager may move or resize a window several times after showing it, so one reading proves
// little. Five polls in a row must each find the frame equal to the one before; a changed frame or
// a false ready() starts the count again.
bool waitForSteadyFrame(const QString& what, const QWidget& window, const std::function<bool()>& ready)
{
    QRect last;
    int still = 0;
    return DesktopProgram::waitFor(what, [&] {
        if (!ready()) {
            still = 0;
            return false;
        }
        const QRect now = frame(window);
        still = now == last ? still + 1 : 0;
        last = now;
        return still >= 5;
    });
}

bool waitForFrame(const QString& name, const QWidget& window, const std::function<bool()>& ready)
{
    // ready is asked only once the window is visible and framed, and an empty function counts as
    // ready.
    return waitForSteadyFrame(QStringLiteral("%1 framed by the window manager").arg(name), window,
                              [&] { return window.isVisible() && framed(window) && (!ready || ready()); });
}

} // namespace WindowManager
