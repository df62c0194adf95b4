#include "main_window/MainWindow.h"

#include "app/MenuBar1.h"

#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "editor/SuggestionFollowsText.h"
#include "editor/SuggestionWindow.h"
#include "platform/Host.h"
#include "platform/Keys.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonTab.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace {

// The US key at the position of the pressed key. Under X11 the hardware key code names the
// position whatever the layout; elsewhere the key's own letter stands for it.
QChar keyPosition(const QKeyEvent& event)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb") && event.nativeScanCode() != 0) {
        switch (event.nativeScanCode()) {
        case 38:
            return QLatin1Char('A');
        case 39:
            return QLatin1Char('S');
        case 41:
            return QLatin1Char('F');
        case 52:
            return QLatin1Char('Z');
        case 53:
            return QLatin1Char('X');
        case 54:
            return QLatin1Char('C');
        case 55:
            return QLatin1Char('V');
        case 29:
            return QLatin1Char('Y');
        case 32:
            return QLatin1Char('O');
        case 31:
            return QLatin1Char('I');
        case 48:
            return QLatin1Char('\'');
        case 49:
            return QLatin1Char('`');
        default:
            return QChar();
        }
    }
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QLatin1Char(char('A' + (key - Qt::Key_A)));
    if (key == Qt::Key_QuoteLeft)
        return QLatin1Char('`');
    if (key == Qt::Key_Apostrophe)
        return QLatin1Char('\'');
    return QChar();
}

// Positions of the window's Command-key table.
bool isTableKey(QChar position)
{
    return !position.isNull() && QStringLiteral("OSFZYI`'ACXV").contains(position);
}

// A field of text entry of its own (not the skin editor): it keeps its own copy, cut, paste,
// select-all, undo and redo keys.
bool ownsEditingKeys(const QWidget* focus, const QWidget* editor)
{
    if (!focus || focus == editor)
        return false;
    if (qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QTextEdit*>(focus) ||
        qobject_cast<const QPlainTextEdit*>(focus) || qobject_cast<const QAbstractSpinBox*>(focus))
        return true;
    if (const auto* combo = qobject_cast<const QComboBox*>(focus))
        return combo->isEditable();
    return false;
}

// The clipboard command ('C' copy, 'X' cut, 'V' paste) this platform binds the key to, as Qt's
// own text fields read it: under X11 Ctrl+Insert and F16 copy too, Shift+Delete and F20 cut,
// Shift+Insert and F18 paste. Null for any other key.
QChar clipboardCommand(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Copy))
        return QLatin1Char('C');
    if (event.matches(QKeySequence::Cut))
        return QLatin1Char('X');
    if (event.matches(QKeySequence::Paste))
        return QLatin1Char('V');
    return QChar();
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta;
}

bool commandHeld(const QKeyEvent& event)
{
    return event.modifiers() & Qt::ControlModifier;
}

// Alt (without Ctrl or Meta) with a letter key.
bool altLetter(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers held =
        event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
    return held == Qt::AltModifier && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z;
}

// A key that opens a menu of the bar: F10, or Alt with the letter a menu's caption marks.
bool opensMenu(const QKeyEvent& event, const QMenuBar* bar)
{
    if (!bar || bar->isHidden())
        return false;
    const QKeySequence pressed(event.keyCombination());
    if (pressed == QKeySequence(Qt::Key_F10))
        return true;
    const QList<QAction*> menus = bar->actions();
    return std::any_of(menus.begin(), menus.end(), [&](const QAction* menu) {
        return menu->isVisible() && menu->isEnabled() && QKeySequence::mnemonic(menu->text()) == pressed;
    });
}

// The main window itself or one of its tool windows (the completion list, Find and Replace,
// Clone Elements...), where the program's shortcuts work as in the main window; never while a
// modal dialog waits for its answer, nor in a pop-up (a menu, a drop-down list).
bool isProgramWindow(const QWidget* window, const QWidget* main)
{
    if (!window)
        return false;
    if (window == main)
        return true;
    if (window->isModal() || QApplication::activeModalWidget() || window->windowType() == Qt::Popup)
        return false;
    for (const QWidget* up = window->parentWidget(); up; up = up->parentWidget())
        if (up == main)
            return true;
    return false;
}

} // namespace

