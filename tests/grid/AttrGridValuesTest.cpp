/*
 * Checks how an attribute grid reads and writes the values of its lines by name, and what it
 * reports when it does. Each test starts from a freshly built set of thirteen lines and addresses
 * them either by a bare name or by a header and a name joined with a point. Lines hold the values,
 * while rows are the shown cells loaded from them, so a line can have a value and no row. Writes
 * are compared in both places, and events raised by a write are collected in a list that the tests
 * inspect.
 */
#include "GridTestSupport.h"

#include <gtest/gtest.h>

namespace {

// One reported change, as passed to the handler. The row is -1 when the written line is not shown,
// and the column is 1, where values stand.
struct Write
{
    int row;
    int column;
    QString name;
    QString value;
};

// Type (Type), Position (X hidden, Y, Colour, Check, Expr), Text (Font), Text (Size), and a
// loose line "x" that is hidden.
struct ValuesGrid : ::testing::Test
{
    AttrGridBox grid;
    QList<Write> writes;

    void SetUp() override
    {
        grid.Event_Open();
        auto type = header(QStringLiteral("Type"));
        auto position = header(QStringLiteral("Position"));
        auto text1 = header(QStringLiteral("Text"));
        auto text2 = header(QStringLiteral("Text"));
        // This line and the check box are built ahead of the list because Numeric has to be set on
        // them before the rows are loaded.
        auto expr = property(QStringLiteral("Expr"), position, 1, QStringLiteral("10+5*2"));
        expr->Numeric = true;
        auto checkNumeric = property(QStringLiteral("Check"), position, 2, QStringLiteral("1+1"));
        checkNumeric->Numeric = true;
        // The order matters: a group runs from its header to the next one, and the tests use fixed
        // indexes into this list, such as 4 for Y, 7 for Expr and 11 for Size. Insert new lines at
        // the end or renumber those uses.
        grid.Lines = {type,
                      property(QStringLiteral("Type"), type, 5, QStringLiteral("button")),
                      position,
                      property(QStringLiteral("X"), position, 12, QStringLiteral("1"), false),
                      property(QStringLiteral("Y"), position, 12, QStringLiteral("2")),
                      property(QStringLiteral("Colour"), position, 7, QStringLiteral("#000000")),
                      checkNumeric,
                      expr,
                      text1,
                      property(QStringLiteral("Font"), text1, 3, QStringLiteral("Arial")),
                      text2,
                      property(QStringLiteral("Size"), text2, 3, QStringLiteral("12")),
                      property(QStringLiteral("x"), nullptr, 3, QString(), false)};
        grid.LoadRows(false);
        // Installed after the rows are loaded, so the list holds only what a test's own writes
        // raise.
        grid.CellValueChanged = [this](int row, int column, const QString& name, const QString& value) {
            writes.append({row, column, name, value});
        };
    }
    int rowOf(const QString& name) const { return grid.TrueRow(lineOf(name), false); }
    // Compares full names exactly, letter case included, unlike the grid's own lookup. The first
    // match wins, and an unknown name gives -1, which rowOf passes on to TrueRow; tests that need
    // a row therefore assert that it is not negative.
    int lineOf(const QString& name) const
    {
        for (int i = 0; i < grid.LineCount(); ++i)
            if (grid.Lines[static_cast<size_t>(i)]->FullName() == name)
                return i;
        return -1;
    }
};

TEST_F(ValuesGrid, QualifiedAndBareNamesIgnoreLetterCase)
{
    EXPECT_EQ(grid.CellValue(QStringLiteral("Type.Type"), false), QStringLiteral("button"));
    EXPECT_EQ(grid.CellValue(QStringLiteral("type.type"), false), QStringLiteral("button"));
    // A bare name finds the first line of that name, here the header itself.
    EXPECT_EQ(grid.GetLine(QStringLiteral("TYPE")), grid.Lines[0]);
    // No header is called "y", so the search runs on to index 4.
    EXPECT_EQ(grid.CellValue(QStringLiteral("y"), false), QStringLiteral("2"));
    // Only the first two fields count.
    EXPECT_EQ(grid.CellValue(QStringLiteral("Position.Y.whatever"), false), QStringLiteral("2"));
    EXPECT_EQ(grid.GetLine(QStringLiteral("Position.Y.z")), grid.Lines[4]);
}

TEST_F(ValuesGrid, QualifiedNameStopsAtTheNextHeader)
{
    // Font lies in the first Text group, Size only in the second: the first group is searched.
    EXPECT_EQ(grid.CellValue(QStringLiteral("Text.Font"), false), QStringLiteral("Arial"));
    // An empty QString equals a null one here, so this check alone cannot tell a missing line from
    // an empty value; the null pointer below does that.
    EXPECT_EQ(grid.CellValue(QStringLiteral("Text.Size"), false), QString());
    EXPECT_EQ(grid.GetLine(QStringLiteral("Text.Size")), nullptr);
    // A name that finds no line makes the write a no-op: Size keeps 12, and no event comes
    // although one was asked for.
    grid.setCellValue(QStringLiteral("Text.Size"), true, QStringLiteral("99"));
    EXPECT_EQ(grid.Lines[11]->Value, QStringLiteral("12"));
    EXPECT_TRUE(writes.isEmpty());
    // Y is in Position, not in Type: the Type group ends at Position.
    EXPECT_EQ(grid.CellValue(QStringLiteral("Type.Y"), false), QString());
}

TEST_F(ValuesGrid, NameInTheLastGroupFallsBackToABareLookupWithItsPoint)
{
    auto last = header(QStringLiteral("Last"));
    // The rows are not loaded again after these additions, because reading by name goes through
    // the lines themselves.
    grid.Lines.push_back(last);
    grid.Lines.push_back(property(QStringLiteral("A"), last, 3, QStringLiteral("a")));
    grid.Lines.push_back(property(QStringLiteral("Last.B"), nullptr, 3, QStringLiteral("dotted")));
    EXPECT_EQ(grid.CellValue(QStringLiteral("Last.A"), false), QStringLiteral("a"));
    // The group has no line named B, and no later header ends it, so the whole text "Last.B" is
    // tried as a bare name and matches the loose line.
    EXPECT_EQ(grid.CellValue(QStringLiteral("Last.B"), false), QStringLiteral("dotted"));
    EXPECT_EQ(grid.CellValue(QStringLiteral("Last.C"), false), QString());
    // An unknown header does not fall back to the bare name Y, which would have given 2.
    EXPECT_EQ(grid.CellValue(QStringLiteral("Nowhere.Y"), false), QString());
}

TEST_F(ValuesGrid, BareWritesReachVisibleLinesOnly)
{
    // Two lines match when letter case is ignored, X at index 3 and x at index 12. Both are
    // hidden, so neither is written.
    grid.setCellValue(QStringLiteral("x"), true, QStringLiteral("5"));
    EXPECT_EQ(grid.Lines[3]->Value, QStringLiteral("1"));
    EXPECT_EQ(grid.Lines[12]->Value, QString());
    EXPECT_TRUE(writes.isEmpty());

    // The qualified name reaches the hidden line; it has no row, so the event says -1.
    grid.setCellValue(QStringLiteral("Position.X"), true, QStringLiteral("5"));
    EXPECT_EQ(grid.Lines[3]->Value, QStringLiteral("5"));
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes[0].row, -1);
    EXPECT_EQ(writes[0].column, 1);
    EXPECT_EQ(writes[0].name, QStringLiteral("Position.X"));
    // Bare reads, unlike bare writes, do reach hidden lines, and index 3 comes before the loose x.
    EXPECT_EQ(grid.CellValue(QStringLiteral("x"), false), QStringLiteral("5"));
}

