#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// A tool window is never left minimised. A tool window stands above the window that opened it
// (the main window), so that a click into the main window leaves it in front; a window manager
// (openbox) minimises the window a tool window stands above with it, and puts a minimise button
// on every dialog whatever it asks for. With no task bar nothing would bring the program back.
// So when the user minimises a tool window, it comes back at once with the windows it stands
// above, in front and with the keyboard, as a dialog with a close box only would have stayed.
// The main window minimised by the user (the active window as it was minimised) stays
// minimised with its tool windows.
class ToolWindowInSight : public QObject
{
public:
    // Watches the application's windows from now on; a second call changes nothing.
    static void install();

    // The window a tool window stands above, through its opener's windows: the window itself
    // where it stands above none.
    static QWidget* undermost(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    // Brings back from minimised every shown window that stands above the same undermost one, and
    // that one; the window that had the keyboard gets it back.
    void restore(QWidget* undermost);

    // The window that was active last, while the program had the keyboard.
    QPointer<QWidget> mLastActive;
    bool mRestoring = false;
};
