#include "platform/ToolWindowInSight.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

void ToolWindowInSight::install()
{
    static QPointer<ToolWindowInSight> installed;
    if (installed || !qApp)
        return;
    installed = new ToolWindowInSight(qApp);
    qApp->installEventFilter(installed);
}

QWidget* ToolWindowInSight::undermost(QWidget& window)
{
    QWidget* at = window.window();
    while (at->parentWidget())
        at = at->parentWidget()->window();
    return at;
}

bool ToolWindowInSight::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::WindowActivate && window->isWindow()) {
        mLastActive = window;
        return false;
    }
    if (event->type() != QEvent::WindowStateChange || !window->isWindow() || !window->isMinimized() ||
        !window->parentWidget() || !window->isVisible())
        return false;
    // A modal window blocking the program is brought back on its own terms.
    if (QApplication::activeModalWidget())
        return false;
    QWidget* under = undermost(*window);
    // The user minimised the main window itself: its tool windows go with it.
    if (mLastActive == under || mRestoring)
        return false;
    mRestoring = true;
    // After the change is through: the window's state is not changed from within its change.
    const QPointer<QWidget> guarded(under);
    QMetaObject::invokeMethod(
        this,
        [this, guarded] {
            mRestoring = false;
            restore(guarded);
        },
        Qt::QueuedConnection);
    return false;
}

void ToolWindowInSight::restore(QWidget* under)
{
    if (!under || QApplication::activeModalWidget())
        return;
    QWidget* front = nullptr;
    const auto bringBack = [](QWidget* window) {
        if (window->isVisible() && window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    };
    bringBack(under);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != under && window->isVisible() && window->parentWidget() && undermost(*window) == under) {
            bringBack(window);
            if (window == mLastActive)
                front = window;
        }
    // The window that had the keyboard in front with it again.
    if (front) {
        front->raise();
        front->activateWindow();
    }
}
