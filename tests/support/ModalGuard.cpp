/*
 * Ends a test that hangs in a modal dialog or menu by closing its windows from timers. A guard
 * arms a single-shot limit; when it fires, the screen is described, the optional report adds its
 * text, the windows are closed and a test failure is raised. A repeating timer then goes on
 * closing what opens next. Guards share one count of those that have expired, so a test can ask
 * whether any has run out.
 */
#include "ModalGuard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>

namespace {

// A guard adds at most one here, and takes it back when it is restarted or destroyed.
int sExpiredGuards = 0;

// Closes the window the way its own Cancel would; one that refuses is hidden, which ends its
// event loop all the same.
void closeWindow(QWidget* window)
{
    // Closing can delete the window; the QPointer turns null then, and the check below skips it.
    const QPointer<QWidget> guarded(window);
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
    if (guarded && guarded->isVisible())
        guarded->hide();
}

} // namespace

ModalGuard::ModalGuard(int milliseconds, std::function<QString()> report) : mExtra(std::move(report))
{
    mLimit.setSingleShot(true);
    connect(&mLimit, &QTimer::timeout, this, [this] { expire(); });
    // While the test unwinds after the limit, whatever it opens next is closed too.
    mCloser.setInterval(100);
    connect(&mCloser, &QTimer::timeout, this, [] { closeAll(); });
    restart(milliseconds);
}

ModalGuard::~ModalGuard()
{
    if (mExpired)
        --sExpiredGuards;
}

void ModalGuard::restart(int milliseconds)
{
    // This guard's share of the count goes before its flag is cleared; otherwise expired() would
    // stay true after the restart.
    if (mExpired)
        --sExpiredGuards;
    mExpired = false;
    mReport.clear();
    mCloser.stop();
    mLimit.start(milliseconds);
}

bool ModalGuard::expired()
{
    return sExpiredGuards > 0;
}

void ModalGuard::expire()
{
    // Set before any window is closed, so code that asks expired() once its event loop ends
    // already gets true.
    mExpired = true;
    ++sExpiredGuards;
    // Whole seconds, rounded down: 120000 gives 120, 1500 gives 1. The screen is described here,
    // before closeAll() changes it.
    QString text = QStringLiteral("the test did not end within %1 s.\n  on the screen: %2")
                       .arg(mLimit.interval() / 1000)
                       .arg(describeScreen());
    if (mExtra)
        text += QLatin1Char('\n') + mExtra();
    const QStringList closed = closeAll();
    text += QStringLiteral("\n  closed: ") +
            (closed.isEmpty() ? QStringLiteral("nothing") : closed.join(QStringLiteral("; ")));
    mReport = text;
    ADD_FAILURE() << text.toStdString();
    mCloser.start();
}

QString ModalGuard::describe(QWidget* window)
{
    if (!window)
        return QString();
    QString text = QString::fromLatin1(window->metaObject()->className()) + QStringLiteral(" \"") +
                   window->windowTitle() + QLatin1Char('"');
    if (const auto* box = qobject_cast<QMessageBox*>(window)) {
        text += QStringLiteral(": ") + box->text();
        if (!box->informativeText().isEmpty())
            text += QLatin1Char(' ') + box->informativeText();
    }
    if (const auto* menu = qobject_cast<QMenu*>(window)) {
        for (const QAction* action : menu->actions())
            text += QStringLiteral(" [") + action->text() + QLatin1Char(']');
    }
    if (const auto* files = qobject_cast<QFileDialog*>(window)) {
        text += QStringLiteral(" in ") + files->directory().absolutePath();
        if (const auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            text += QStringLiteral(", name \"") + name->text() + QLatin1Char('"');
    }
    return text;
}

QString ModalGuard::describeScreen()
{
    QStringList parts;
    QList<QWidget*> named;
    // A window with two roles, such as a modal dialog that is also active, is listed under both;
    // the named list only keeps it out of the "also shown" ones.
    const auto add = [&](const char* role, QWidget* window) {
        if (!window)
            return;
        parts << QString::fromLatin1(role) + QStringLiteral(": ") + describe(window);
        named << window;
    };
    add("modal", QApplication::activeModalWidget());
    add("pop-up", QApplication::activePopupWidget());
    add("active", QApplication::activeWindow());
    QStringList others;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !named.contains(window))
            others << describe(window);
    }
    if (!others.isEmpty())
        parts << QStringLiteral("also shown: ") + others.join(QStringLiteral(", "));
    return parts.isEmpty() ? QStringLiteral("no window") : parts.join(QStringLiteral("; "));
}

QStringList ModalGuard::closeAll()
{
    QStringList closed;
    // Each close ends one event loop; the next window down is then the active one. A window
    // that stays after its close is not tried again.
    QList<QPointer<QWidget>> tried;
    for (;;) {
        QWidget* window = QApplication::activePopupWidget();
        if (!window)
            window = QApplication::activeModalWidget();
        // The list lasts for one call: a window that would not go ends this pass, and the closer's
        // next tick tries it anew.
        if (!window || tried.contains(window))
            break;
        tried << window;
        closed << describe(window);
        closeWindow(window);
    }
    return closed;
}