bool MainWindow::Event_KeyDown(const QString& key, QChar position, bool command, bool shift)
{
    if (!command)
        return SendAcceleratorKey && SendAcceleratorKey(key);

    const auto action = [this](const QString& section, const QString& button) {
        if (TriggerEvent)
            TriggerEvent(1, {section, button}, nullptr);
        return false;
    };
    const auto menuAction = [this](const QString& section, const QString& button, const QString& tag) {
        MenuEntry item;
        item.tag = tag;
        if (TriggerEvent)
            TriggerEvent(2, {section, button}, &item);
        return true;
    };
    switch (position.unicode()) {
    case 'O':
        return action(QStringLiteral("Open"), QStringLiteral("OpenXML"));
    case 'S':
        // The "Save" button follows the text's changed state a turn of the event loop later,
        // but the key acts on the text as the title shows it now: keys typed ahead reach the
        // window in one go, and Ctrl+S right after an edit saves that edit.
        if (!shift)
            saveButtonFollowsTheText();
        return action(QStringLiteral("Save"), shift ? QStringLiteral("SaveAs") : QStringLiteral("Save"));
    case 'F':
        return action(QString(), QStringLiteral("Find"));
    case 'Z':
        // Ctrl+Shift+Z redoes, as Ctrl+Y does.
        return action(QString(), shift ? QStringLiteral("Redo") : QStringLiteral("Undo"));
    case 'Y':
        return action(QString(), QStringLiteral("Redo"));
    case 'I':
        return action(QStringLiteral("Edit"), QStringLiteral("Indent"));
    case '`':
    case '\'':
        return action(QString(), QString());
    case 'A':
        // Select All is the text's, and it hands the keyboard to the text: from the canvas or the
        // grid the next key typed would replace a whole text the user is not looking at.
        if (mSkinCanvas->hasFocus() || gridHasKeyboard())
            return true;
        return menuAction(QStringLiteral("Modification"), QStringLiteral("Select"),
                          QStringLiteral("SelectAll"));
    case 'C':
    case 'X':
    case 'V':
        if (clipboardBesideTheText(position))
            return true;
        return menuAction(QStringLiteral("Modification"), QStringLiteral("Edit"),
                          position == QLatin1Char('C')   ? QStringLiteral("Copy")
                          : position == QLatin1Char('X') ? QStringLiteral("Cut")
                                                         : QStringLiteral("Paste"));
    default:
        break;
    }
    mSkinCanvas->setFocus(Qt::ShortcutFocusReason);
    return false;
}

void MainWindow::saveButtonFollowsTheText()
{
    const bool changed = TextHasChanged();
    if (const auto button = mRibbon->GetButton(QStringLiteral("Save"));
        button && button->Enabled != changed) {
        button->Enabled = changed;
        mRibbon->Redisplay();
    }
}

bool MainWindow::clipboardBesideTheText(QChar command)
{
    // Copy, cut and paste are the text's: with the canvas holding the keyboard they would act on
    // a selection the user is not looking at (and hand the keys to it, so that the next Delete
    // removes it). The canvas has nothing of its own to copy or paste by them.
    if (mSkinCanvas->hasFocus())
        return true;
    if (gridHasKeyboard()) {
        // From the grid they are the Edit menu's, as for any control without clipboard keys of
        // its own: copy and cut take the text's selection, paste puts nothing into a text the
        // user is not typing in, and the keyboard stays in the grid for its next key.
        HandleMenu(command == QLatin1Char('C')   ? QStringLiteral("EditCopy")
                   : command == QLatin1Char('X') ? QStringLiteral("EditCut")
                                                 : QStringLiteral("EditPaste"));
        return true;
    }
    return false;
}

bool MainWindow::completionListHasKeyboard(const QObject* receiver) const
{
    const QWidget* focus = QApplication::focusWidget();
    const SuggestionWindow* list = mSkinEditField ? mSkinEditField->CurrentSuggestionWindow() : nullptr;
    return list && focus && receiver == focus && focus->window() == list;
}

bool MainWindow::ribbonMarks(QChar letter) const
{
    return std::any_of(mRibbon->Tabs.begin(), mRibbon->Tabs.end(), [&](const auto& tab) {
        return tab->Visible && tab->ShortCut.compare(QString(letter), Qt::CaseInsensitive) == 0;
    });
}

bool MainWindow::gridHasKeyboard() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && mAttrGrid && (focus == mAttrGrid || mAttrGrid->isAncestorOf(focus));
}

