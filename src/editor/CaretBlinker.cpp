/*
 * Drives the caret's blinking with a repeating timer that runs from construction.
 */
#include "editor/CaretBlinker.h"

#include "editor/CaretOwner.h"

CaretBlinker::CaretBlinker(QObject* owner_) : Reference(owner_)
{
    setInterval(500);
    setSingleShot(false);
    connect(this, &QTimer::timeout, this, &CaretBlinker::Event_Action);
    start();
}

CaretOwner* CaretBlinker::owner() const
{
    return dynamic_cast<CaretOwner*>(Reference.data());
}

void CaretBlinker::Event_Action()
{
    if (CaretOwner* o = owner())
        o->RedrawCaret();
}

void CaretBlinker::setRepeating(bool on)
{
    if (on) {
        // Starting a running timer again would begin its period anew and put off the next tick.
        if (!isActive())
            start();
    } else {
        stop();
    }
}

void CaretBlinker::Reset()
{
    if (isActive())
        start();
}
