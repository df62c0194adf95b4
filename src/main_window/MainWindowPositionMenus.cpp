/*
 * Builds the menus that offer an element's positions and the list of actions. The positions are
 * first gathered from the element's text as MenuEntry items, which the QMenu overload then turns
 * into actions. The action menu is filled straight from Module1::Action_list and nests its further
 * pages.
 */
#include "main_window/MainWindow.h"

#include "element/SkinElementText.h"
#include "language/Language.h"
#include "platform/Host.h"
#include "skin/Module1.h"

#include <QAction>
#include <QMenu>

namespace {

// The tag keeps the bare name, apart from the translated text shown to the user.
MenuEntry positionItem(const QString& name)
{
    MenuEntry item;
    item.text = SkinElementText::ReplaceFirst(Language::Lng(QStringLiteral("SelectPosition")),
                                              QStringLiteral("%item"), name);
    item.tag = name;
    return item;
}

} // namespace

void MainWindow::SelectPositionMenu(const QString& elementText, MenuEntry& menu)
{
    // Names are told apart whole: "down" is offered after "downselected", and "selected" too.
    QStringList offered{QStringLiteral("pos")};
    bool posDone = false;
    for (const QString& line : SkinElementText::Lines(elementText)) {
        // Only the first pos line makes an entry. Later ones fall through to the name check, where
        // "pos" is already listed.
        if (!posDone && SkinElementText::FindTag(line, QStringLiteral("pos")) >= 0) {
            MenuEntry item = positionItem(QStringLiteral("pos"));
            item.shortcut = QStringLiteral("Clic");
            menu.children.append(item);
            posDone = true;
            continue;
        }
        // Only a line with both coordinates can be a position; page lines are passed over even
        // when they have them.
        if (!line.contains(QLatin1String("x=\""), Qt::CaseInsensitive) ||
            !line.contains(QLatin1String("y=\""), Qt::CaseInsensitive) ||
            line.contains(QLatin1String("<page"), Qt::CaseInsensitive))
            continue;
        // Reduces the line to its tag name: <down x="1" y="2"/> is cut at ">", then at the first
        // blank, and loses its "<", leaving "down".
        QString name = line.trimmed();
        name = name.left(name.indexOf(QLatin1Char('>')) < 0 ? name.size() : name.indexOf(QLatin1Char('>')));
        name = name.left(name.indexOf(QLatin1Char(' ')) < 0 ? name.size() : name.indexOf(QLatin1Char(' ')));
        const int open = name.indexOf(QLatin1Char('<'));
        if (open >= 0)
            name.remove(open, 1);
        if (offered.contains(name, Qt::CaseInsensitive))
            continue;
        offered.append(name);
        menu.children.append(positionItem(name));
    }
}

void MainWindow::SelectPositionMenu(const QString& elementText, QMenu* menu)
{
    if (!menu)
        return;
    MenuEntry items;
    SelectPositionMenu(elementText, items);
    for (const MenuEntry& item : items.children) {
        QAction* action = menu->addAction(item.text);
        // The action carries the position's name as its data, since its text depends on the
        // language.
        action->setData(item.tag);
        // A shortcut text that names no key ("Clic") cannot be a key sequence.
        if (!item.shortcut.isEmpty())
            action->setProperty("shortcutText", item.shortcut);
    }
}

// With 45 actions, first 0 and count 20, the pages hold entries 0 to 19, 20 to 39 and 40 to 44,
// each inside the "..." of the one before.
void MainWindow::PopulateActionMenu(MenuEntry& menu, int first, int count)
{
    const QStringList& actions = Module1::Action_list;
    for (int i = qMax(0, first); i < actions.size();) {
        const QString& entry = actions.at(i);
        const int cut = entry.indexOf(QLatin1String("*|*"));
        MenuEntry item;
        // Only the part before "*|*" is shown; an entry without that mark is shown whole.
        item.text = cut < 0 ? entry : entry.left(cut);
        menu.children.append(item);
        ++i;
        // Each page ends in "..." holding the next, so a long list never runs off the screen.
        if (i - first == count) {
            MenuEntry more;
            more.text = QStringLiteral("...");
            PopulateActionMenu(more, i, count);
            menu.children.append(more);
            return;
        }
    }
}
