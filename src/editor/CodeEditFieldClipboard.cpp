// The Edit menu commands of the editor, their enabling, and the contextual menu.

#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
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

void addEntries(QMenu* menu, const QString& prefix, QList<MenuEntry>& entries,
                QHash<QString, QAction*>& byTag)
{
    const QList<QAction*> actions = menu->actions();
    for (int i = 0; i < actions.size(); ++i) {
        QAction* a = actions.at(i);
        if (a->isSeparator()) {
            entries.append(MenuEntry::Separator());
            continue;
        }
        MenuEntry e;
        e.text = a->text();
        e.tag = prefix + QString::number(i);
        e.enabled = a->isEnabled();
        e.checked = a->isChecked();
        e.icon = a->icon();
        if (QMenu* sub = a->menu())
            addEntries(sub, e.tag + QLatin1Char('/'), e.children, byTag);
        byTag.insert(e.tag, a);
        entries.append(e);
    }
}

} // namespace

void CodeEditField::Copy()
{
    if (mSelLength != 0)
        Host::instance().setClipboardText(SelText());
}

void CodeEditField::EditClear()
{
    setSelText(QString());
    Redraw();
}

void CodeEditField::EditCopy()
{
    Copy();
}

void CodeEditField::EditCut()
{
    Host::instance().setClipboardText(SelText());
    setSelText(QString());
    Redraw();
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
    QList<MenuEntry> entries;
    QHash<QString, QAction*> byTag;
    addEntries(&menu, QString(), entries, byTag);
    const QString chosen = Host::instance().popupMenu(entries, mapToGlobal(QPoint(x, y)));
    if (QAction* a = byTag.value(chosen); a && a->isEnabled())
        a->trigger();
}

void CodeEditField::contextMenuEvent(QContextMenuEvent* event)
{
    showContextualMenu(event->pos().x(), event->pos().y());
    event->accept();
}
