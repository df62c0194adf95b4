// Filling the grid from the current record of a database record set: one line per column.
#include "grid/AttrGridBox.h"

#include "grid/AttrGridRecordSet.h"

namespace {

// Compared with the type GetType gives a column and with the editableType argument, so these
// numbers must agree with the line types used across the grid.
constexpr int EditableType = 3;
constexpr int ListType = 5;
constexpr int EditableListType = 6;

} // namespace

// Both ways out return true; a null record set empties the grid and shows up only in the text
// appended to LastError.
bool AttrGridBox::LoadFromRecordSet(const AttrGridRecordSet* recordSet, int commentColumn,
                                    bool includeCommentColumn, int editableType)
{
    if (!recordSet) {
        DeleteAllRows();
        Lines.clear();
        LastError.append(QStringLiteral("Nil RecordSet"));
        return true;
    }
    SyntaxComment.clear();
    Lines.clear();
    const int count = recordSet->FieldCount();
    for (int i = 1; i <= count; ++i) {
        const QString name = recordSet->FieldName(i);
        const QString value = recordSet->FieldValue(i);
        // Names and values are numbered from 1 but column types from 0, hence i - 1.
        int type = GetType(QString::number(recordSet->ColumnType(i - 1)), true);
        if (i == commentColumn) {
            SyntaxComment = value;
            if (!includeCommentColumn)
                continue;
        }
        if (editableType > 0 && type == EditableType)
            type = editableType;
        // Tested after the editable replacement so that it wins: with editableType 5, a column of
        // type 3 becomes 5, but ID still ends as 0.
        if (name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            type = 0;
        auto line = std::make_shared<AttrGridLine>(name, name, true, type);
        line->Value = value;
        // Depends on the argument, not on the line's final type, so even the ID line gets a list
        // name.
        if (editableType == ListType || editableType == EditableListType) {
            line->dynamicList = true;
            line->SpecialList = name;
            line->AutoComplete = editableType == EditableListType;
        }
        Lines.push_back(std::move(line));
    }
    LoadRows(false);
    if (ContentsChanged)
        ContentsChanged(SyntaxName, SyntaxComment);
    return true;
}
