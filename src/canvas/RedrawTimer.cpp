/*
 * Gathers a canvas's repaint requests into single updates: construction starts the first wait
 * itself, and after a timeout arm starts the next one.
 */
#include "canvas/RedrawTimer.h"

#include "canvas/PanView.h"

RedrawTimer::RedrawTimer(PanView* owner) : Reference(owner)
{
    setInterval(3);
    setSingleShot(true);
    connect(this, &QTimer::timeout, this, &RedrawTimer::action);
    start();
}

PanView* RedrawTimer::owner() const
{
    return static_cast<PanView*>(Reference.data());
}

void RedrawTimer::arm()
{
    if (!isActive())
        start();
}

void RedrawTimer::action()
{
    if (PanView* canvas = owner())
        canvas->update();
}
