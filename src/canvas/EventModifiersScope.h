#pragma once

#include "canvas/CanvasGlobals.h"

// Makes the modifier keys of the input event being handled the ones "held at this moment"
// for as long as the scope lives, and restores the previous state afterwards.
class EventModifiersScope
{
public:
    explicit EventModifiersScope(Qt::KeyboardModifiers modifiers)
        : mPrevious(CanvasGlobals::setEventModifiers(modifiers))
    {
    }
    ~EventModifiersScope() { CanvasGlobals::setEventModifiers(mPrevious); }
    EventModifiersScope(const EventModifiersScope&) = delete;
    EventModifiersScope& operator=(const EventModifiersScope&) = delete;

private:
    std::optional<Qt::KeyboardModifiers> mPrevious;
};
