#pragma once

class QKeyEvent;
class QWidget;

// Ctrl+Y, the program's redo key (README "Keys"), in its single-line and small text fields as
// in the code editor: Qt binds redo to it on Windows and KDE only, elsewhere under X11 to
// Ctrl+Shift+Z alone.
namespace RedoKey {

// Ctrl+Y, with or without the keypad's mark, and no other modifier.
bool isCtrlY(const QKeyEvent& event);

// Makes the field redo on Ctrl+Y as it does on the platform's own redo key: a QLineEdit, a
// QPlainTextEdit, a QTextEdit or an editable QComboBox (whose text field it is). An editable
// field claims the key as it claims its own redo key, so no shortcut of its window (the menu
// bar's Redo of the skin text) takes it instead. The helper belongs to the field.
void install(QWidget& field);

} // namespace RedoKey
