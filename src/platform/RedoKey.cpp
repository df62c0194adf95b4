/*
 * A text field gets redo on Ctrl+Y through an event filter that claims the key when Qt offers it
 * as a ShortcutOverride and redoes when it then arrives as a KeyPress.
 */
#include "platform/RedoKey.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Watches one field's keys: claims Ctrl+Y while the field is editable and redoes on it.
class CtrlYRedoes : public QObject
{
public:
    explicit CtrlYRedoes(QWidget& field) : QObject(&field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) ||
            !RedoKey::isCtrlY(*static_cast<QKeyEvent*>(event)))
            return QObject::eventFilter(watched, event);
        // The text field that edits: an editable combo box's own line.
        QObject* text = watched;
        // A combo box that is not editable gives null; every cast below then fails and the event
        // passes on untouched.
        if (auto* combo = qobject_cast<QComboBox*>(watched))
            text = combo->isEditable() ? combo->lineEdit() : nullptr;
        const auto redo = [event](auto* field) {
            if (field->isReadOnly())
                return false;
            // One press can arrive as both event types, so redoing on the override too would go
            // two steps.
            if (event->type() == QEvent::KeyPress)
                field->redo();
            // Accepting the override keeps window shortcuts off the key; returning true keeps the
            // field from handling the press a second time.
            event->accept();
            return true;
        };
        if (auto* line = qobject_cast<QLineEdit*>(text))
            return redo(line);
        if (auto* plain = qobject_cast<QPlainTextEdit*>(text))
            return redo(plain);
        if (auto* rich = qobject_cast<QTextEdit*>(text))
            return redo(rich);
        return false;
    }
};

} // namespace

bool RedoKey::isCtrlY(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Y && (event.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

void RedoKey::install(QWidget& field)
{
    field.installEventFilter(new CtrlYRedoes(field));
}
