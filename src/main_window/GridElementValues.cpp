#include "main_window/GridElementValues.h"

#include "grid/AttrGridBox.h"

QString GridElementValues::cell(const QString& row) const
{
    return mGrid.CellValue(row, false);
}

QList<QPair<QString, QString>> GridElementValues::header(const QString& group, bool visibleOnly) const
{
    return mGrid.ValuesForHeader(group, visibleOnly);
}

bool GridElementValues::hasRow(const QString& row) const
{
    return mGrid.GetLine(row) != nullptr;
}

QString GridElementValues::syntaxComment() const
{
    return mGrid.SyntaxComment;
}
