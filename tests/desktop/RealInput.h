#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

#include <functional>

class QWidget;

// Input as a user's hand gives it: the pointer and the keyboard of the X server the walk runs
// on, moved and pressed through its XTest extension. The window system decides, as for a real
// person, which window and widget each press reaches, and the program sees what it sees then
// (focus changes, grabs, the window activated), which synthetic Qt events never show.
namespace RealInput {

// False when the X server cannot be reached or has no XTest extension.
bool available();

// The pointer moved to a point of the widget (widget coordinates).
void moveTo(QWidget* widget, const QPoint& point);
// A press, a drag in steps and a release of the left button, from one point of the widget to
// another, as a hand draws a rectangle.
void drag(QWidget* widget, const QPoint& from, const QPoint& to, int steps = 10);
// The same gesture over selected text, which the widget then drags with the platform's own
// drag (its own event loop, from the first move past the drag distance to the release): the
// moves and the release reach the server while that loop runs. The modifier keys `held` go down
// once the pointer is on its way and up after the release, as a hand holds Ctrl to copy.
void dragAndDrop(QWidget* widget, const QPoint& from, const QPoint& to, int steps = 10,
                 Qt::KeyboardModifiers held = Qt::NoModifier);
// A click of the left button on a point of the widget.
void click(QWidget* widget, const QPoint& point);
// Clicks of a button in quick succession on a point of the widget, as a hand double- or
// triple-clicks (or pastes with the middle button): the presses reach the server back to back.
void clicks(QWidget* widget, const QPoint& point, int count, Qt::MouseButton which = Qt::LeftButton);
// Steps of the mouse wheel over a point of the widget, as a finger turns it: down (towards the
// user, the text moving up) for a positive count, up for a negative one.
void wheel(QWidget* widget, const QPoint& point, int steps);
// Waits (a minute at most) until a window of the program holds the keyboard: its active window
// has the window system's focus, or a pop-up (a menu, a list) has taken the keyboard. A key
// pressed before would reach no window of the program, or one that is going away. False, with
// the walk failed and the screen described, when none comes.
bool waitForKeyboard();
// A click of the left button at a point of the screen, in the X server's own pixels: on what
// no widget of the program holds (a window manager's title bar and its buttons).
void clickScreenPixel(const QPoint& pixel);
// The left button released where it is still held: a click whose press opened a modal dialog
// gives its release only once the dialog's event loop ends.
void releaseHeldButton();
// A key pressed and released, the modifiers held meanwhile, once the program holds the keyboard
// (waitForKeyboard); the key goes where the X server's focus is. `times` presses it so often in
// a row, as a hand runs a key along the lines.
void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1);
// A key pressed and released this instant, as a quick hand presses it the moment a window
// appears: nothing waits for a window of the program to hold the keyboard, and no event of the
// program's is handled meanwhile (it may be called from an event handler). The key goes where
// the X server's focus is when the server takes it.
void keyAtOnce(Qt::Key key);
// The text typed character by character (the characters of a US keyboard), once the program
// holds the keyboard.
void type(const QString& text);

// Called after each gesture above (except a bare move of the pointer) once it was delivered,
// with a description of it; none when empty. A walk checks the screen after every step with it.
void setAfterGesture(std::function<void(const QString& gesture)> check);
// Runs that check for a gesture given another way (a key sent to the focused widget, a click
// on the ribbon).
void gestureDone(const QString& gesture);

} // namespace RealInput
