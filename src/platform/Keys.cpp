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
    press.control = mods.testFlag(Qt::MetaModifier);
    press.shift = mods.testFlag(Qt::ShiftModifier);

    const int key = event.key();
    for (const SpecialKey& special : kSpecialKeys) {
        if (special.qtKey == key) {
            press.key = QChar(special.key);
            return press;
        }
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) {
        press.key = QChar(FunctionKey);
        return press;
    }
    const QString text = event.text();
    if (!text.isEmpty() && text.at(0).isPrint()) {
        press.key = text.at(0);
        return press;
    }
    // With command held the platform often types nothing: fall back to the key itself.
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        QChar c(key);
        press.key = press.shift ? c.toUpper() : c.toLower();
    }
    return press;
}

} // namespace Keys
