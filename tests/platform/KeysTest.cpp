/*
 * Runs tables of Qt key events through Keys::fromEvent and Keys::editingKey and compares the key
 * character, modifier flags and typed text of the resulting press. fromEvent reports the key as it
 * was pressed, while editingKey restates Home, End, the page keys and some Ctrl combinations as
 * the arrow and modifiers of the key model. Events are built in place and handed straight to the
 * functions, so no window, focus or event loop takes part. Each table row stands alone, and a
 * failed check prints the row's name or its modifiers, because all rows of a loop share the same
 * source lines.
 */
#include "platform/Keys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

// The key code has to win over the text for special keys: Enter and Return both arrive with "\r"
// (13), yet Enter must give 3 and Return 13. For printable keys the text wins instead, so Option+e
// gives the euro sign and not the letter of the key.
TEST(KeysTest, TranslatesKeyEventsToKeyCharactersAndModifiers)
{
    struct Case
    {
        const char* name;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        QString text;
        // 0 means that the event yields no key; the loop derives the expected isNull() from it.
        char16_t expected;
        bool command, option, control, shift;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const QString noText;
    // Qt reports Shift+Tab as Key_Backtab, so that row checks that it comes back as 9, the same as
    // Tab, with shift set. In the Ctrl rows the letter must come from the key code: Key_S with the
    // text 0x13 gives 's', and Key_Z with Shift gives 'Z'. One Ctrl sets two flags, command and
    // control, while Meta sets control alone.
    const Case cases[] = {
        // The special keys, whatever text the platform sends along with them.
        {"Home", Qt::Key_Home, none, noText, 1, false, false, false, false},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), 3, false, false, false, false},
        {"End", Qt::Key_End, none, noText, 4, false, false, false, false},
        {"Backspace", Qt::Key_Backspace, none, QStringLiteral("\b"), 8, false, false, false, false},
        {"Tab", Qt::Key_Tab, none, QStringLiteral("\t"), 9, false, false, false, false},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, noText, 9, false, false, false, true},
        {"Page Up", Qt::Key_PageUp, none, noText, 11, false, false, false, false},
        {"Page Down", Qt::Key_PageDown, none, noText, 12, false, false, false, false},
        {"Return", Qt::Key_Return, none, QStringLiteral("\r"), 13, false, false, false, false},
        {"F1", Qt::Key_F1, none, noText, 16, false, false, false, false},
        {"F12", Qt::Key_F12, none, noText, 16, false, false, false, false},
        {"Escape", Qt::Key_Escape, none, QStringLiteral("\x1b"), 27, false, false, false, false},
        {"Left", Qt::Key_Left, none, noText, 28, false, false, false, false},
        {"Right", Qt::Key_Right, none, noText, 29, false, false, false, false},
        {"Up", Qt::Key_Up, none, noText, 30, false, false, false, false},
        {"Down", Qt::Key_Down, none, noText, 31, false, false, false, false},
        {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, noText, 31, false, false, false, true},
        {"Space", Qt::Key_Space, none, QStringLiteral(" "), 32, false, false, false, false},
        {"Delete", Qt::Key_Delete, none, QStringLiteral("\x7f"), 127, false, false, false, false},
        // Printable keys give their text.
        {"a", Qt::Key_A, none, QStringLiteral("a"), u'a', false, false, false, false},
        {"Shift+a", Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), u'A', false, false, false, true},
        {"7", Qt::Key_7, none, QStringLiteral("7"), u'7', false, false, false, false},
        {"<", Qt::Key_Less, none, QStringLiteral("<"), u'<', false, false, false, false},
        {"e acute", Qt::Key_Eacute, none, QStringLiteral("\u00e9"), u'\u00e9', false, false, false, false},
        {"Option+e", Qt::Key_E, Qt::AltModifier, QStringLiteral("\u20ac"), u'\u20ac', false, true, false,
         false},
        // Command (Ctrl) with a letter: the platform sends no text or a control character. Ctrl
        // is the control key too, and so is Meta.
        {"Command+S, no text", Qt::Key_S, Qt::ControlModifier, noText, u's', true, false, true, false},
        {"Command+S, control text", Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"), u's', true, false,
         true, false},
        {"Command+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, noText, u'Z', true, false,
         true, true},
        {"Control+A", Qt::Key_A, Qt::MetaModifier, noText, u'a', false, false, true, false},
        {"Command+Option+Left", Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier, noText, 28, true, true,
         true, false},
        // Keys with no character of their own.
        {"Caps Lock", Qt::Key_CapsLock, none, noText, 0, false, false, false, false},
        {"Insert", Qt::Key_Insert, none, noText, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.qtKey, c.modifiers, c.text);
        // fromEvent only reads the event, so a temporary one on the stack is enough.
        const Keys::KeyPress press = Keys::fromEvent(event);
        EXPECT_EQ(press.key.unicode(), c.expected) << c.name;
        EXPECT_EQ(press.isNull(), c.expected == 0) << c.name;
        EXPECT_EQ(press.command, c.command) << c.name;
        EXPECT_EQ(press.option, c.option) << c.name;
        EXPECT_EQ(press.control, c.control) << c.name;
        EXPECT_EQ(press.shift, c.shift) << c.name;
    }
}

