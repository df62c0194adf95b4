#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

// The list box the property grid is built on, held as a model: rows of cells with their text,
// cell type, check mark, alignment, tag and help tag, folder rows that expand and collapse,
// and the list's display settings. A view draws it and reports the user's expansions through
// ExpandRow and CollapseRow.
class GridListBox
{
public:
    struct Cell
    {
        QString text;
        int type = 0; // 0 to 4 are the list's own types; the grid stores its own codes above
        bool checked = false;
        int alignment = 0; // 0 default, 1 left, 2 centre, 3 right
        QVariant tag;
        QString helpTag;
    };

    GridListBox();
    virtual ~GridListBox();
    GridListBox(const GridListBox&) = delete;
    GridListBox& operator=(const GridListBox&) = delete;

    // ---- Rows ---------------------------------------------------------------------------
    int ListCount() const { return static_cast<int>(mRows.size()); }
    // Adds a row at the end, or directly under the folder row that is expanding.
    void AddRow(const QStringList& texts);
    void AddFolder(const QString& text);
    void RemoveRow(int row);
    void DeleteAllRows();
    // The row added last, -1 before any.
    int LastIndex() const { return mLastIndex; }

    bool RowIsFolder(int row) const;
    bool Expanded(int row) const;
    // Expanding or collapsing a folder row reports it to ExpandRow or CollapseRow; rows added
    // while it expands go directly under it, and a collapse leaves the rows below in place.
    void SetExpanded(int row, bool expanded);

    // ---- Cells (out-of-range rows or columns read as empty and ignore writes; a write that
    // changes what the cell shows raises RowsChanged) ------------------------------------------
    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString& text);
    int CellType(int row, int column) const;
    void SetCellType(int row, int column, int type);
    bool CellCheck(int row, int column) const;
    void SetCellCheck(int row, int column, bool checked);
    int CellAlignment(int row, int column) const;
    void SetCellAlignment(int row, int column, int alignment);
    QVariant CellTag(int row, int column) const;
    void SetCellTag(int row, int column, const QVariant& tag);
    QString CellHelpTag(int row, int column) const;
    void SetCellHelpTag(int row, int column, const QString& helpTag);

    // ---- Columns and heading ---------------------------------------------------------------
    int ColumnCount() const { return mColumnCount; }
    void SetColumnCount(int count);
    const QString& ColumnWidths() const { return mColumnWidths; }
    void SetColumnWidths(const QString& widths) { mColumnWidths = widths; }
    int ColumnAlignment(int column) const;
    void SetColumnAlignment(int column, int alignment);
    bool HasHeading() const { return mHasHeading; }
    void SetHasHeading(bool on) { mHasHeading = on; }
    QString Heading(int column) const;
    // Sets every heading from one text whose columns are separated by tab characters.
    void SetHeadings(const QString& tabbed);

    // ---- Settings the grid's definition hands to the list ------------------------------------
    bool Hierarchical = false;
    bool Border = true;
    bool ScrollBarHorizontal = false;
    bool ScrollBarVertical = true;
    bool AutoHideScrollbars = true;
    int GridLinesHorizontal = 0;
    int GridLinesVertical = 0;
    int DefaultRowHeight = -1;
    int SelectionType = 0;
    int ListIndex = -1; // selected row
    QString HelpTag;

    // Raised after the rows or any cell's shown text, type, check, alignment or tag change, for
    // a view to repaint: every change reaches the screen through this one path.
    std::function<void()> RowsChanged;
    // Changes made while a batch is open are raised once, when the outermost batch closes.
    void beginChanges() { ++mHeldChanges; }
    void endChanges();
    // A batch open for one scope.
    class ChangeBatch
    {
    public:
        explicit ChangeBatch(GridListBox& list) : mList(list) { mList.beginChanges(); }
        ~ChangeBatch() { mList.endChanges(); }
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;

    private:
        GridListBox& mList;
    };

protected:
    // The list's own reports of a folder row being expanded or collapsed.
    virtual void Event_ExpandRow(int row);
    virtual void Event_CollapseRow(int row);

private:
    struct Row
    {
        std::vector<Cell> cells;
        bool folder = false;
        bool expanded = false;
    };
    void insertRow(Row row);
    const Cell* cell(int row, int column) const;
    Cell* cell(int row, int column);
    void changed();

    std::vector<Row> mRows;
    int mColumnCount = 1;
    QString mColumnWidths;
    std::vector<int> mColumnAlignment;
    QStringList mHeadings;
    bool mHasHeading = false;
    int mLastIndex = -1;
    int mInsertAt = -1; // row where the next row goes while a folder row expands
    int mHeldChanges = 0;
    bool mChangePending = false;
};
