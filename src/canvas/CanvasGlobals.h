#pragma once

#include <QCursor>
#include <QString>

#include <functional>
#include <optional>

// Settings and constants shared by every canvas.
namespace CanvasGlobals {

// Which wheel direction zooms in: the settings' one copy, Module1::Invert_MouseWheel.
extern bool& Invert_MouseWheel;
// The pointer shown over the picture when nothing else applies; none until start-up sets it.
extern std::optional<QCursor> StandardCursor;

// The modifier keys held at this moment. Tests replace the source; an empty function
// restores the real keyboard.
Qt::KeyboardModifiers KeyboardModifiers();
void setKeyboardModifierSource(std::function<Qt::KeyboardModifiers()> source);

// While a canvas handles an input event, the keys held are the ones the event carried: a
// scripted or queued event is judged by its own state, not by the keyboard's later one.
// Returns the value it replaces; an empty value ends the override.
std::optional<Qt::KeyboardModifiers> setEventModifiers(std::optional<Qt::KeyboardModifiers> modifiers);

} // namespace CanvasGlobals