// A character beyond the Basic Multilingual Plane is typed as a surrogate pair: the press
// carries it whole, and its code point decides that it is printable.
TEST(KeysTest, TypedTextIsKeptWholeAndASurrogatePairIsOneCharacter)
{
    struct Case
    {
        const char* name;
        int qtKey;
        QString text;
        // What typed() must return; an empty string marks a row whose press has to be null.
        QString typed;
    };
    // Four UTF-8 bytes for one code point, U+1F600, which QString stores as two units, D83D and
    // DE00. The left(1) below therefore cuts the pair and leaves D83D by itself.
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString headphones = QString::fromUtf8("\xF0\x9F\x8E\xA7");
    // The headphones row passes the code point itself, 0x1F3A7, as the key code, a value far above
    // 16 bits; the text must still come through as both halves. Two letters arriving in one event
    // stay together, and half a pair counts as nothing typed. Backspace shows that a special key
    // has typed text too: its own key character.
    const Case cases[] = {
        {"emoji", Qt::Key_unknown, grin, grin},
        {"emoji with a key code", 0x1F3A7, headphones, headphones},
        {"letter", Qt::Key_A, QStringLiteral("a"), QStringLiteral("a")},
        {"two letters of a composing input", Qt::Key_unknown, QStringLiteral("ab"), QStringLiteral("ab")},
        {"a lone half", Qt::Key_unknown, grin.left(1), QString()},
        {"Backspace", Qt::Key_Backspace, QStringLiteral("\b"), QString(QChar(Keys::Backspace))},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.qtKey, Qt::NoModifier, c.text);
        const Keys::KeyPress press = Keys::fromEvent(event);
        EXPECT_EQ(press.typed(), c.typed) << c.name;
        EXPECT_EQ(press.isNull(), c.typed.isEmpty()) << c.name;
    }
}

// Ctrl already stands for command, so it cannot also tell that control is held beside command;
// only Alt or Meta says that. Hence Ctrl gives true and false, Alt gives false and true, and Meta
// gives true for both. Shift changes neither answer.
TEST(KeysTest, ControlIsCtrlOrMetaAndBesideCommandAltOrMeta)
{
    const struct
    {
        Qt::KeyboardModifiers modifiers;
        bool control, besideCommand;
    } cases[] = {
        {Qt::NoModifier, false, false},     {Qt::ShiftModifier, false, false},
        {Qt::ControlModifier, true, false}, {Qt::MetaModifier, true, true},
        {Qt::AltModifier, false, true},     {Qt::ControlModifier | Qt::ShiftModifier, true, false},
    };
    for (const auto& c : cases) {
        // These rows have no name, so the modifiers identify the one that failed.
        EXPECT_EQ(Keys::controlHeld(c.modifiers), c.control) << c.modifiers;
        EXPECT_EQ(Keys::controlBesideCommand(c.modifiers), c.besideCommand) << c.modifiers;
    }
}

// This platform's editing keys, put in terms of the key model's keys and modifiers.
TEST(KeysTest, EditingKeysFollowThePlatform)
{
    const struct
    {
        const char* name;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        char16_t expected;
        // The modifiers expected to come out, which often differ from those that went in:
        // Ctrl+Left enters with Ctrl and leaves with Alt, and Home enters with none and leaves as
        // Left with Ctrl. Shift is carried over unchanged, as in Ctrl+Shift+End, which becomes
        // Down with Ctrl and Shift.
        Qt::KeyboardModifiers model;
    } cases[] = {
        {"Home", Qt::Key_Home, Qt::NoModifier, Keys::Left, Qt::ControlModifier},
        {"End", Qt::Key_End, Qt::NoModifier, Keys::Right, Qt::ControlModifier},
        {"Shift+End", Qt::Key_End, Qt::ShiftModifier, Keys::Right, Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, Keys::Up, Qt::ControlModifier},
        {"Ctrl+Shift+End", Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, Keys::Down,
         Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier, Keys::Left, Qt::AltModifier},
        {"Ctrl+Shift+Right", Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, Keys::Right,
         Qt::AltModifier | Qt::ShiftModifier},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, Keys::Up, Qt::AltModifier},
        {"Shift+Page Down", Qt::Key_PageDown, Qt::ShiftModifier, Keys::Down,
         Qt::AltModifier | Qt::ShiftModifier},
        // Keys the platform and the model share pass unchanged.
        {"Left", Qt::Key_Left, Qt::NoModifier, Keys::Left, Qt::NoModifier},
        {"Alt+Left", Qt::Key_Left, Qt::AltModifier, Keys::Left, Qt::AltModifier},
        {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, Keys::Up, Qt::ControlModifier},
        {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier, Keys::Backspace, Qt::ControlModifier},
        {"Meta+A", Qt::Key_A, Qt::MetaModifier, u'a', Qt::MetaModifier},
    };
    for (const auto& c : cases) {
        // No text is given, so the 'a' expected for Meta+A can only come from the key code.
        const QKeyEvent event(QEvent::KeyPress, c.qtKey, c.modifiers);
        const Keys::KeyPress press = Keys::editingKey(event);
        EXPECT_EQ(press.key.unicode(), c.expected) << c.name;
        // modifiersOf turns the press's flags back into Qt modifiers. Ctrl has to come back as
        // Ctrl without Meta, and Meta as Meta without Ctrl, although both count as control.
        EXPECT_EQ(Keys::modifiersOf(press), c.model) << c.name;
    }
}
