/*
 * Holds the rows and cells of a list and tells a view when they change. Cell reads and writes go
 * through the bounds-checked cell(), and changes to be shown go through changed(), which calls
 * RowsChanged at once or, while a batch is open, leaves one call for endChanges. Expanding a
 * folder sets mInsertAt and calls Event_ExpandRow, so rows that an override adds there land under
 * the folder through insertRow.
 */
#include "grid/GridListBox.h"

#include <algorithm>

GridListBox::GridListBox() = default;

GridListBox::~GridListBox() = default;

// Outside an expansion mInsertAt is -1 and the row is appended. While folder row 2 expands it
// starts at 3 and moves on with each row, so three added rows land at 3, 4 and 5 in the order
// given. If rows were deleted meanwhile and the place is past the end, the row is appended too.
void GridListBox::insertRow(Row row)
{
    row.cells.resize(static_cast<size_t>(std::max(1, mColumnCount)));
    if (mInsertAt >= 0 && mInsertAt <= ListCount()) {
        mRows.insert(mRows.begin() + mInsertAt, std::move(row));
        mLastIndex = mInsertAt;
        ++mInsertAt;
    } else {
        mRows.push_back(std::move(row));
        mLastIndex = ListCount() - 1;
    }
    changed();
}

void GridListBox::AddRow(const QStringList& texts)
{
    Row row;
    row.cells.resize(static_cast<size_t>(std::max(1, mColumnCount)));
    // Texts beyond the column count are dropped, and columns without a text stay empty.
    for (int i = 0; i < texts.size() && i < static_cast<int>(row.cells.size()); ++i)
        row.cells[static_cast<size_t>(i)].text = texts[i];
    insertRow(std::move(row));
}

void GridListBox::AddFolder(const QString& text)
{
    Row row;
    row.folder = true;
    row.cells.resize(static_cast<size_t>(std::max(1, mColumnCount)));
    row.cells[0].text = text;
    insertRow(std::move(row));
}

void GridListBox::RemoveRow(int row)
{
    if (row < 0 || row >= ListCount())
        return;
    mRows.erase(mRows.begin() + row);
    // Removing the only row gives 0 - 1 = -1, the same value as before any row was added.
    if (mLastIndex >= ListCount())
        mLastIndex = ListCount() - 1;
    if (ListIndex >= ListCount())
        ListIndex = -1;
    changed();
}

void GridListBox::DeleteAllRows()
{
    mRows.clear();
    mLastIndex = -1;
    ListIndex = -1;
    changed();
}

bool GridListBox::RowIsFolder(int row) const
{
    return row >= 0 && row < ListCount() && mRows[static_cast<size_t>(row)].folder;
}

bool GridListBox::Expanded(int row) const
{
    return RowIsFolder(row) && mRows[static_cast<size_t>(row)].expanded;
}

void GridListBox::SetExpanded(int row, bool expanded)
{
    if (!RowIsFolder(row))
        return;
    // The rows a group adds or removes reach the view as one change.
    const ChangeBatch batch(*this);
    // The state is set before the handler runs, so Expanded(row) already gives the new value
    // there. Rows are reached by index because adding rows can move the vector's storage.
    mRows[static_cast<size_t>(row)].expanded = expanded;
    if (expanded) {
        // Expansions can nest (a handler may expand another folder); each keeps its own place.
        const int saved = mInsertAt;
        mInsertAt = row + 1;
        Event_ExpandRow(row);
        mInsertAt = saved;
    } else {
        Event_CollapseRow(row);
    }
    // This marks the batch as changed even if the handler added nothing, since the folder's own
    // state has changed.
    changed();
}

void GridListBox::Event_ExpandRow(int) {}

void GridListBox::Event_CollapseRow(int) {}

// The pointer is good only until rows or columns are added or removed, as the vectors may then
// move their cells.
const GridListBox::Cell* GridListBox::cell(int row, int column) const
{
    if (row < 0 || row >= ListCount() || column < 0)
        return nullptr;
    const Row& r = mRows[static_cast<size_t>(row)];
    if (column >= static_cast<int>(r.cells.size()))
        return nullptr;
    return &r.cells[static_cast<size_t>(column)];
}

GridListBox::Cell* GridListBox::cell(int row, int column)
{
    return const_cast<Cell*>(static_cast<const GridListBox*>(this)->cell(row, column));
}

