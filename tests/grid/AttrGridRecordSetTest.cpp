/*
 * Checks how a grid turns the columns of a database record into lines. A fake record set holds the
 * columns in a list, LoadFromRecordSet reads them, and the tests look at the resulting lines,
 * rows, comment and collected error messages. The fixture also counts the ContentsChanged reports,
 * which tells a load that replaced the contents from one that did not.
 */
#include "GridTestSupport.h"
#include "support/QtPrinters.h"

#include "grid/AttrGridRecordSet.h"

#include <gtest/gtest.h>

namespace {

struct FakeRecordSet : AttrGridRecordSet
{
    struct Column
    {
        QString name;
        QString value;
        int type;
    };
    QList<Column> columns;

    int FieldCount() const override { return static_cast<int>(columns.size()); }
    QString FieldName(int column) const override { return columns.at(column - 1).name; }
    QString FieldValue(int column) const override { return columns.at(column - 1).value; }
    // Types are counted from 0, while names and values are counted from 1: "Title" is FieldName(2)
    // but ColumnType(1). Code that reads a record set has to shift the index between them.
    int ColumnType(int column) const override { return columns.at(column).type; }
};

struct RecordGrid : ::testing::Test
{
    AttrGridBox grid;
    FakeRecordSet record;
    int changes = 0;
    void SetUp() override
    {
        grid.Event_Open();
        grid.SyntaxName = QStringLiteral("db");
        // SyntaxName is set before the first load, and the name passed here shows that loading a
        // record keeps it.
        grid.ContentsChanged = [this](const QString& name, const QString&) {
            ++changes;
            EXPECT_EQ(name, QStringLiteral("db"));
        };
        // The types cover the cases of the loader: 4 becomes line type 3, 12 becomes line type 2,
        // and 14 is unknown, giving type 0 and a message. The first column ends up as type 0
        // because of its name.
        record.columns = {{"Id", "7", 2}, {"Title", "Song", 4}, {"Played", "True", 12}, {"Odd", "x", 14}};
    }
};

TEST_F(RecordGrid, OneLinePerColumn)
{
    EXPECT_TRUE(grid.LoadFromRecordSet(&record, 0, false, 0));
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(grid.LineCount(), 4);
    EXPECT_EQ(grid.Lines[0]->Type, 0); // "ID" in any case is never editable
    EXPECT_EQ(grid.Lines[1]->Type, 3);
    EXPECT_EQ(grid.Lines[1]->Value, QStringLiteral("Song"));
    EXPECT_EQ(grid.Lines[1]->Caption, QStringLiteral("Title"));
    EXPECT_FALSE(grid.Lines[1]->dynamicList);
    EXPECT_EQ(grid.Lines[2]->Type, 2);
    EXPECT_EQ(grid.Lines[3]->Type, 0);
    EXPECT_EQ(grid.LastError, QStringList{"Unknown FieldType:14"});
    EXPECT_EQ(grid.SyntaxComment, QString());
    EXPECT_EQ(grid.ListCount(), 4);
    EXPECT_TRUE(grid.CellCheck(2, 1));
    EXPECT_EQ(grid.SyntaxName, QStringLiteral("db"));
}

TEST_F(RecordGrid, CommentColumn)
{
    EXPECT_TRUE(grid.LoadFromRecordSet(&record, 2, false, 0));
    EXPECT_EQ(grid.SyntaxComment, QStringLiteral("Song"));
    EXPECT_EQ(grid.LineCount(), 3);
    EXPECT_EQ(grid.Lines[1]->Name, QStringLiteral("Played"));
    EXPECT_TRUE(grid.LoadFromRecordSet(&record, 2, true, 0));
    EXPECT_EQ(grid.LineCount(), 4);
    EXPECT_EQ(grid.LastError.size(), 2); // messages pile up over calls
}

TEST_F(RecordGrid, EditableTypeGivesListsNamedAfterTheirColumns)
{
    // The last argument replaces the type of the text column only: "Id" stays at 0 and the check
    // box at 2, though the check box still gets a dynamic list. Types 5 and 6 differ in
    // AutoComplete, and type 4 brings no list.
    EXPECT_TRUE(grid.LoadFromRecordSet(&record, 0, false, 5));
    EXPECT_EQ(grid.Lines[0]->Type, 0);
    EXPECT_EQ(grid.Lines[1]->Type, 5);
    EXPECT_TRUE(grid.Lines[1]->dynamicList);
    EXPECT_EQ(grid.Lines[1]->SpecialList, QStringLiteral("Title"));
    EXPECT_FALSE(grid.Lines[1]->AutoComplete);
    EXPECT_EQ(grid.Lines[2]->Type, 2);
    EXPECT_TRUE(grid.Lines[2]->dynamicList);
    EXPECT_TRUE(grid.LoadFromRecordSet(&record, 0, false, 6));
    EXPECT_EQ(grid.Lines[1]->Type, 6);
    EXPECT_TRUE(grid.Lines[1]->AutoComplete);
    EXPECT_TRUE(grid.LoadFromRecordSet(&record, 0, false, 4));
    EXPECT_EQ(grid.Lines[1]->Type, 4);
    EXPECT_FALSE(grid.Lines[1]->dynamicList);
}

TEST_F(RecordGrid, NoColumnsAndNoRecordSet)
{
    grid.SyntaxComment = QStringLiteral("kept");
    // A null record set still returns true; the message and the missing change report are what
    // tell it apart.
    EXPECT_TRUE(grid.LoadFromRecordSet(nullptr, 0, false, 0));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(grid.SyntaxComment, QStringLiteral("kept"));
    EXPECT_EQ(grid.LastError, QStringList{"Nil RecordSet"});

    record.columns.clear();
    // A record without columns counts as a real load: it reports a change and clears the old
    // comment, even though the comment column asked for does not exist.
    EXPECT_TRUE(grid.LoadFromRecordSet(&record, 1, false, 0));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(grid.LineCount(), 0);
    EXPECT_EQ(grid.SyntaxComment, QString());
}

} // namespace
