/*
 * Answers which modifier keys are held, from the first of three sources that has an answer: the
 * keys of the event being handled, a replacement function, then the real keyboard. Both overrides
 * are shared by the whole process.
 */
#include "canvas/CanvasGlobals.h"

#include "skin/Module1.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace CanvasGlobals {

bool& Invert_MouseWheel = Module1::Invert_MouseWheel;
std::optional<QCursor> StandardCursor;

namespace {
std::function<Qt::KeyboardModifiers()>& modifierSource()
{
    static std::function<Qt::KeyboardModifiers()> source;
    return source;
}
std::optional<Qt::KeyboardModifiers>& eventModifiers()
{
    static std::optional<Qt::KeyboardModifiers> modifiers;
    return modifiers;
}
} // namespace

Qt::KeyboardModifiers KeyboardModifiers()
{
    if (eventModifiers())
        return *eventModifiers();
    if (modifierSource())
        return modifierSource()();
    return QGuiApplication::queryKeyboardModifiers();
}

void setKeyboardModifierSource(std::function<Qt::KeyboardModifiers()> source)
{
    modifierSource() = std::move(source);
}

std::optional<Qt::KeyboardModifiers> setEventModifiers(std::optional<Qt::KeyboardModifiers> modifiers)
{
    // Handing back the old value lets an event handled inside another restore the outer one's
    // keys.
    const std::optional<Qt::KeyboardModifiers> previous = eventModifiers();
    eventModifiers() = modifiers;
    return previous;
}

} // namespace CanvasGlobals
