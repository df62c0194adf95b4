// Click editing by cell type. Multi-line, list, colour, file and picture cells open choosers
// and editor windows of their own; until those are in place a click on such a cell only
// selects its row.
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "platform/Strings.h"

#include <algorithm>

bool AttrGridView::clickEditable(const CellClickInfo& click)
{
    if (!hostEdit(click, mGrid->CellType(click.row, click.column)))
        startInPlaceEditing(click, true);
    return true;
}

bool AttrGridView::clickNumericUpDown(const CellClickInfo& click)
{
    AttrGridBox& grid = *mGrid;
    // The arrows take a narrower margin than the other cell buttons.
    if (click.x >= ColumnWidth(1) - grid.ButtonPopupArrow.width() - 2) {
        const double half = RowHeight() / 2.0;
        const int step = click.y > half ? -1 : 1;
        commit(click, Strings::Str(Strings::Val(click.line->Value) + step));
        return true;
    }
    if (!hostEdit(click, grid.CellType(click.row, click.column)))
        startInPlaceEditing(click, true);
    return true;
}

bool AttrGridView::clickRating(const CellClickInfo& click)
{
    const int s = mGrid->Star.width();
    int n = 0;
    if (s > 0 && click.x >= s / 2 + 2)
        n = std::min((click.x + 2 - s) / s + 1, 5);
    commit(click, QString::number(n));
    return true;
}

bool AttrGridView::clickMultiline(const CellClickInfo&)
{
    return true;
}

bool AttrGridView::clickList(const CellClickInfo&)
{
    return true;
}

bool AttrGridView::clickEditableList(const CellClickInfo&)
{
    return true;
}

bool AttrGridView::clickColor(const CellClickInfo&)
{
    return true;
}

bool AttrGridView::clickFolderItem(const CellClickInfo&)
{
    return true;
}

bool AttrGridView::clickPicture(const CellClickInfo&)
{
    return true;
}
