/*
 * Translates Qt key events into the one-character key presses the handlers compare, and back into
 * Qt modifiers. fromEvent tries the special keys, the function keys, the typed text and finally
 * the bare key code, in that order. editingKey starts from its result and rewrites only navigation
 * keys, while modifiersOf goes the other way for code that reads Qt's flags.
 */
#include "platform/Keys.h"

#include <QKeyEvent>

namespace {

struct SpecialKey
{
    int qtKey;
    char16_t key;
};

// Keys that type no text of their own and reach the handlers as control characters.
constexpr SpecialKey kSpecialKeys[] = {
    {Qt::Key_Home, Keys::Home},     {Qt::Key_Enter, Keys::Enter},
    {Qt::Key_End, Keys::End},       {Qt::Key_Backspace, Keys::Backspace},
    {Qt::Key_Tab, Keys::Tab},       {Qt::Key_Backtab, Keys::Tab},
    {Qt::Key_PageUp, Keys::PageUp}, {Qt::Key_PageDown, Keys::PageDown},
    {Qt::Key_Return, Keys::Return}, {Qt::Key_Escape, Keys::Escape},
    {Qt::Key_Left, Keys::Left},     {Qt::Key_Right, Keys::Right},
    {Qt::Key_Up, Keys::Up},         {Qt::Key_Down, Keys::Down},
    {Qt::Key_Space, Keys::Space},   {Qt::Key_Delete, Keys::Delete},
};

} // namespace

namespace Keys {

KeyPress fromEvent(const QKeyEvent& event)
{
    KeyPress press;
    const Qt::KeyboardModifiers mods = event.modifiers();
    press.command = mods.testFlag(Qt::ControlModifier);
    press.option = mods.testFlag(Qt::AltModifier);
    // Ctrl sets both command and control, so a handler testing either one sees it.
    press.control = controlHeld(mods);
    press.shift = mods.testFlag(Qt::ShiftModifier);

    const int key = event.key();
    // The table comes before the typed text because Space also types a printable character; found
    // here, it leaves press.text empty.
    for (const SpecialKey& special : kSpecialKeys) {
        if (special.qtKey == key) {
            press.key = QChar(special.key);
            return press;
        }
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) {
        // F1 to F35 share this one character, so a press does not tell which of them was struck.
        press.key = QChar(FunctionKey);
        return press;
    }
    const QString text = event.text();
    if (!text.isEmpty()) {
        // A character beyond the Basic Multilingual Plane arrives as a surrogate pair: its
        // code point, not its first half, decides whether it is printable.
        char32_t first = text.at(0).unicode();
        if (text.at(0).isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate())
            first = QChar::surrogateToUcs4(text.at(0), text.at(1));
        if (QChar::isPrint(first)) {
            press.key = text.at(0);
            press.text = text;
            return press;
        }
    }
    // With command held the platform often types nothing: fall back to the key itself.
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        // Ctrl+A, when it types only a control character, ends here: key code 65 gives "a", or "A"
        // with Shift. The text stays empty, so typed() falls back to the key.
        QChar c(key);
        press.key = press.shift ? c.toUpper() : c.toLower();
    }
    return press;
}

bool controlHeld(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ControlModifier | Qt::MetaModifier);
}

bool controlBesideCommand(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::AltModifier | Qt::MetaModifier);
}

KeyPress editingKey(const QKeyEvent& event)
{
    KeyPress press = fromEvent(event);
    // Taken from the event, as become() overwrites the press's own command flag.
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    const auto become = [&press](char16_t key, bool command, bool option) {
        press.key = QChar(key);
        press.command = command;
        press.option = option;
        // Cleared because the Ctrl that set it is now expressed by the new key, command and
        // option; left set, the press would also look like a control gesture.
        press.control = false;
    };
    switch (press.key.unicode()) {
    case Home:
        // Plain Home becomes command+Left, Ctrl+Home command+Up.
        become(ctrl ? Up : Left, true, false);
        break;
    case End:
        become(ctrl ? Down : Right, true, false);
        break;
    case PageUp:
        become(Up, false, true);
        break;
    case PageDown:
        become(Down, false, true);
        break;
    case Left:
    case Right:
        if (ctrl)
            become(press.key.unicode(), false, true);
        break;
    default:
        break;
    }
    return press;
}

Qt::KeyboardModifiers modifiersOf(const KeyPress& press)
{
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ControlModifier, press.command);
    modifiers.setFlag(Qt::AltModifier, press.option);
    // Since Ctrl alone already sets control, Meta is added only without command; otherwise a plain
    // Ctrl press would come back as Ctrl+Meta.
    modifiers.setFlag(Qt::MetaModifier, press.control && !press.command);
    modifiers.setFlag(Qt::ShiftModifier, press.shift);
    return modifiers;
}

} // namespace Keys
