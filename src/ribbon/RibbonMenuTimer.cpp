/*
 * Starts its own one-shot countdown on construction. The window is also the timer's parent, so
 * destroying it ends the wait, and the index is stored before the redraw.
 */
#include "ribbon/RibbonMenuTimer.h"

#include "ribbon/RibbonHelpWindow.h"
#include "ribbon/RibbonMenu.h"

RibbonMenuTimer::RibbonMenuTimer(RibbonHelpWindow* window, int optionId)
    : QTimer(window), mReference(window), mOptionId(optionId)
{
    setInterval(500);
    setSingleShot(true);
    connect(this, &QTimer::timeout, this, &RibbonMenuTimer::Event_Action);
    start();
}

void RibbonMenuTimer::Event_Action()
{
    RibbonHelpWindow* window = owner();
    if (!window || !window->MenuView || !window->Menu)
        return;
    window->Menu->ShowSubOptions = mOptionId;
    window->Redraw(0);
}
