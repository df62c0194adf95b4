#pragma once

#include <QChar>
#include <QString>
#include <Qt>

class QKeyEvent;

// Key characters the program's keyboard handlers compare against.
namespace Keys {

constexpr char16_t Home = 1;
constexpr char16_t Enter = 3;
constexpr char16_t End = 4;
constexpr char16_t Backspace = 8;
constexpr char16_t Tab = 9;
constexpr char16_t PageUp = 11;
constexpr char16_t PageDown = 12;
constexpr char16_t Return = 13;
constexpr char16_t FunctionKey = 16;
constexpr char16_t Escape = 27;
constexpr char16_t Left = 28;
constexpr char16_t Right = 29;
constexpr char16_t Up = 30;
constexpr char16_t Down = 31;
constexpr char16_t Space = 32;
constexpr char16_t Delete = 127;

// A key press as the handlers see it: one character and the modifier keys (command = Ctrl,
// option = Alt, control = Ctrl or Meta: a person here has one Ctrl key, and a Meta key only
// on some keyboards).
struct KeyPress
{
    QChar key;
    // Everything the key typed, whole: a character outside the Basic Multilingual Plane is two
    // QChars here (and `key` is the first of them). Empty for the special keys.
    QString text;
    bool command = false;
    bool option = false;
    bool control = false;
    bool shift = false;
    bool isNull() const { return key.isNull(); }
    // What the key stands for as text: the typed text, else the key character alone.
    QString typed() const { return !text.isEmpty() ? text : key.isNull() ? QString() : QString(key); }
};

// The key character of an event: the table's special keys, else the typed text (printable
// from its first code point on; `key` is its first QChar), else (for a letter with command
// held) the letter itself. Null when none.
KeyPress fromEvent(const QKeyEvent& event);

// The control key of the handlers: Ctrl, or Meta.
bool controlHeld(Qt::KeyboardModifiers modifiers);

// The control key where Ctrl already means something else in the same gesture (a test for
// control while Ctrl+Shift+arrows select words): Alt, or Meta.
bool controlBesideCommand(Qt::KeyboardModifiers modifiers);

// A key press of a text editor, with this platform's editing keys put in terms of the
// handlers' key model: Home and End go to the line's ends (command with left and right),
// Ctrl+Home and Ctrl+End to the text's ends (command with up and down), Ctrl+Left and
// Ctrl+Right by words (option with left and right), Page Up and Page Down by a page (option
// with up and down). Shift stays, so each of them extends the selection with Shift.
KeyPress editingKey(const QKeyEvent& event);

// The modifiers a handler that reads Qt's modifiers should see for a press: command is Ctrl,
// option Alt, control Meta.
Qt::KeyboardModifiers modifiersOf(const KeyPress& press);

} // namespace Keys
