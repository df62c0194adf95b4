/*
 * Gives five Edit menu actions their icon and tag from a fixed table keyed by the action's object
 * name.
 */
#include "skin/InitModule.h"

#include "skin/IconsModule.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>

namespace InitModule {

void MenuItems(QObject* menuOwner)
{
    if (!menuOwner)
        return;
    struct Item
    {
        const char* action;
        const char* icon;
        const char* tag;
    };
    const Item items[] = {
        {"EditClear", "Delete-small", "Erase"},
        {"EditCopy", "Copy-small", "Copy"},
        {"EditCut", "Cut-small", "Cut"},
        {"EditPaste", "Paste-small", "Paste"},
        {"EditSelectAll", "SelectAll-small", "SelectAll"},
    };
    for (const Item& item : items) {
        // Searches all levels below the owner; a missing action is skipped and the others still
        // get theirs.
        QAction* action = menuOwner->findChild<QAction*>(QString::fromLatin1(item.action));
        if (!action)
            continue;
        const Picture icon = IconsModule::Ico(QString::fromLatin1(item.icon));
        // A null picture clears the action's icon, yet the tag is still set.
        action->setIcon(icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon.image())));
        action->setData(QString::fromLatin1(item.tag));
    }
}

} // namespace InitModule
