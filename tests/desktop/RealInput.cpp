#include "RealInput.h"

#include "support/ModalGuard.h"

#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

// The X headers come last: their macros (None, Bool, KeyPress ...) clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xproto.h>

namespace RealInput {

namespace {

std::function<void(const QString&)>& afterGesture()
{
    static std::function<void(const QString&)> check;
    return check;
}

QString describe(const QWidget* widget, const QPoint& point)
{
    const QString name = widget->objectName().isEmpty()
                             ? QString::fromLatin1(widget->metaObject()->className())
                             : widget->objectName();
    return QStringLiteral("%1 (%2,%3)").arg(name).arg(point.x()).arg(point.y());
}

// A connection of the test's own to the server the program shows on.
Display* display()
{
    static Display* const connection = [] {
        Display* d = XOpenDisplay(nullptr);
        int event = 0;
        int error = 0;
        int major = 0;
        int minor = 0;
        if (d && !XTestQueryExtension(d, &event, &error, &major, &minor)) {
            XCloseDisplay(d);
            d = nullptr;
        }
        return d;
    }();
    return connection;
}

// The notices of a property of the screen's root window that the walk changes after the input
// it gave (the program listens to the root window's properties): the server sends the program
// a notice after every event that the input before it caused, on the same connection, so once
// the program has read the notice it has read those events too. The property's name is the
// process's own: a child walk on the same server changes its own.
class DeliveryMarks : public QAbstractNativeEventFilter
{
public:
    explicit DeliveryMarks(Atom atom) : mAtom(atom) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type == "xcb_generic_event_t") {
            const auto* event = static_cast<const xcb_generic_event_t*>(message);
            if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
                static_cast<const xcb_property_notify_event_t*>(message)->atom == mAtom)
                ++read;
        }
        return false;
    }

    const Atom mAtom;
    long given = 0;
    long read = 0;
};

// Waits until the program has read every event of the input given so far: the program's own
// round trip to the server (QGuiApplication::sync) does not ensure it, for the program reads its
// events on a thread of their own, which a loaded machine may run late, after the round trip's
// answer and whatever the walk does next.
void waitUntilRead(Display* d)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    static DeliveryMarks* const marks = [d] {
        const QByteArray name =
            "_VEXLOR_WALK_INPUT_" + QByteArray::number(QCoreApplication::applicationPid());
        auto* filter = new DeliveryMarks(XInternAtom(d, name.constData(), False));
        QCoreApplication::instance()->installNativeEventFilter(filter);
        return filter;
    }();
    const long mark = ++marks->given;
    XChangeProperty(d, DefaultRootWindow(d), marks->mAtom, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&mark), 1);
    XSync(d, False);
    QTest::qWaitFor([] { return marks->read >= marks->given || ModalGuard::expired(); }, 60000);
}

// Hands the events to the server and lets the program take in what they caused: once XSync
// returns the server has handled them and sent the program its events, once the program read the
// notice that came after them it has them all, and once its own round trip to the server returns
// it has handled them, however loaded the machine. Then the pace of a fast hand: a button stays
// down a moment, a drag moves on a step at a time, the next key comes a moment later (the
// program's short timers, its redraw's and the caret's, run between them). A slower pace only
// lengthens the walks: what the program makes of the events does not wait on it.
void deliver(int milliseconds = 10)
{
    if (Display* d = display()) {
        XSync(d, False);
        waitUntilRead(d);
    }
    QGuiApplication::sync();
    QTest::qWait(milliseconds);
}

// The pointer moved on the server, the program not yet told.
void sendPointerTo(const QPoint& global)
{
    // The X server counts the screen's own pixels: under a device scale (QT_SCALE_FACTOR) a
    // point of the program's is that many of them.
    const QScreen* screen = QGuiApplication::screenAt(global);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1;
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    const QPoint native = origin + QPoint(int(std::lround((global.x() - origin.x() + 0.5) * ratio - 0.5)),
                                          int(std::lround((global.y() - origin.y() + 0.5) * ratio - 0.5)));
    if (Display* d = display()) {
        XTestFakeMotionEvent(d, -1, native.x(), native.y(), CurrentTime);
        XSync(d, False);
    }
}

void pointerTo(const QPoint& global)
{
    sendPointerTo(global);
    deliver();
}

// Where and when a button went down or up: the pointer's pixel on the server, and the widget it
// stood on with the point of it (a widget that counts its own double clicks, the text's and the
// canvas's, compares its own points).
struct ButtonMark
{
    QPoint pixel;
    QPointer<QWidget> widget;
    QPoint point;
    QElapsedTimer when;
};

