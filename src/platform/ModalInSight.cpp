/*
 * Brings back windows minimised while a modal window stands over them. The filter on the
 * application spots the state change and queues restore for later. By then the modal window may
 * have closed, so restore tests the conditions afresh.
 */
#include "platform/ModalInSight.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

void ModalInSight::install()
{
    static QPointer<ModalInSight> installed;
    // The pointer clears itself when the application deletes its filter, so a later application
    // gets a new one.
    if (installed || !qApp)
        return;
    installed = new ModalInSight(qApp);
    qApp->installEventFilter(installed);
}

bool ModalInSight::standsOver(const QWidget& modal, const QWidget& window)
{
    // A dialog whose parent is a button in the main window yields the dialog, then the main
    // window.
    for (const QWidget* at = modal.window(); at;
         at = at->parentWidget() ? at->parentWidget()->window() : nullptr)
        if (at == &window)
            return true;
    return false;
}

bool ModalInSight::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::WindowStateChange || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !window->isMinimized())
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !standsOver(*modal, *window))
        return false;
    // After the change is through: the window's state is not changed from within its change.
    const QPointer<QWidget> minimized(window);
    QMetaObject::invokeMethod(
        window, [minimized] { restore(minimized); }, Qt::QueuedConnection);
    return false;
}

void ModalInSight::restore(QWidget* window)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!window || !modal || !window->isVisible() || !window->isMinimized() || !standsOver(*modal, *window))
        return;
    // Clearing this one flag keeps a maximised window maximised.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    // The modal window in front of the ones it blocks, with the keyboard.
    modal->raise();
    modal->activateWindow();
}
