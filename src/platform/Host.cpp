/*
 * Turns a QMenu into plain menu entries and back, and decides which host the program talks to.
 * popupActionMenu flattens the actions into tagged entries, lets the virtual popupMenu show them,
 * and looks the returned tag up in a hash filled during the same walk. The installed pointer is
 * shared state that instance() reads afresh on each call, so a later install takes effect at once.
 */
#include "platform/Host.h"

#include "platform/QtHost.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QUrl>

namespace {

// Each action becomes an entry tagged with its index path ("3", "3/0"), so the choice
// leads back to the action whatever its caption.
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
        // The index counts separators too: in Open, separator, Save the tags are "0" and "2".
        e.tag = prefix + QString::number(i);
        e.enabled = a->isEnabled();
        e.checked = a->isChecked();
        e.icon = a->icon();
        e.shortcut = a->property("shortcutText").toString();
        if (QMenu* sub = a->menu())
            addEntries(sub, e.tag + QLatin1Char('/'), e.children, byTag);
        byTag.insert(e.tag, a);
        entries.append(e);
    }
}

Host*& installed()
{
    static Host* host = nullptr;
    return host;
}

} // namespace

void Host::alert(const QString& text, const QString& explanation)
{
    MessageRequest request;
    request.message = text;
    request.explanation = explanation;
    message(request);
}

QAction* Host::popupActionMenu(QMenu& menu, const QPoint& globalPos)
{
    QList<MenuEntry> entries;
    QHash<QString, QAction*> byTag;
    addEntries(&menu, QString(), entries, byTag);
    if (entries.isEmpty())
        return nullptr;
    // A cancelled menu returns an empty key, which no tag equals, so the lookup yields nullptr.
    return byTag.value(popupMenu(entries, globalPos));
}

bool Host::isSafeUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                             scheme == QLatin1String("mailto"));
}

Host& Host::instance()
{
    if (installed())
        return *installed();
    // Built on the first call that finds no installed host, then kept.
    static QtHost qtHost;
    return qtHost;
}

void Host::install(Host* host)
{
    installed() = host;
}