std::vector<ButtonMark>& buttonMarks()
{
    static std::vector<ButtonMark> marks;
    return marks;
}

int doubleClickTime()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

// Where the pointer stands now, on the server and on the program's widgets.
// The pointer's pixel on the server and the buttons held there; none without a server.
struct ServerPointer
{
    QPoint pixel;
    unsigned int buttons = 0;
};

std::optional<ServerPointer> serverPointer()
{
    Display* d = display();
    if (!d)
        return std::nullopt;
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int state = 0;
    if (!XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rootX, &rootY, &x, &y, &state))
        return std::nullopt;
    return ServerPointer{QPoint(rootX, rootY), state};
}

ButtonMark pointerMark()
{
    ButtonMark mark;
    mark.when.start();
    const std::optional<ServerPointer> pointer = serverPointer();
    if (!pointer)
        return mark;
    mark.pixel = pointer->pixel;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1;
    const QPoint global(int(std::floor(mark.pixel.x() / ratio)), int(std::floor(mark.pixel.y() / ratio)));
    if (QWidget* widget = QApplication::widgetAt(global)) {
        mark.widget = widget;
        mark.point = widget->mapFromGlobal(global);
    }
    return mark;
}

// A press or release noted; those older than the double-click time are forgotten.
void markButton()
{
    std::vector<ButtonMark>& marks = buttonMarks();
    const int limit = doubleClickTime() + 20;
    marks.erase(std::remove_if(marks.begin(), marks.end(),
                               [limit](const ButtonMark& mark) { return mark.when.elapsed() >= limit; }),
                marks.end());
    marks.push_back(pointerMark());
}

// Whether a press where the pointer stands could make a double click with a press or release
// of the double-click time before: one within a few points of it, on the screen or on the same
// widget (Qt allows 5, the text and the canvas 4). The milliseconds to wait until none could.
qint64 doubleClickWaitHere()
{
    const ButtonMark here = pointerMark();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1;
    const int pixels = int(std::ceil(16 * ratio));
    const int points = 16;
    qint64 wait = 0;
    for (const ButtonMark& mark : buttonMarks()) {
        const qint64 left = doubleClickTime() - mark.when.elapsed();
        if (left <= 0)
            continue;
        const QPoint apart = here.pixel - mark.pixel;
        const QPoint onWidget = here.point - mark.point;
        const bool near = (std::abs(apart.x()) <= pixels && std::abs(apart.y()) <= pixels) ||
                          (here.widget && here.widget == mark.widget && std::abs(onWidget.x()) <= points &&
                           std::abs(onWidget.y()) <= points);
        if (near)
            wait = std::max(wait, left);
    }
    // Once one could, every press and release of the time goes by first, as before.
    if (wait > 0)
        for (const ButtonMark& mark : buttonMarks())
            wait = std::max(wait, doubleClickTime() - mark.when.elapsed());
    return wait;
}

// Whether keys were pressed since a button last went down: a hand that types between two clicks
// makes two clicks, never a double click, however fast it is. The next press after keys waits
// out what is left of the double-click time where it could make one: near a press or release
// of that time (a click far from them is a click of its own to Qt and to the program's widgets).
bool keysSincePress = false;

void pressingButton()
{
    if (keysSincePress) {
        const qint64 left = doubleClickWaitHere();
        if (left > 0)
            QTest::qWait(int(left) + 20);
    }
    keysSincePress = false;
}

void button(bool down)
{
    if (down)
        pressingButton();
    if (Display* d = display())
        XTestFakeButtonEvent(d, 1, down ? True : False, CurrentTime);
    markButton();
    deliver();
}

KeySym keySymOf(Qt::Key key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XK_a + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return XK_0 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return XK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Return:
        return XK_Return;
    case Qt::Key_Enter:
        return XK_KP_Enter;
    case Qt::Key_Escape:
        return XK_Escape;
    case Qt::Key_Tab:
        return XK_Tab;
    case Qt::Key_Space:
        return XK_space;
    case Qt::Key_Backspace:
        return XK_BackSpace;
    case Qt::Key_Delete:
        return XK_Delete;
    case Qt::Key_Insert:
        return XK_Insert;
    case Qt::Key_Home:
        return XK_Home;
    case Qt::Key_End:
        return XK_End;
    case Qt::Key_Left:
        return XK_Left;
    case Qt::Key_Right:
        return XK_Right;
    case Qt::Key_Up:
        return XK_Up;
    case Qt::Key_Down:
        return XK_Down;
    default:
        return NoSymbol;
    }
}

