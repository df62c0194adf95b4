/*
 * Adapts the property grid to the row interface through which element text is read and written.
 * Calls go straight to the one grid held by reference, so nothing is cached and a change made here
 * is seen by the next query. The grid's lines form one flat list in which a header line opens a
 * group and the lines after it belong to that group; the group lookups depend on this order.
 */
#include "main_window/GridElementValues.h"

#include "grid/AttrGridBox.h"
#include "platform/Strings.h"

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

void GridElementValues::set(const QString& row, const QString& value)
{
    mGrid.setCellValue(row, false, value, true);
}

QStringList GridElementValues::groups() const
{
    QStringList names;
    for (int i = 0; i < mGrid.LineCount(); ++i)
        if (mGrid.GetLine(i)->isHeader)
            names.append(mGrid.GetLine(i)->Name);
    return names;
}

// Walks the list and remembers the last header passed. A row that stands before the first header
// gives an empty name, the same answer as a row that isn't found.
QString GridElementValues::groupOf(const QString& row) const
{
    QString group;
    for (int i = 0; i < mGrid.LineCount(); ++i) {
        const AttrGridBox::LinePtr line = mGrid.GetLine(i);
        if (line->isHeader)
            group = line->Name;
        else if (line->Name.compare(row, Qt::CaseInsensitive) == 0)
            return group;
    }
    return QString();
}

bool GridElementValues::isVisible(const QString& row) const
{
    const AttrGridBox::LinePtr line = mGrid.GetLine(row);
    return line && line->Visible;
}

void GridElementValues::setVisible(const QString& row, bool visible)
{
    if (const AttrGridBox::LinePtr line = mGrid.GetLine(row))
        line->Visible = visible;
}

void GridElementValues::addState(const QString& name)
{
    // The line is fetched again by the last index, so this relies on NewRow adding at the end.
    mGrid.NewRow(name, Strings::TitleCase(name), true);
    const AttrGridBox::LinePtr added = mGrid.GetLine(mGrid.LineCount() - 1);
    added->Type = 2;
    added->Value = QStringLiteral("True");
}

void GridElementValues::setParameter(int index, const QString& name, const QString& value)
{
    // The index counts from zero but the row names from one: index 0 fills Parameters.param1. An
    // index with no such row is ignored.
    if (const AttrGridBox::LinePtr param =
            mGrid.GetLine(QStringLiteral("Parameters.param%1").arg(index + 1))) {
        param->Visible = true;
        param->Name = name;
        param->Caption = name;
        param->Value = value;
    }
}

void GridElementValues::reload()
{
    mGrid.Reload();
}