TEST_F(ValuesGrid, WriteUpdatesTheShownCellAndAlwaysRaisesWhenAsked)
{
    const int row = rowOf(QStringLiteral("Position.Y"));
    ASSERT_GE(row, 0);
    // The second argument asks for the event. With false the line and its cell still change, but
    // nothing is reported.
    grid.setCellValue(QStringLiteral("position.y"), false, QStringLiteral("7"));
    EXPECT_EQ(grid.CellText(row, 1), QStringLiteral("7"));
    EXPECT_TRUE(writes.isEmpty());
    grid.setCellValue(QStringLiteral("Position.Y"), true, QStringLiteral("7"));
    grid.setCellValue(QStringLiteral("Position.Y"), true, QStringLiteral("7"));
    ASSERT_EQ(writes.size(), 2); // no comparison with the old value
    EXPECT_EQ(writes[1].row, row);
    EXPECT_EQ(writes[1].name, QStringLiteral("Position.Y"));
    EXPECT_EQ(writes[1].value, QStringLiteral("7"));
}

TEST_F(ValuesGrid, DoublePointNamesAreBareForWritesOnly)
{
    grid.Lines.push_back(property(QStringLiteral("Position..Y"), nullptr, 3, QStringLiteral("odd")));
    grid.LoadRows(false);
    // Reading looks the name up qualified first: Position's group has no line named "".
    EXPECT_EQ(grid.CellValue(QStringLiteral("Position..Y"), false), QString());
    // A write takes the whole text as one bare name, so it lands on the loose line added last and
    // leaves Y at index 4 alone.
    grid.setCellValue(QStringLiteral("Position..Y"), false, QStringLiteral("set"));
    EXPECT_EQ(grid.Lines.back()->Value, QStringLiteral("set"));
    EXPECT_EQ(grid.Lines[4]->Value, QStringLiteral("2"));
}

