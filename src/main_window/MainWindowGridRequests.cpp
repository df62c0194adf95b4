// The property grid's questions to the window: the skin's value lists, when Tab completes a
// word, who edits long action texts, and what the header buttons of a template do.
#include "main_window/MainWindow.h"

#include "document/SkinDocument.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "language/Language.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "skin/Module1.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>

#include <algorithm>

namespace {

// Answers the property grid from the skin's state and the shared action list: value lists, yes or
// no decisions, and help or menus for header buttons. Entries of Module1::Action_list are read in
// one of two forms, chosen by the skin's version: the first quoted name, or the text before the
// separator below. The value lists and the Parameters help use the same small parsers, so a name
// offered in a list is also the one a help lookup compares. For an action menu the place is worked
// out first, because the page length depends on the screen found there.
const QString kSeparator = QStringLiteral("*|*");

// Skins older than version 6 list their actions in the old form, quoted names first.
bool oldActionForm(const SkinDocument& document)
{
    // Both tests are needed: a version whose numeric value is not above zero counts as the new
    // form, whatever its major number says.
    return document.VersionMajor() < 6 && Strings::Val(document.SkinVersion) > 0;
}

// The text between the first two double quotes (empty when there are not two).
QString quoted(const QString& entry)
{
    // For x,"play",1 the quotes stand at 2 and 7, so four characters from position 3 are taken:
    // play. An empty pair of quotes also gives an empty string, so callers cannot tell it from a
    // missing pair.
    const int first = entry.indexOf(QLatin1Char('"'));
    if (first < 0)
        return QString();
    const int second = entry.indexOf(QLatin1Char('"'), first + 1);
    if (second < 0)
        return QString();
    return entry.mid(first + 1, second - first - 1);
}

QString beforeSeparator(const QString& entry)
{
    // An entry without a separator is returned whole; play*|*Starts the deck gives play.
    const int at = entry.indexOf(kSeparator);
    return at < 0 ? entry : entry.left(at);
}

void sortCaseBlind(QStringList& list)
{
    // Names that differ only in case count as equal here, and std::sort promises no order between
    // them.
    std::sort(list.begin(), list.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

// The help text of an old-form action line: from its fourth comma-separated field to the end,
// less one leading and three trailing characters, with its escapes undone.
QString oldFormHelp(const QString& entry)
{
    const QStringList fields = entry.split(QLatin1Char(','));
    if (fields.size() < 4)
        return QString();
    const int from = static_cast<int>(entry.indexOf(fields.at(3)));
    QString help = entry.mid(from);
    // The length counts all four dropped characters: from a text of 10, mid(1, 6) keeps positions
    // 1 to 6 and loses position 0 and the last three.
    help = help.mid(1, help.size() - 4);
    help.replace(QLatin1String("\\n"), Module1::RC);
    help.replace(QLatin1String("\\\""), QLatin1String("\""));
    return help;
}

} // namespace

QStringList MainWindow::AttrGrid_LoadingValueList(const QString& listName)
{
    // A list name that matches none of the branches returns this list empty.
    QStringList list;
    if (Strings::EqualsCI(listName, "action_buttons")) {
        const bool old = oldActionForm(document());
        for (const QString& entry : Module1::Action_list) {
            if (old) {
                // Entries without a quoted name are left out of the old-form list, and so is any
                // name that contains "sample" in any case.
                const QString name = quoted(entry);
                if (!name.isEmpty() && !name.contains(QLatin1String("sample"), Qt::CaseInsensitive))
                    list << name;
            } else {
                list << beforeSeparator(entry);
            }
        }
    } else if (Strings::EqualsCI(listName, "element_list")) {
        list = QStringList{"Browser", "Button",  "Dropzone", "Grabzone", "Logo",     "Multibutton", "Pannel",
                           "Rhythm",  "Scratch", "Slider",   "Songpos",  "Textzone", "Video",       "Visual"};
        // The additions build on each other: version 6 brings Scratchwave, version 7 also
        // Rhythmzone, and Page needs iRemote on top of version 6. They are appended at the end,
        // hence the new sort, which puts Page before Pannel.
        if (!document().SkinVersion.isEmpty() && document().VersionMajor() >= 6) {
            list << QStringLiteral("Scratchwave");
            if (document().VersionMajor() >= 7)
                list << QStringLiteral("Rhythmzone");
            if (document().iRemote)
                list << QStringLiteral("Page");
            sortCaseBlind(list);
        }
    } else if (Strings::EqualsCI(listName, "font_list")) {
        // On Windows, families starting with @ are the variants for vertical text.
        for (const QString& family : QFontDatabase::families())
            if (!family.startsWith(QLatin1Char('@')))
                list << family;
        sortCaseBlind(list);
    } else if (Strings::EqualsCI(listName, "pannel_list")) {
        list = document().Pannel;
        // A skin without panels gets one translated message as its only entry, so this list is
        // never empty.
        if (list.isEmpty())
            list << Language::Lng(QStringLiteral("NoPannels"));
    } else if (Strings::EqualsCI(listName, "textzone_list")) {
        list = Module1::Textzone_list;
        // From version 7 on, a text zone can also show what a "get " action returns, so those
        // actions join the fixed list, cut at the separator.
        if (Strings::Val(document().SkinVersion) > 0 && document().VersionMajor() > 6) {
            for (const QString& entry : Module1::Action_list)
                if (entry.left(4).compare(QLatin1String("get "), Qt::CaseInsensitive) == 0)
                    list << beforeSeparator(entry);
        }
    }
    return list;
}

bool MainWindow::AttrGrid_ShouldTriggerAutocomplete(const QString& key, bool hasSuggestions)
{
    return key == QStringLiteral("\t") && hasSuggestions;
}

bool MainWindow::AttrGrid_CellClick(int, int, int, int, const QString&)
{
    return false;
}

bool MainWindow::AttrGrid_CellCustomEdit(int, int, int cellType, const QString& name, QString& value)
{
    // Only the text cells of a button's four action rows, and only for texts too long to read
    // in a cell.
    if (cellType != 3 && cellType != 6)
        return false;
    // Takes the part between the first and second dot: Button.dblclick.x gives dblclick. With no
    // dot, indexOf returns -1 and mid(0) keeps the whole name.
    QString own = name.mid(name.indexOf(QLatin1Char('.')) + 1);
    own = own.left(own.indexOf(QLatin1Char('.')) < 0 ? own.size() : own.indexOf(QLatin1Char('.')));
    if (!Strings::EqualsCI(own, "action") && !Strings::EqualsCI(own, "rightclick") &&
        !Strings::EqualsCI(own, "dblclick") && !Strings::EqualsCI(own, "leftclick"))
        return false;
    // Texts of 25 characters or more go to the editor, and only when a ShowActionEditor callback
    // has been set; calling an empty one would fail.
    if (value.size() < 25 || !ShowActionEditor)
        return false;
    // The value is both input and result: the editor's answer replaces the text in the caller's
    // variable, and true tells the caller so.
    value = ShowActionEditor(value);
    return true;
}

QPoint MainWindow::headerButtonPlace(const QString& rowName) const
{
    const AttrGridBox& grid = mAttrGrid->grid();
    for (int index = 0; index < grid.LineCount(); ++index) {
        const AttrGridBox::LinePtr line = grid.GetLine(index);
        if (!line || !line->isHeader || line->Name.compare(rowName, Qt::CaseInsensitive) != 0)
            continue;
        // The line index counts all lines, while the position needs the row on display; a negative
        // row means there is none, and the search ends at the fallback below.
        const int row = grid.TrueRow(index, false);
        if (row < 0)
            break;
        int x = 0;
        int y = 0;
        mAttrGrid->getCellXY(row, 1, x, y);
        // Below the button at the cell's right end.
        return QPoint(x + mAttrGrid->ColumnWidth(1) - 20, y + mAttrGrid->RowHeight());
    }
    // Without a matching header on display, the menu opens at the grid's top left corner.
    return mAttrGrid->mapToGlobal(QPoint(0, 0));
}

int MainWindow::ActionMenuPage(const QPoint& place)
{
    // Rows as the platform's menus draw them, so that a page fits the screen it opens on.
    QMenu probe;
    const QAction* row = probe.addAction(QStringLiteral("play_pause"));
    // The floor of 16 pixels keeps the division below valid even if the probe menu, which is never
    // shown, reports no height.
    const int rowHeight = std::max(probe.actionGeometry(const_cast<QAction*>(row)).height(), 16);
    const QScreen* screen = QGuiApplication::screenAt(place);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With 768 pixels and rows of 16, half the height holds 24 rows, less one for "...", so 23
    // before the upper limit applies. The lower limit of 1 keeps a page from being empty on a very
    // short screen.
    const int height = screen ? screen->availableGeometry().height() : 768;
    // A page of a readable length, fewer where the screen is short; "..." takes one row.
    return std::clamp(height / 2 / rowHeight - 1, 1, kActionMenuRows);
}

void MainWindow::AttrGrid_ButtonPressed(const QString& rowName, const QString& caption)
{
    AttrGridBox& grid = GetAttrGrid();
    const QString type = grid.CellValue(QStringLiteral("type.type"), false);
    if (Strings::EqualsCI(type, "Button")) {
        if (Strings::EqualsCI(rowName, "Parameters")) {
            QString action;
            // Text selected in the open cell editor wins over the stored action, so the user can
            // ask about one word of a longer script.
            if (QLineEdit* editor = mAttrGrid->ActiveCell())
                action = editor->selectedText();
            if (action.isEmpty())
                action = grid.CellValue(QStringLiteral("action"), false);
            if (action.isEmpty())
                return;
            // Only the last word is looked up: for "deck 1 play" the help shown is that of play.
            const QString word = action.split(QLatin1Char(' ')).constLast();
            if (oldActionForm(document())) {
                for (const QString& entry : Module1::Action_list) {
                    if (quoted(entry).compare(word, Qt::CaseInsensitive) == 0) {
                        Host::instance().alert(oldFormHelp(entry));
                        return;
                    }
                }
                return;
            }
            for (const QString& entry : Module1::Action_list) {
                if (beforeSeparator(entry).compare(word, Qt::CaseInsensitive) != 0)
                    continue;
                // The help is the second field: the name and its separator are skipped, then
                // anything from the next separator on is cut.
                QString help = entry.mid(entry.indexOf(kSeparator) + kSeparator.size());
                help = beforeSeparator(help);
                help.replace(QLatin1String("\\n"), Module1::RC);
                Host::instance().alert(help);
            }
        } else if (Strings::EqualsCI(rowName, "Button Text")) {
            Host::instance().alert(Module1::TextzoneHelp);
        } else {
            const QPoint place = headerButtonPlace(rowName);
            MenuEntry menu;
            PopulateActionMenu(menu, 0, ActionMenuPage(place));
            // The chosen action is not used: the menu is a list to read.
            Host::instance().popupMenu(menu.children, place);
        }
    } else if (Strings::EqualsCI(type, "Textzone")) {
        if (caption == QStringLiteral("?"))
            Host::instance().alert(Module1::TextzoneHelp);
        else if (Strings::EqualsCI(caption, "New"))
            AttrGridAddField(QStringLiteral("Textzone"), QString());
        else if (Strings::EqualsCI(caption, "Remove"))
            AttrGridRemoveField(QStringLiteral("Textzone"));
    } else if (Strings::EqualsCI(type, "Rhythm")) {
        if (Strings::EqualsCI(rowName, "Rhythm Cue2") || Strings::EqualsCI(rowName, "Rhythm Grid2")) {
            QString source = rowName;
            // Turns Rhythm Cue2 into Rhythm Cue1, so the button copies the first block's values
            // into the second, cell by cell under the pressed row's name.
            source.replace(source.indexOf(QLatin1Char('2')), 1, QLatin1Char('1'));
            for (const auto& [name, value] : grid.ValuesForHeader(source, false))
                grid.setCellValue(rowName + QLatin1Char('.') + name, false, value);
        }
    }
}