bool MainWindow::windowShortcut(QKeyEvent* event)
{
    const QChar position = keyPosition(*event);
    const Keys::KeyPress press = Keys::fromEvent(*event);
    Event_KeyDown(press.key.isNull() ? QString() : QString(press.key), position, true,
                  event->modifiers() & Qt::ShiftModifier);
    // A key of the table ran its command here; the menu bar's equal shortcut must not run it
    // a second time, whatever the table answers.
    return isTableKey(position);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The user's next gesture ends the refusal the status strip shows; one that is refused in
    // its turn shows its own reason while it is handled.
    if (mRefusal.part >= 0 && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                               ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) &&
                                !isModifierKey(static_cast<QKeyEvent*>(event)->key()))))
        endRefusal();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (completionListHasKeyboard(watched)) {
        // A menu key pressed while the editor's completion list holds the keyboard opens its menu
        // over the text, as with no list: the list closes (as on a click elsewhere) and the text
        // takes the keyboard first, so that the menu gives it back to the text when it closes.
        if (type == QEvent::ShortcutOverride && opensMenu(*key, menuBar())) {
            SuggestionFollowsText::takeKeyboardBack(*mSkinEditField);
            return false;
        }
        // Alt with a letter is never text here either: a tab's letter shows its tab, as a click
        // on it does, and any other letter does nothing.
        if (type == QEvent::KeyPress && altLetter(*key)) {
            const QChar letter = QLatin1Char(char('a' + (key->key() - Qt::Key_A)));
            if (ribbonMarks(letter)) {
                SuggestionFollowsText::takeKeyboardBack(*mSkinEditField);
                Event_KeyDown(QString(letter), letter.toUpper(), false, key->modifiers() & Qt::ShiftModifier);
            }
            return true;
        }
    }
    if (type == QEvent::KeyPress && altLetter(*key) && isActiveWindow()) {
        QWidget* focus = QApplication::focusWidget();
        if (watched == (focus ? static_cast<QObject*>(focus) : this) && (!focus || focus->window() == this)) {
            // Alt with a letter is never text: it opens the tab whose caption marks the letter,
            // or does nothing. The menu bar's own Alt keys have been matched before this.
            const QChar letter = QLatin1Char(char('a' + (key->key() - Qt::Key_A)));
            Event_KeyDown(QString(letter), letter.toUpper(), false, key->modifiers() & Qt::ShiftModifier);
            return true;
        }
    }
    if (const QChar command = clipboardCommand(*key);
        !command.isNull() && isProgramWindow(QApplication::activeWindow(), this)) {
        // With the canvas or the grid (no cell open) holding the keyboard, every key this
        // platform binds to copy, cut or paste (Shift+Delete, F16... beside Ctrl+C) does what
        // Ctrl+C, Ctrl+X and Ctrl+V do there; only its first receiver counts.
        QWidget* focus = QApplication::focusWidget();
        if (focus && watched == focus && focus->window() == this && !ownsEditingKeys(focus, mSkinEditField) &&
            (focus == mSkinCanvas || gridHasKeyboard())) {
            key->accept();
            if (type == QEvent::KeyPress)
                clipboardBesideTheText(command);
            return true;
        }
    }
    if (!commandHeld(*key) || !isProgramWindow(QApplication::activeWindow(), this))
        return false;
    if (isModifierKey(key->key()))
        return false;
    // Application filters see a key once for every widget it propagates to: only its first
    // receiver counts.
    QWidget* focus = QApplication::focusWidget();
    if (watched != (focus ? static_cast<QObject*>(focus) : this))
        return false;
    if (focus && !isProgramWindow(focus->window(), this))
        return false;
    const QChar position = keyPosition(*key);
    if (focus && focus->window() != this && !isTableKey(position)) {
        // In a tool window the menu bar's own shortcuts (Quit) are not seen: they are run here.
        QAction* item = nullptr;
        if (auto* bar = dynamic_cast<MenuBar1*>(menuBar())) {
            const QKeySequence pressed(key->keyCombination());
            for (QAction* candidate : bar->findChildren<QAction*>())
                if (!candidate->shortcut().isEmpty() && candidate->shortcut() == pressed &&
                    candidate->isEnabled())
                    item = candidate;
        }
        if (!item)
            return false;
        key->accept();
        if (type == QEvent::KeyPress)
            item->trigger();
        return true;
    }
    // Other Command keys belong to the focused control first (the editor's line-end and word
    // keys); one it leaves reaches the window's keyPressEvent.
    if (!isTableKey(position))
        return false;
    if (ownsEditingKeys(focus, mSkinEditField) && QStringLiteral("ACXVZY").contains(position))
        return false;
    // Selecting, copying, cutting and pasting in a tool window are its own business, never the
    // editor's behind it.
    if (focus && focus->window() != this && QStringLiteral("ACXV").contains(position))
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Claimed, so the key arrives as a key press rather than as the menu's shortcut.
        key->accept();
        return true;
    }
    return windowShortcut(key);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys that no control took. The table's Command keys were handled on their way in.
    if (commandHeld(*event)) {
        if (!isModifierKey(event->key()) && !isTableKey(keyPosition(*event)) &&
            !ownsEditingKeys(QApplication::focusWidget(), mSkinEditField))
            windowShortcut(event);
        event->ignore();
        return;
    }
    const Keys::KeyPress press = Keys::fromEvent(*event);
    const bool consumed = !press.key.isNull() && Event_KeyDown(QString(press.key), keyPosition(*event), false,
                                                               event->modifiers() & Qt::ShiftModifier);
    if (consumed)
        event->accept();
    else
        event->ignore();
}