TEST_F(ValuesGrid, CheckBoxWritesTickByTheStrictReadingAndKeepTheText)
{
    const int row = rowOf(QStringLiteral("Position.Check"));
    ASSERT_GE(row, 0);
    struct Case
    {
        const char* name;
        const char* value;
        bool ticked;
    };
    // Ticked and unticked cases alternate, so from the second case on each write has to flip the
    // cell and a stale tick cannot pass. Note that "1" does not tick the box, while "yes" does in
    // either letter case.
    const Case cases[] = {{"Position.Check", "True", true}, {"Position.Check", "", false},
                          {"Check", "yes", true},           {"Check", "0", false},
                          {"Position.Check", "Yes", true},  {"Check", "1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.value);
        grid.setCellValue(QString::fromLatin1(c.name), false, QString::fromLatin1(c.value));
        EXPECT_EQ(grid.CellCheck(row, 1), c.ticked);
        EXPECT_EQ(grid.Lines[6]->Value, QString::fromLatin1(c.value));
        EXPECT_EQ(grid.CellValue(QStringLiteral("Position.Check"), true), QString::fromLatin1(c.value));
    }
}

TEST_F(ValuesGrid, ColourWritesAreNormalisedOnlyWhenTheLineHasARow)
{
    const int row = rowOf(QStringLiteral("Position.Colour"));
    grid.setCellValue(QStringLiteral("Position.Colour"), true, QStringLiteral("#ff00aa"));
    EXPECT_EQ(grid.Lines[5]->Value, QStringLiteral("#FF00AA"));
    EXPECT_EQ(grid.CellText(row, 1), QStringLiteral("#FF00AA"));
    // The tag pairs the text colour with the fill. FF00AA has a mean of (255 + 0 + 170) / 3, about
    // 141, which is light enough for black text.
    EXPECT_EQ(grid.CellTag(row, 1).toString(), QStringLiteral("&c0,&cFF00AA"));
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes[0].value, QStringLiteral("#FF00AA"));

    grid.Lines[2]->Visible = false; // no rows for Position any more, until a reload
    grid.Reload();
    grid.setCellValue(QStringLiteral("Position.Colour"), false, QStringLiteral("#00ff00"));
    // Without a row the text is stored exactly as given, so the lower-case letters stay.
    EXPECT_EQ(grid.Lines[5]->Value, QStringLiteral("#00ff00"));
}