void press(KeySym symbol, const std::vector<KeySym>& held, int times = 1)
{
    Display* d = display();
    if (!d)
        return;
    const KeyCode code = XKeysymToKeycode(d, symbol);
    if (code == 0)
        return;
    std::vector<KeyCode> modifiers;
    for (const KeySym modifier : held)
        modifiers.push_back(XKeysymToKeycode(d, modifier));
    // A character on the key's second level needs Shift, as a hand would hold it.
    if (XkbKeycodeToKeysym(d, code, 0, 0) != symbol && XkbKeycodeToKeysym(d, code, 0, 1) == symbol)
        modifiers.push_back(XKeysymToKeycode(d, XK_Shift_L));
    keysSincePress = true;
    for (int i = 0; i < times; ++i) {
        for (const KeyCode modifier : modifiers)
            XTestFakeKeyEvent(d, modifier, True, CurrentTime);
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
        for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
            XTestFakeKeyEvent(d, *it, False, CurrentTime);
    }
    deliver();
}

} // namespace

bool available()
{
    return display() != nullptr;
}

bool waitForKeyboard()
{
    const auto held = [] {
        if (QApplication::activePopupWidget())
            return true;
        // A window just hidden (a list closed) keeps the focus until the window system's answer
        // comes in, though no key reaches it any more.
        const QWidget* active = QApplication::activeWindow();
        return active && active->isVisible() && active->windowHandle() &&
               QGuiApplication::focusWindow() == active->windowHandle();
    };
    // Events are handled until a window holds the keyboard, or the walk's watchdog stops it.
    QTest::qWaitFor([&] { return held() || ModalGuard::expired(); }, 60000);
    if (held())
        return true;
    if (!ModalGuard::expired())
        ADD_FAILURE() << "waited in vain for a window of the program to hold the keyboard; on the screen: "
                      << ModalGuard::describeScreen().toStdString();
    return false;
}

void moveTo(QWidget* widget, const QPoint& point)
{
    // A hand points at what the screen shows: a window the program has only just shown (a list
    // opened by the gesture before) is waited for until the window system has put it on the
    // screen, or the pointer would land on whatever lay there before it.
    const QPointer<QWidget> target(widget);
    if (widget->isVisible()) {
        const QPointer<QWindow> window = widget->window()->windowHandle();
        if (window && !window->isExposed())
            QTest::qWaitFor(
                [&] { return !target || !window || window->isExposed() || ModalGuard::expired(); }, 15000);
    }
    if (target)
        pointerTo(target->mapToGlobal(point));
}

void drag(QWidget* widget, const QPoint& from, const QPoint& to, int steps)
{
    const QString what = QStringLiteral("drag on ") + describe(widget, from) + QStringLiteral(" to ") +
                         QStringLiteral("%1,%2").arg(to.x()).arg(to.y());
    moveTo(widget, from);
    button(true);
    for (int i = 1; i <= steps; ++i)
        moveTo(widget, from + (to - from) * i / steps);
    button(false);
    gestureDone(what);
}

void dragAndDrop(QWidget* widget, const QPoint& from, const QPoint& to, int steps, Qt::KeyboardModifiers held)
{
    QString what = QStringLiteral("drag and drop on ") + describe(widget, from) + QStringLiteral(" to ") +
                   QStringLiteral("%1,%2").arg(to.x()).arg(to.y());
    std::vector<KeyCode> keys;
    if (Display* d = display()) {
        const std::pair<Qt::KeyboardModifier, KeySym> modifiers[] = {{Qt::ControlModifier, XK_Control_L},
                                                                     {Qt::ShiftModifier, XK_Shift_L},
                                                                     {Qt::AltModifier, XK_Alt_L}};
        for (const auto& [modifier, symbol] : modifiers)
            if (held.testFlag(modifier))
                keys.push_back(XKeysymToKeycode(d, symbol));
    }
    if (!keys.empty())
        what += QStringLiteral(", modifiers held");
    moveTo(widget, from);
    button(true);
    const QPoint start = widget->mapToGlobal(from);
    const QPoint end = widget->mapToGlobal(to);
    // A timer runs in whichever loop handles the events, the drag's own as well as the wait's
    // here: each of its ticks gives the next move, then the release.
    int step = 0;
    bool released = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        Display* d = display();
        if (step < steps) {
            ++step;
            sendPointerTo(start + (end - start) * step / steps);
            // The keys go down with the second move, the drag being on its way.
            if (step == 2 && d) {
                for (const KeyCode key : keys)
                    XTestFakeKeyEvent(d, key, True, CurrentTime);
                XSync(d, False);
            }
        } else if (!released) {
            if (d) {
                XTestFakeButtonEvent(d, 1, False, CurrentTime);
                for (auto it = keys.rbegin(); it != keys.rend(); ++it)
                    XTestFakeKeyEvent(d, *it, False, CurrentTime);
                XSync(d, False);
            }
            markButton();
            released = true;
        }
    });
    timer.start(40);
    QTest::qWaitFor([&] { return released || ModalGuard::expired(); }, 60000);
    timer.stop();
    deliver();
    gestureDone(what);
}

