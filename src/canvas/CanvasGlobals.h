#pragma once

#include <QCursor>
#include <QString>

#include <functional>
#include <optional>

// Settings and constants shared by every canvas.
namespace CanvasGlobals {

// Which wheel direction zooms in; read and written by the settings file.
extern bool Invert_MouseWheel;
// The pointer shown over the picture when nothing else applies; none until start-up sets it.
extern std::optional<QCursor> StandardCursor;

// The localisable letters of a selection's description, looked up at each call.
QString kWidth();
QString kHeight();

// The modifier keys held at this moment. Tests replace the source; an empty function
// restores the real keyboard.
Qt::KeyboardModifiers KeyboardModifiers();
void setKeyboardModifierSource(std::function<Qt::KeyboardModifiers()> source);

} // namespace CanvasGlobals
