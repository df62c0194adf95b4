// The Edit menu commands of the editor, their enabling, the contextual menu and the primary
// selection.

#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "editor/LineManager.h"
#include "platform/Host.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

namespace {

struct EditItem
{
    const char* name;
    const char* caption;
};

// Captions for an editor whose window has no Edit menu of its own.
constexpr EditItem kEditItems[] = {
    {"EditCut", "Cut"},
    {"EditCopy", "Copy"},
    {"EditPaste", "Paste"},
    {"EditClear", "Clear"},
    {"EditSelectAll", "Select All"},
};

} // namespace

void CodeEditField::Copy()
{
    if (mSelLength != 0)
        Host::instance().setClipboardText(SelText());
}

// X11's selection clipboard (the primary selection): what is selected here can be pasted
// elsewhere with a middle click, and a middle click here pastes what is selected elsewhere.
void CodeEditField::publishSelection()
{
    Host& host = Host::instance();
    // A paste, a found match or any other selection the program makes leaves the primary
    // selection to whoever the user last chose it in.
    if (mSelLength <= 0 || !mUserSelecting || !host.hasSelectionClipboard())
        return;
    // A drag selects anew at every move of the mouse: the text is handed over once, at the
    // release.
    if (mMousePressed) {
        mSelectionUnpublished = true;
        return;
    }
    mSelectionUnpublished = false;
    host.setSelectionClipboardText(SelText());
}

bool CodeEditField::PasteSelectionAt(int x, int y)
{
    Host& host = Host::instance();
    if (!host.hasSelectionClipboard() || x < LineNumOffset())
        return false;
    const QString text = host.selectionClipboardText();
    if (text.isEmpty())
        return false;
    if (mReadOnly) {
        host.beep();
        return true;
    }
    // The text goes where the pointer is, not over the selection, and is one undo step.
    const int pos = CharPosAtXY(x, y);
    changeSelection(pos, 0, false);
    typing = false;
    PasteText(text);
    updateDesiredColumn(-1);
    return true;
}

// Delete, Backspace, Cut and Edit › Delete, by key or menu, all take the selection away here: it
// is the user's own deletion, and Undo gives the text back with the caret after it and nothing
// selected, as Qt's text field does, whichever way the selection was made.
void CodeEditField::removeSelection()
{
    if (mSelLength <= 0)
        return;
    const UndoLeaves before = mUndoLeaves;
    mUndoLeaves = UndoLeaves::CaretAfter;
    Replace_private(mSelStart, mSelLength, QString(), -1, false, false);
    mUndoLeaves = before;
}

void CodeEditField::EditClear()
{
    // A step of its own, never one with the typing before it.
    CurrentEventID = 0;
    removeSelection();
    Redraw();
}

void CodeEditField::EditCopy()
{
    Copy();
}

void CodeEditField::EditCut()
{
    // Nothing selected cuts nothing and leaves the clipboard alone.
    if (mSelLength <= 0)
        return;
    Host::instance().setClipboardText(SelText());
    EditClear();
}

void CodeEditField::EditPaste()
{
    Paste();
}

void CodeEditField::EditSelectAll()
{
    SelectAll();
    Redraw();
}

QAction* CodeEditField::EditMenuItem(const QString& name)
{
    if (QWidget* w = window(); w && w != this)
        if (QAction* a = w->findChild<QAction*>(name))
            return a;
    if (QAction* own = mEditActions.value(name))
        return own;
    for (const EditItem& item : kEditItems)
        if (name == QLatin1String(item.name)) {
            auto* a = new QAction(QString::fromLatin1(item.caption), this);
            a->setObjectName(name);
            mEditActions.insert(name, a);
            return a;
        }
    return nullptr;
}

void CodeEditField::Event_EnableMenuItems()
{
    QAction* copy = EditMenuItem(QStringLiteral("EditCopy"));
    copy->setEnabled(mSelLength > 0);
    EditMenuItem(QStringLiteral("EditClear"))->setEnabled(copy->isEnabled());
    EditMenuItem(QStringLiteral("EditCut"))->setEnabled(copy->isEnabled());
    if (TextLength() > 0)
        EditMenuItem(QStringLiteral("EditSelectAll"))->setEnabled(true);
    EditMenuItem(QStringLiteral("EditPaste"))->setEnabled(!Host::instance().clipboardText().isEmpty());
    if (EnableMenuItems)
        EnableMenuItems();
}

bool CodeEditField::Event_ConstructContextualMenu(QMenu* menu, int x, int y)
{
    if (ConstructContextualMenu && ConstructContextualMenu(menu, x, y))
        return true;
    if (!menu->actions().isEmpty())
        menu->addSeparator();
    const std::pair<const char*, void (CodeEditField::*)()> commands[] = {
        {"EditCut", &CodeEditField::EditCut},
        {"EditCopy", &CodeEditField::EditCopy},
        {"EditPaste", &CodeEditField::EditPaste},
        {"EditClear", &CodeEditField::EditClear},
        {nullptr, nullptr},
        {"EditSelectAll", &CodeEditField::EditSelectAll},
    };
    for (const auto& [name, command] : commands) {
        if (!name) {
            menu->addSeparator();
            continue;
        }
        QAction* item = EditMenuItem(QString::fromLatin1(name));
        // A clone runs this editor's command, whatever the original is connected to.
        QAction* clone = menu->addAction(item->icon(), item->text());
        clone->setObjectName(item->objectName());
        clone->setShortcut(item->shortcut());
        clone->setData(item->data());
        clone->setEnabled(item->isEnabled());
        QObject::connect(clone, &QAction::triggered, this, [this, command = command] { (this->*command)(); });
    }
    return true;
}

void CodeEditField::showContextualMenu(int x, int y)
{
    Event_EnableMenuItems();
    QMenu menu;
    if (!Event_ConstructContextualMenu(&menu, x, y))
        return;
    QAction* chosen = Host::instance().popupActionMenu(menu, mapToGlobal(QPoint(x, y)));
    if (!chosen || !chosen->isEnabled())
        return;
    // The host's handler decides what every entry does, the editor's own ones included, so
    // that a command chosen here runs once.
    if (ContextualMenuAction)
        ContextualMenuAction(chosen);
    else
        chosen->trigger();
}

void CodeEditField::contextMenuEvent(QContextMenuEvent* event)
{
    showContextualMenu(event->pos().x(), event->pos().y());
    event->accept();
}