QString GridListBox::CellText(int row, int column) const
{
    const Cell* c = cell(row, column);
    return c ? c->text : QString();
}

void GridListBox::SetCellText(int row, int column, const QString& text)
{
    Cell* c = cell(row, column);
    // An equal text ends here, so a RowsChanged handler that writes the same text back does not
    // set off another round.
    if (!c || c->text == text)
        return;
    c->text = text;
    changed();
}

int GridListBox::CellType(int row, int column) const
{
    const Cell* c = cell(row, column);
    return c ? c->type : 0;
}

void GridListBox::SetCellType(int row, int column, int type)
{
    Cell* c = cell(row, column);
    if (!c || c->type == type)
        return;
    c->type = type;
    changed();
}

bool GridListBox::CellCheck(int row, int column) const
{
    const Cell* c = cell(row, column);
    return c && c->checked;
}

void GridListBox::SetCellCheck(int row, int column, bool checked)
{
    Cell* c = cell(row, column);
    if (!c || c->checked == checked)
        return;
    c->checked = checked;
    changed();
}

int GridListBox::CellAlignment(int row, int column) const
{
    const Cell* c = cell(row, column);
    return c ? c->alignment : 0;
}

void GridListBox::SetCellAlignment(int row, int column, int alignment)
{
    Cell* c = cell(row, column);
    if (!c || c->alignment == alignment)
        return;
    c->alignment = alignment;
    changed();
}

QVariant GridListBox::CellTag(int row, int column) const
{
    const Cell* c = cell(row, column);
    return c ? c->tag : QVariant();
}

void GridListBox::SetCellTag(int row, int column, const QVariant& tag)
{
    Cell* c = cell(row, column);
    if (!c)
        return;
    // A tag may be a cell's picture, which is drawn: a new tag is a change to show.
    c->tag = tag;
    changed();
}

QString GridListBox::CellHelpTag(int row, int column) const
{
    const Cell* c = cell(row, column);
    return c ? c->helpTag : QString();
}

void GridListBox::SetCellHelpTag(int row, int column, const QString& helpTag)
{
    // Help tags are stored without raising RowsChanged.
    if (Cell* c = cell(row, column))
        c->helpTag = helpTag;
}

void GridListBox::SetColumnCount(int count)
{
    // A count of 0 becomes 1 and 100 becomes 64. Existing rows are resized as well: going from 4
    // columns to 2 discards the last two cells, and going back to 4 adds empty ones.
    mColumnCount = std::clamp(count, 1, 64);
    for (Row& row : mRows)
        row.cells.resize(static_cast<size_t>(mColumnCount));
    mColumnAlignment.resize(static_cast<size_t>(mColumnCount), 0);
    changed();
}

int GridListBox::ColumnAlignment(int column) const
{
    if (column < 0 || column >= static_cast<int>(mColumnAlignment.size()))
        return 0;
    return mColumnAlignment[static_cast<size_t>(column)];
}

void GridListBox::SetColumnAlignment(int column, int alignment)
{
    if (column < 0 || column >= mColumnCount)
        return;
    // The vector is empty until a column count or an alignment is first set, so it must be sized
    // before the write.
    mColumnAlignment.resize(static_cast<size_t>(mColumnCount), 0);
    mColumnAlignment[static_cast<size_t>(column)] = alignment;
}

QString GridListBox::Heading(int column) const
{
    return mHeadings.value(column);
}

void GridListBox::SetHeadings(const QString& tabbed)
{
    // Empty parts are kept, so two tabs in a row leave the heading between them empty.
    mHeadings = tabbed.split(QLatin1Char('\t'));
}

void GridListBox::changed()
{
    if (mHeldChanges > 0) {
        mChangePending = true;
        return;
    }
    if (RowsChanged)
        RowsChanged();
}

void GridListBox::endChanges()
{
    // With two nested batches the first close takes the count from 2 to 1 and raises nothing; the
    // second takes it to 0 and raises one change if any was noted. A close without an open batch
    // is ignored.
    if (mHeldChanges == 0 || --mHeldChanges > 0 || !mChangePending)
        return;
    // Cleared before the call, so a batch opened inside the RowsChanged handler starts with
    // nothing pending.
    mChangePending = false;
    changed();
}
