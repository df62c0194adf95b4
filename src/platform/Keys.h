#pragma once

#include <QChar>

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

// A key press as the handlers see it: one character and the modifier keys
// (command = Ctrl, option = Alt, control = Meta).
struct KeyPress
{
    QChar key;
    bool command = false;
    bool option = false;
    bool control = false;
    bool shift = false;
    bool isNull() const { return key.isNull(); }
};

// The key character of an event: the table's special keys, else the typed text's first
// character, else (for a letter with command held) the letter itself. Null when none.
KeyPress fromEvent(const QKeyEvent& event);

} // namespace Keys
