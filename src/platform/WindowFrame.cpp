#include "platform/WindowFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace WindowFrame {

namespace {

// Room for a usual title bar and border while the frame is not known yet.
constexpr QMargins kUsualFrame(8, 40, 8, 8);

// Watches a window's widget and, from the time the window system made it, the window system's
// window too (its exposures), with a function to call on the window.
class WindowWatch : public QObject
{
protected:
    WindowWatch(QWidget& window, std::function<void()> fit)
        : QObject(&window), mWindow(&window), mFit(std::move(fit))
    {
        window.installEventFilter(this);
        watchHandle();
    }

    // The window system's window watched too, once made (at the latest as the widget is shown).
    void watchHandle()
    {
        if (QWindow* handle = mWindow->windowHandle(); handle && handle != mHandle) {
            mHandle = handle;
            handle->installEventFilter(this);
        }
    }

    QPointer<QWidget> mWindow;
    QPointer<QWindow> mHandle;
    std::function<void()> mFit;
};

// Calls its function at the window's first exposure after each showing, and again whenever the
// window system moves or resizes the window while its frame has other edges than at the last call.
class FrameFollow : public WindowWatch
{
public:
    FrameFollow(QWidget& window, std::function<void()> fit) : WindowWatch(window, std::move(fit)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!mWindow)
            return false;
        if (watched == mWindow && event->type() == QEvent::Show) {
            // Fitted while shown with room for a usual frame: again once framed.
            mFitted = false;
            watchHandle();
        }
        const QWindow* handle = mWindow->windowHandle();
        const bool exposed =
            event->type() == QEvent::Expose && watched == handle && handle && handle->isExposed();
        const bool moved = watched == mWindow && event->spontaneous() &&
                           (event->type() == QEvent::Move || event->type() == QEvent::Resize);
        if ((exposed && !mFitted) || ((exposed || moved) && mFitted && edges(*mWindow) != mEdges)) {
            mFitted = true;
            mEdges = edges(*mWindow);
            // After the event is handled (the window's own painting or layout first).
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!mWindow)
                        return;
                    mEdges = edges(*mWindow);
                    mFit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool mFitted = false;
    QMargins mEdges;
};

// Calls its function at the window's first exposure, then goes. It watches the widget until the
// window system's window is made (at the latest as the widget is shown), then that window.
class FramedWatch : public WindowWatch
{
public:
    FramedWatch(QWidget& window, std::function<void()> fit) : WindowWatch(window, std::move(fit)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!mWindow || !mFit)
            return false;
        if (watched == mWindow && event->type() == QEvent::Show)
            watchHandle();
        QWindow* handle = mWindow->windowHandle();
        if (event->type() == QEvent::Expose && handle && watched == handle && handle->isExposed()) {
            // After the exposure is handled, so that the window's own painting comes first.
            const std::function<void()> fit = std::move(mFit);
            mFit = nullptr;
            QMetaObject::invokeMethod(mWindow, fit, Qt::QueuedConnection);
            handle->removeEventFilter(this);
            mWindow->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

// The screen the window shows on, or will: its parent's before it is shown.
const QScreen* screenOf(const QWidget& window)
{
    if (!window.isVisible())
        if (const QWidget* parent = window.parentWidget())
            return parent->window()->screen();
    return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

// The window no larger than the room its frame leaves on its screen's free area, and, once
// shown, moved so that its frame lies on that area.
void fitOnScreen(QWidget& window)
{
    const QScreen* screen = screenOf(window);
    if (!screen)
        return;
    // Room for at least a usual frame: right after the window is shown the window manager may
    // not have told its frame yet, which would read as none.
    const QRect room = insideEitherWay(screen->availableGeometry(), window);
    if (room.isEmpty())
        return;
    // The content's smallest size (the layout's) gives way to the room, so the window can be
    // made that small; the user may still resize it.
    const QSize smallest = window.minimumSize();
    if (smallest.width() > room.width() || smallest.height() > room.height())
        window.setMinimumSize(smallest.boundedTo(room.size()));
    QRect placed = window.geometry();
    placed.setSize(placed.size().boundedTo(room.size()));
    if (window.isVisible()) {
        placed.moveLeft(std::clamp(placed.left(), room.left(), room.right() + 1 - placed.width()));
        placed.moveTop(std::clamp(placed.top(), room.top(), room.bottom() + 1 - placed.height()));
    }
    if (placed == window.geometry())
        return;
    if (window.isVisible())
        window.setGeometry(placed);
    else
        window.resize(placed.size());
}

} // namespace

QMargins edges(const QWidget& window)
{
    // A window without a frame (the emulator's device) gets none, shown or not.
    if (window.windowFlags() & Qt::FramelessWindowHint)
        return QMargins();
    const QWindow* handle = window.windowHandle();
    if (!window.isVisible() || !handle)
        return kUsualFrame;
    // The window system's own account, not the widget's frame geometry: the widget keeps the
    // edges it had at the window system's last move, which may have come before the window
    // manager told the frame.
    const QMargins own = handle->frameMargins();
    if (!handle->isExposed() && own.isNull())
        return kUsualFrame;
    // At a fractional scale (1.5 at 144 dpi) the window system's pixels of the frame and of the
    // window are each rounded to whole points: a point more on every framed side keeps the frame
    // from ending a pixel past the screen's edge.
    const qreal ratio = handle->devicePixelRatio();
    if (!own.isNull() && ratio != std::floor(ratio))
        return QMargins(own.left() > 0 ? own.left() + 1 : 0, own.top() > 0 ? own.top() + 1 : 0,
                        own.right() > 0 ? own.right() + 1 : 0, own.bottom() > 0 ? own.bottom() + 1 : 0);
    return own;
}

QRect inside(const QRect& area, const QWidget& window)
{
    return area.marginsRemoved(edges(window));
}

QRect insideEitherWay(const QRect& area, const QWidget& window)
{
    const QMargins own = edges(window);
    return area.marginsRemoved(
        QMargins(std::max(own.left(), kUsualFrame.left()), std::max(own.top(), kUsualFrame.top()),
                 std::max(own.right(), kUsualFrame.right()), std::max(own.bottom(), kUsualFrame.bottom())));
}

void keepOnScreen(QWidget& window)
{
    // A window shown without a layout pass yet has no minimum of its own: the layout's first.
    window.ensurePolished();
    if (QLayout* layout = window.layout())
        layout->activate();
    fitOnScreen(window);
    QPointer<QWidget> guarded(&window);
    whenFrameKnown(window, [guarded] {
        if (guarded)
            fitOnScreen(*guarded);
    });
}

void whenFramed(QWidget& window, const std::function<void()>& fit)
{
    new FramedWatch(window, fit);
}

void whenFrameKnown(QWidget& window, const std::function<void()>& fit)
{
    new FrameFollow(window, fit);
}

Qt::WindowFlags dialogFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

void bringBack(QWidget& window)
{
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace WindowFrame
