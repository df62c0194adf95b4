/*
 * Builds a menu bar with a file and an edit menu and finds its entries by object name, which does
 * not depend on the caption. One bar can be registered as the application's; TakeForWindow() hands
 * it out while it has no parent and otherwise creates another. The items get no handlers here, so
 * whoever takes the bar has to connect them.
 */
#include "app/MenuBar1.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {

QPointer<MenuBar1>& applicationBar()
{
    // The guarded pointer becomes null when the bar is destroyed, so later calls find no bar
    // instead of a dangling one. It does not own the bar.
    static QPointer<MenuBar1> bar;
    return bar;
}

QAction* addItem(QMenu* menu, const QString& name, const QString& caption, const QString& shortcut)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    return action;
}

QAction* addNamedSeparator(QMenu* menu, const QString& name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    return separator;
}

} // namespace

MenuBar1::MenuBar1(QWidget* parent) : QMenuBar(parent)
{
    Constructor();
}

void MenuBar1::Constructor()
{
    QMenu* file = addMenu(QStringLiteral("&Fichier"));
    file->setObjectName(QStringLiteral("FileMenu"));
    // Item() compares the names of actions, so the menu's own action needs the name as well as the
    // menu.
    file->menuAction()->setObjectName(QStringLiteral("FileMenu"));
    QAction* quit =
        addItem(file, QStringLiteral("FileQuit"), QStringLiteral("Quit"), QStringLiteral("Ctrl+Q"));
    quit->setMenuRole(QAction::QuitRole);

    QMenu* edit = addMenu(QStringLiteral("Edition"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    edit->menuAction()->setObjectName(QStringLiteral("EditMenu"));
    addItem(edit, QStringLiteral("EditUndo"), QStringLiteral("Annuler"), QStringLiteral("Ctrl+Z"));
    addItem(edit, QStringLiteral("EditRedo"), QStringLiteral("Refaire"), QStringLiteral("Ctrl+Y"));
    addNamedSeparator(edit, QStringLiteral("UntitledMenu1"));
    addItem(edit, QStringLiteral("EditCut"), QStringLiteral("Couper"), QStringLiteral("Ctrl+X"));
    addItem(edit, QStringLiteral("EditCopy"), QStringLiteral("&Copier"), QStringLiteral("Ctrl+C"));
    addItem(edit, QStringLiteral("EditPaste"), QStringLiteral("Coller"), QStringLiteral("Ctrl+V"));
    addItem(edit, QStringLiteral("EditClear"), QStringLiteral("Erase"), QString());
    addNamedSeparator(edit, QStringLiteral("UntitledMenu0"));
    addItem(edit, QStringLiteral("EditSelectAll"), QStringLiteral("Tout Sélectionner"),
            QStringLiteral("Ctrl+A"));
}

QAction* MenuBar1::Item(const QString& name) const
{
    // A menu's own name is tested before its items, and the search goes one level deep: items of a
    // nested submenu are not found.
    for (QAction* menuAction : actions()) {
        if (menuAction->objectName() == name)
            return menuAction;
        if (QMenu* menu = menuAction->menu()) {
            for (QAction* item : menu->actions()) {
                if (item->objectName() == name)
                    return item;
            }
        }
    }
    return nullptr;
}

void MenuBar1::SetApplicationMenuBar(MenuBar1* bar)
{
    applicationBar() = bar;
}

MenuBar1* MenuBar1::ApplicationMenuBar()
{
    return applicationBar().data();
}

MenuBar1* MenuBar1::TakeForWindow()
{
    MenuBar1* bar = applicationBar().data();
    // The bar is returned still without a parent, so a second call gets the same one until the
    // caller has adopted it.
    if (bar && !bar->parentWidget())
        return bar;
    return new MenuBar1;
}