TEST_F(ValuesGrid, NumericTextLinesEvaluateOnRequest)
{
    EXPECT_EQ(grid.CellValue(QStringLiteral("Position.Expr"), false), QStringLiteral("10+5*2"));
    // Multiplication goes first: 5*2 is 10, plus 10 is 20. Working from left to right would give
    // 30.
    EXPECT_EQ(grid.CellValue(QStringLiteral("Position.Expr"), true), QStringLiteral("20"));
    EXPECT_EQ(grid.CellValue(QStringLiteral("Expr"), true), QStringLiteral("20"));
    grid.Lines[7]->Value = QStringLiteral("+3*2-");
    // The leading sign is kept and the dangling operator at the end is dropped, so "+3*2-" becomes
    // "+6". Text that is no expression, such as "abc" below, comes back unchanged.
    EXPECT_EQ(grid.CellValue(QStringLiteral("Expr"), true), QStringLiteral("+6"));
    grid.Lines[7]->Value = QStringLiteral("abc");
    EXPECT_EQ(grid.CellValue(QStringLiteral("Expr"), true), QStringLiteral("abc"));
    grid.Lines[7]->Value = QString();
    EXPECT_EQ(grid.CellValue(QStringLiteral("Expr"), true), QString());
    // Check boxes are never evaluated, even when numeric.
    grid.Lines[6]->Value = QStringLiteral("1+1");
    EXPECT_EQ(grid.CellValue(QStringLiteral("Position.Check"), true), QStringLiteral("1+1"));
}

TEST_F(ValuesGrid, CollapsedHeaderWriteRaisesWithRowMinusOne)
{
    grid.Hierarchical = true;
    // In hierarchical mode a collapsed header leaves its lines without rows once they are loaded,
    // though the lines stay visible as such and can still be written.
    grid.Lines[2]->expanded = false;
    grid.LoadRows(false);
    grid.setCellValue(QStringLiteral("Position.Y"), true, QStringLiteral("44"));
    EXPECT_EQ(grid.Lines[4]->Value, QStringLiteral("44"));
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes[0].row, -1);
    // Expanding shows the value written meanwhile.
    const int folder = grid.TrueRow(2, false);
    grid.SetExpanded(folder, true);
    EXPECT_EQ(grid.CellText(rowOf(QStringLiteral("Position.Y")), 1), QStringLiteral("44"));
}

TEST_F(ValuesGrid, ValuesForHeaderCollectsOneGroupInLineOrder)
{
    const AttrGridDictionary all = grid.ValuesForHeader(QStringLiteral("position"), false);
    QStringList names;
    for (const auto& entry : all)
        names.append(entry.first);
    // Entries carry bare names without the header, and the header itself is left out. With false
    // the hidden X is included; with true it drops out, leaving four that start at Y.
    EXPECT_EQ(names, (QStringList{"X", "Y", "Colour", "Check", "Expr"}));
    const AttrGridDictionary visible = grid.ValuesForHeader(QStringLiteral("Position"), true);
    EXPECT_EQ(visible.size(), 4);
    EXPECT_EQ(visible.first().first, QStringLiteral("Y"));
    EXPECT_TRUE(grid.ValuesForHeader(QStringLiteral("Missing"), false).isEmpty());
    // Of two groups with one name, the first only.
    const AttrGridDictionary text = grid.ValuesForHeader(QStringLiteral("Text"), false);
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(text.first().first, QStringLiteral("Font"));
}

TEST_F(ValuesGrid, GetLineByIndex)
{
    EXPECT_EQ(grid.GetLine(-1), nullptr);
    EXPECT_EQ(grid.GetLine(-7), nullptr);
    // Valid indexes end at LineCount() - 1, so the count itself is already out of range and gives
    // null, as negative indexes do.
    EXPECT_EQ(grid.GetLine(grid.LineCount()), nullptr);
    EXPECT_EQ(grid.GetLine(0), grid.Lines[0]);
    EXPECT_TRUE(grid.GetLine(0)->isHeader);
}

TEST_F(ValuesGrid, HandlerMayWriteAgainWithoutAnEvent)
{
    grid.CellValueChanged = [this](int, int, const QString& name, const QString& value) {
        writes.append({0, 1, name, value});
        // Passing false is what stops the recursion, since a write that raised the event would
        // call this handler again without end. The outer write has stored "3" before the handler
        // runs and does not store it again afterwards, so the handler's text stays.
        grid.setCellValue(name, false, QStringLiteral("evaluated ") + value);
    };
    grid.setCellValue(QStringLiteral("Position.Y"), true, QStringLiteral("3"));
    EXPECT_EQ(writes.size(), 1);
    EXPECT_EQ(grid.Lines[4]->Value, QStringLiteral("evaluated 3"));
}

} // namespace
