#pragma once

#include <QPointer>
#include <QTimer>

class CaretOwner;

// Asks its editor to repaint the caret every 500 ms; the editor's caret painting shows and
// hides the caret in turn. The blinker never keeps the editor alive: a tick after the editor
// has gone does nothing.
class CaretBlinker : public QTimer
{
public:
    // The owner must be a QObject that implements CaretOwner.
    explicit CaretBlinker(QObject* owner);

    void Event_Action();
    // Mode repeating (on) or off.
    void setRepeating(bool on);
    bool isRepeating() const { return isActive(); }
    // Restarts the current period, so the next tick comes a full period later.
    void Reset();

private:
    CaretOwner* owner() const;

    QPointer<QObject> Reference;
};
