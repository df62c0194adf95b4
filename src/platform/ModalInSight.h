#pragma once

#include <QObject>

class QWidget;

// A modal window is never left minimised. Some window managers (openbox) put a minimise button
// on every dialog whatever it asks for, and minimise the windows it stands over with it; while
// the dialog blocks the program nothing would bring it back, and with no task bar the program
// would be gone from the screen. So a modal window the window system minimises comes back at
// once, in front and with the keyboard, and so do the program's windows it stands over: the
// user answers it and goes on in the main window.
class ModalInSight : public QObject
{
public:
    // Watches the application's windows from now on; a second call changes nothing.
    static void install();

    // The windows the modal window stands over, itself first: its own and each parent's window.
    static bool standsOver(const QWidget& modal, const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    // Brings the window back from minimised while a modal window still blocks the program.
    static void restore(QWidget* window);
};
