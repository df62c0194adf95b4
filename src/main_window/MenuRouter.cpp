/*
 * Looks handlers up by owner and item name in the order they were added, so the first of a
 * duplicate pair answers. A focus handler that returns false passes the command on.
 */
#include "main_window/MenuRouter.h"

#include <QObject>

void MenuRouter::addHandler(QObject* owner, const QString& itemName, Handler handler)
{
    mEntries.append({owner, itemName, std::move(handler)});
}

const MenuRouter::Entry* MenuRouter::find(const QObject* owner, const QString& itemName) const
{
    // A destroyed owner leaves a null pointer in its entry, which a null argument would match.
    if (!owner)
        return nullptr;
    for (const Entry& entry : mEntries) {
        if (entry.owner == owner && entry.name == itemName)
            return &entry;
    }
    return nullptr;
}

bool MenuRouter::hasHandler(const QObject* owner, const QString& itemName) const
{
    return find(owner, itemName) != nullptr;
}

bool MenuRouter::dispatch(const QString& itemName, const QObject* focus, const QObject* window) const
{
    // With the window itself as focus, its handler is asked only once.
    if (focus != window) {
        if (const Entry* entry = find(focus, itemName); entry && entry->handler && entry->handler())
            return true;
    }
    if (const Entry* entry = find(window, itemName); entry && entry->handler)
        return entry->handler();
    return false;
}