void click(QWidget* widget, const QPoint& point)
{
    const QString what = QStringLiteral("click on ") + describe(widget, point);
    moveTo(widget, point);
    button(true);
    button(false);
    gestureDone(what);
}

void clickScreenPixel(const QPoint& pixel)
{
    if (Display* d = display())
        XTestFakeMotionEvent(d, -1, pixel.x(), pixel.y(), CurrentTime);
    deliver();
    button(true);
    button(false);
    gestureDone(QStringLiteral("click on the screen at %1,%2").arg(pixel.x()).arg(pixel.y()));
}

void releaseHeldButton()
{
    if (const std::optional<ServerPointer> pointer = serverPointer();
        pointer && (pointer->buttons & Button1Mask))
        button(false);
}

void clicks(QWidget* widget, const QPoint& point, int count, Qt::MouseButton which)
{
    const QString what = QStringLiteral("%1 clicks on ").arg(count) + describe(widget, point);
    moveTo(widget, point);
    const unsigned int number = which == Qt::MiddleButton ? 2 : which == Qt::RightButton ? 3 : 1;
    pressingButton();
    if (Display* d = display())
        for (int i = 0; i < count; ++i) {
            XTestFakeButtonEvent(d, number, True, CurrentTime);
            XTestFakeButtonEvent(d, number, False, CurrentTime);
        }
    markButton();
    deliver();
    gestureDone(what);
}

void wheel(QWidget* widget, const QPoint& point, int steps)
{
    const QString what = QStringLiteral("%1 wheel steps on ").arg(steps) + describe(widget, point);
    moveTo(widget, point);
    // The X server gives the wheel's steps as presses of buttons 4 (up) and 5 (down).
    const unsigned int number = steps < 0 ? 4 : 5;
    if (Display* d = display())
        for (int i = 0; i < std::abs(steps); ++i) {
            XTestFakeButtonEvent(d, number, True, CurrentTime);
            XTestFakeButtonEvent(d, number, False, CurrentTime);
        }
    deliver();
    gestureDone(what);
}

void keyAtOnce(Qt::Key key)
{
    Display* d = display();
    if (!d)
        return;
    const KeyCode code = XKeysymToKeycode(d, keySymOf(key));
    if (code == 0)
        return;
    keysSincePress = true;
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XSync(d, False);
}

void key(Qt::Key key, Qt::KeyboardModifiers modifiers, int times)
{
    std::vector<KeySym> held;
    if (modifiers & Qt::ControlModifier)
        held.push_back(XK_Control_L);
    if (modifiers & Qt::ShiftModifier)
        held.push_back(XK_Shift_L);
    if (modifiers & Qt::AltModifier)
        held.push_back(XK_Alt_L);
    if (times > 0 && waitForKeyboard())
        press(keySymOf(key), held, times);
    gestureDone(QStringLiteral("key %1 with modifiers %2").arg(int(key), 0, 16).arg(int(modifiers), 0, 16));
}

void type(const QString& text)
{
    // The printable characters of Latin-1 have the keysym of their own code.
    for (const QChar c : waitForKeyboard() ? text : QString()) {
        if (c == QLatin1Char('\n'))
            press(XK_Return, {});
        else if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            press(static_cast<KeySym>(c.unicode()), {});
    }
    gestureDone(QStringLiteral("typed \"%1\"").arg(text));
}

void setAfterGesture(std::function<void(const QString& gesture)> check)
{
    afterGesture() = std::move(check);
}

void gestureDone(const QString& gesture)
{
    // A copy: the check may replace itself.
    if (const std::function<void(const QString&)> check = afterGesture())
        check(gesture);
}

} // namespace RealInput

// Built a few files to a unit, the files after this one must not see the X headers' macros.
#undef None
#undef Bool
#undef Status
#undef True
#undef False
#undef Success
#undef KeyPress
#undef KeyRelease
#undef ButtonPress
#undef ButtonRelease
#undef FocusIn
#undef FocusOut
#undef Expose
#undef FontChange
#undef CursorShape
#undef Unsorted
#undef Above
#undef Below
#undef Always
