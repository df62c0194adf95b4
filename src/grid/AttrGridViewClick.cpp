// Click editing: the entry checks, the custom buttons of header rows, and the dispatch of a
// click or an activation key by the clicked cell's type.
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"

#include <QLineEdit>

#include <algorithm>

bool AttrGridView::handleCellClick(int row, int column, int x, int y, const QString& key)
{
    AttrGridBox& grid = *mGrid;
    if (row < 0 || row > grid.ListCount() - 1 || column < 0)
        return false;
    if (key == QLatin1String(" ")) {
        if (grid.CellType(row, column) != 2)
            return false;
    } else if (column > 1) {
        return false;
    }
    const AttrGridBox::LinePtr line = grid.GetLine(grid.TrueRow(row, true));
    if (!line)
        return false;

    if (line->isHeader) {
        if (column == 1 && line->hasButton) {
            const AttrGridButton* button = nullptr;
            for (const AttrGridButton& candidate : grid.CustomButtons) {
                if (candidate.ID == line->ButtonID) {
                    button = &candidate;
                    break;
                }
            }
            if (button && !button->Pic.isNull() && x >= ColumnWidth(1) - button->Pic.width() - 5 &&
                grid.ButtonPressed) {
                // The handler may reload the grid, which replaces the buttons.
                const QString caption = button->Caption;
                grid.ButtonPressed(line->Name, caption);
            }
            return true;
        }
        if (grid.Hierarchical)
            return false;
    }

    // Editing elsewhere ends before this cell is taken up.
    if (mEditor && (mEditRow != row || mEditColumn != column))
        endEditing();
    grid.ListIndex = row;
    scrollToRow(row);
    viewport()->update();
    CellClickInfo click;
    click.row = row;
    click.column = column;
    click.x = x;
    click.y = y;
    click.key = key;
    click.line = line;
    click.name = line->FullName();
    grid.AutoCompleteMode = false;
    if (column == 1 && mEditor)
        setEditorMask(line->Mask);

    switch (grid.CellType(row, column)) {
    case 2:
        return clickCheckBox(click);
    case 3:
        return clickEditable(click);
    case 4:
        return clickMultiline(click);
    case 5:
        return clickList(click);
    case 6:
        return clickEditableList(click);
    case 7:
        return clickColor(click);
    case 8:
        return clickFolderItem(click);
    case 10:
        return clickRating(click);
    case 11:
        return clickPicture(click);
    case 12:
        return clickNumericUpDown(click);
    default:
        // Default, Normal and unknown cells: the click has selected the row.
        return true;
    }
}

bool AttrGridView::clickCheckBox(const CellClickInfo& click)
{
    AttrGridBox& grid = *mGrid;
    AttrGridLine& line = *click.line;
    if (line.Type == 9 && !grid.CellCheck(click.row, 1)) {
        if (!line.Parent)
            return true;
        // The group is the clicked line's own header; the walk stops at the next header.
        bool inGroup = false;
        for (int i = 0; i < grid.LineCount(); ++i) {
            AttrGridLine& other = *grid.Lines[static_cast<size_t>(i)];
            if (other.isHeader) {
                if (inGroup)
                    break;
                if (grid.Lines[static_cast<size_t>(i)] == line.Parent)
                    inGroup = true;
                continue;
            }
            if (inGroup && other.Parent == line.Parent && other.Type == 9) {
                other.Value = QStringLiteral("False");
                const int r = grid.TrueRow(i, false);
                if (r != -1)
                    grid.SetCellCheck(r, 1, false);
            }
        }
        grid.SetCellCheck(click.row, 1, true);
        line.Value = QStringLiteral("True");
        if (grid.CellValueChanged)
            grid.CellValueChanged(click.row, click.column, click.name, QStringLiteral("True"));
        viewport()->update();
        return true;
    }
    const bool on = !grid.CellCheck(click.row, click.column);
    grid.SetCellCheck(click.row, click.column, on);
    line.Value = on ? QStringLiteral("True") : QStringLiteral("False");
    viewport()->update();
    if (grid.CellValueChanged)
        grid.CellValueChanged(click.row, click.column, click.name, line.Value);
    return true;
}

void AttrGridView::commit(const CellClickInfo& click, const QString& text)
{
    AttrGridBox& grid = *mGrid;
    grid.SetCellText(click.row, 1, text);
    click.line->Value = text;
    redrawCell(click.row, 1);
    if (grid.CellValueChanged)
        grid.CellValueChanged(click.row, click.column, click.name, text);
    // The host may have loaded the rows again (rows shown or hidden by the value): the row
    // stays the current one, so that the keys go on from it.
    if (grid.ListIndex < 0) {
        const AttrGridBox::LinePtr line = grid.GetLine(click.name);
        const auto at = std::find(grid.Lines.begin(), grid.Lines.end(), line);
        if (line && at != grid.Lines.end()) {
            grid.ListIndex = grid.TrueRow(static_cast<int>(at - grid.Lines.begin()), false);
            viewport()->update();
        }
    }
}

bool AttrGridView::hostEdit(const CellClickInfo& click, int cellType)
{
    AttrGridBox& grid = *mGrid;
    if (!grid.CellCustomEdit)
        return false;
    QString value = click.line->Value;
    if (!grid.CellCustomEdit(click.row, click.column, cellType, click.name, value))
        return false;
    // The host's own editing is not reported back to it.
    grid.SetCellText(click.row, click.column, value);
    click.line->Value = value;
    redrawCell(click.row, click.column);
    return true;
}

void AttrGridView::startInPlaceEditing(const CellClickInfo& click, bool setMask)
{
    mGrid->LastEditCell = QString::number(click.row) + QLatin1Char(',') + QString::number(click.column);
    EditCell(click.row, click.column);
    if (!mEditor)
        return;
    if (setMask)
        setEditorMask(click.line->Mask);
    mEditor->selectAll();
}
