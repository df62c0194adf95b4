// The choosers a click on a list cell opens: the value-list menu and the autocomplete pop-up.
#include "grid/AttrGridBox.h"
#include "grid/AttrGridSuggestion.h"
#include "grid/AttrGridView.h"
#include "platform/Host.h"

#include <QCursor>
#include <QLineEdit>
#include <QListWidget>

QString AttrGridView::handleListPopup(int row, int column)
{
    AttrGridBox& grid = *mGrid;
    const QString current = grid.CellText(row, column);
    const AttrGridBox::LinePtr line = grid.GetLine(grid.TrueRow(row, true));
    if (!line)
        return current;

    const QStringList list = grid.ValueList(*line);
    const int n = static_cast<int>(list.size());

    if (line->AutoComplete) {
        if (n == 0)
            return current;
        const QString word = current.mid(current.lastIndexOf(QLatin1Char(' ')) + 1);
        QStringList matches;
        for (const QString& entry : list)
            if (entry.left(word.size()).compare(word, Qt::CaseInsensitive) == 0)
                matches << entry;
        const bool nonModal = grid.AutoCompleteMode;
        closeSuggestion();
        // A value the list does not continue (a placeholder such as "[ACTION]", a word of the
        // user's own): the arrow, asked for the list, offers the whole of it, never an empty box;
        // beside the cell editor the list waits out of sight for a word it can continue, so it
        // covers no row the user may click next.
        if (matches.isEmpty() && !nonModal)
            matches = list;
        int x = 0;
        int y = 0;
        getCellXY(row, column, x, y);
        QPointer<AttrGridSuggestion> popup = new AttrGridSuggestion(this);
        grid.SuggestionWndReference = popup.data();
        popup->Show(x, y, RowHeight(), this, matches, grid.TrueRow(row, true), true, 0, nonModal);
        if (nonModal) {
            // Beside a cell that opens on no word yet (empty, or after a blank) no entry is the
            // user's: none is highlighted, and Return commits the cell as it stands.
            if (popup && word.isEmpty())
                popup->optionList->setCurrentRow(-1);
            return QString();
        }
        if (!popup)
            return current;
        // A cancelled pop-up keeps the cell as it is rather than handing back an empty choice.
        const bool chosen = popup->submitted();
        const QString option = popup->option();
        return chosen ? option : current;
    }

    QList<MenuEntry> entries;
    if (n == 0) {
        if (line->Type != 5)
            return current;
        MenuEntry manual;
        manual.text = QStringLiteral("Manual Edit");
        entries << manual;
    } else {
        for (const QString& entry : list) {
            MenuEntry item;
            // A menu reads "&" as a shortcut mark; "&&" shows one.
            item.text = QString(entry).replace(QLatin1Char('&'), QLatin1String("&&"));
            item.tag = entry;
            item.checked = entry.compare(current, Qt::CaseInsensitive) == 0;
            entries << item;
        }
    }
    // Asked for by a click, the menu opens at the pointer, on the cell; asked for by a key with
    // the pointer elsewhere, it opens below the cell, as a combo box's list opens at its box.
    int cellX = 0;
    int cellY = 0;
    getCellXY(row, column, cellX, cellY);
    const QRect cell(cellX, cellY, ColumnWidth(column), RowHeight());
    const QPoint pointer = QCursor::pos();
    const QPoint at = cell.contains(pointer) ? pointer : QPoint(cellX, cellY + RowHeight());
    const QString chosen = Host::instance().popupList(entries, at);
    if (chosen.isEmpty())
        return current;
    if (chosen.compare(QLatin1String("Manual Edit"), Qt::CaseInsensitive) == 0) {
        EditCell(row, column);
        if (mEditor)
            mEditor->selectAll();
        return QString();
    }
    return chosen;
}

QString AttrGridView::handleDatePicker(int row, int column)
{
    (void)mGrid->CellText(row, column);
    (void)mGrid->GetLine(mGrid->TrueRow(row, true));
    return QString();
}
