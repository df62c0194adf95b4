/*
 * Checks how the grid's lines become visible rows, and how the two are mapped onto each other.
 * Lines holds headers and properties, with a property tied to its group through Parent; LoadRows
 * builds the rows from them, and SetExpanded adds or removes a group's rows in place. TrueRow
 * converts between row and line index in both directions. Hand-made grids cover the single rules,
 * then a seeded random run compares the rows with an independent calculation, and the last test
 * counts the change reports.
 */
#include "GridTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// H (collapsed), P1, P2 under H, K (expanded), Q under K: the lines of the row example.
struct FoldingGrid : ::testing::Test
{
    AttrGridBox grid;
    void SetUp() override
    {
        grid.Event_Open();
        grid.Hierarchical = true;
        // The second argument of header is its visibility and the third its expanded flag, so H
        // starts collapsed and K open.
        auto h = header(QStringLiteral("H"), true, false);
        auto k = header(QStringLiteral("K"), true, true);
        grid.Lines = {h, property(QStringLiteral("P1"), h), property(QStringLiteral("P2"), h), k,
                      property(QStringLiteral("Q"), k)};
        // Filling Lines alone gives no rows. The line indexes used below are H 0, P1 1, P2 2, K 3
        // and Q 4.
        grid.LoadRows(false);
    }
};

TEST_F(FoldingGrid, CollapsedGroupHasNoRowsAndTrueRowSkipsIt)
{
    EXPECT_EQ(rowNames(grid), (QStringList{"H", "K", "Q:"}));
    EXPECT_TRUE(grid.RowIsFolder(0));
    EXPECT_FALSE(grid.Expanded(0));
    EXPECT_TRUE(grid.RowIsFolder(1));
    EXPECT_TRUE(grid.Expanded(1));
    EXPECT_EQ(grid.TrueRow(1, true), 3);
    EXPECT_EQ(grid.TrueRow(1, false), -1);
    EXPECT_EQ(grid.TrueRow(3, false), 1);
    EXPECT_EQ(grid.TrueRow(4, false), 2);
    EXPECT_EQ(grid.TrueRow(-1, true), -1);
    EXPECT_EQ(grid.TrueRow(-1, false), -1);
}

TEST_F(FoldingGrid, ExpandingAndCollapsingAddAndRemoveTheGroupRows)
{
    grid.SetExpanded(0, true);
    EXPECT_TRUE(grid.Lines[0]->expanded);
    EXPECT_EQ(rowNames(grid), (QStringList{"H", "P1:", "P2:", "K", "Q:"}));
    // With H open there are no gaps left, so row and line numbers agree.
    EXPECT_EQ(grid.TrueRow(1, true), 1);
    EXPECT_EQ(grid.TrueRow(3, true), 3);
    EXPECT_EQ(grid.TrueRow(4, true), 4);
    EXPECT_EQ(grid.LastIndex(), 2); // the list names the row it added last

    // A second report of the same expansion adds nothing.
    grid.SetExpanded(0, true);
    EXPECT_EQ(grid.ListCount(), 5);

    grid.SetExpanded(0, false);
    EXPECT_FALSE(grid.Lines[0]->expanded);
    EXPECT_EQ(rowNames(grid), (QStringList{"H", "K", "Q:"}));
    grid.SetExpanded(0, false);
    EXPECT_EQ(grid.ListCount(), 3);

    // The flag in the line decides what a rebuild shows.
    grid.SetExpanded(1, false);
    // Row 1 is K again because H was collapsed before. Both headers now have a false flag, so the
    // rebuild leaves out Q as well as P1 and P2.
    grid.LoadRows(true);
    EXPECT_EQ(rowNames(grid), (QStringList{"H", "K"}));
}

TEST_F(FoldingGrid, GroupWithOnlyInvisiblePropertiesIsAFolderThatAddsNothing)
{
    grid.Lines[1]->Visible = false;
    grid.Lines[2]->Visible = false;
    grid.LoadRows(false);
    // Being a folder depends on having properties, not on having visible ones. Opening such a
    // group must therefore cope with adding no rows.
    ASSERT_TRUE(grid.RowIsFolder(0));
    grid.SetExpanded(0, true);
    EXPECT_EQ(rowNames(grid), (QStringList{"H", "K", "Q:"}));
}

TEST(AttrGridRows, EmptyGridHasNoRows)
{
    AttrGridBox grid;
    grid.Event_Open();
    grid.LoadRows(false);
    EXPECT_EQ(grid.ListCount(), 0);
    EXPECT_EQ(grid.TrueRow(0, true), -1);
    EXPECT_EQ(grid.TrueRow(0, false), -1);
}

TEST(AttrGridRows, HiddenHeaderHidesItsGroupButNotALooseLineAfterIt)
{
    AttrGridBox grid;
    grid.Event_Open();
    auto h = header(QStringLiteral("Hidden"), false);
    auto loose = property(QStringLiteral("Loose"), nullptr);
    // The loose line follows the hidden group directly but has no Parent, and that alone keeps it
    // visible: membership goes by Parent, not by position.
    grid.Lines = {h, property(QStringLiteral("A"), h), loose};
    grid.LoadRows(false);
    EXPECT_EQ(rowNames(grid), QStringList{"Loose:"});
    EXPECT_EQ(grid.TrueRow(0, true), 2);
    EXPECT_EQ(grid.TrueRow(2, false), 0);
    EXPECT_EQ(grid.TrueRow(1, false), -1);
}

TEST(AttrGridRows, OutsideHierarchicalModeExpandedIsIgnored)
{
    AttrGridBox grid;
    grid.Event_Open();
    auto h = header(QStringLiteral("H"), true, false);
    grid.Lines = {h, property(QStringLiteral("A"), h)};
    grid.LoadRows(false);
    // Hierarchical is not switched on here, so the collapsed flag of H has no effect and A gets
    // its row.
    EXPECT_EQ(rowNames(grid), (QStringList{"H", "A:"}));
    EXPECT_FALSE(grid.RowIsFolder(0));
    EXPECT_EQ(grid.CellAlignment(0, 0), 1);
    EXPECT_EQ(grid.CellAlignment(1, 0), 3);
    EXPECT_EQ(grid.CellType(0, 1), 1);
    // The tag of the first cell holds the index of the line behind the row, which is how a row
    // finds its line again.
    EXPECT_EQ(grid.CellTag(1, 0).toString(), QStringLiteral("1"));
}

TEST(AttrGridRows, ValueCellsByType)
{
    AttrGridBox grid;
    grid.Event_Open();
    auto h = header(QStringLiteral("H"));
    grid.Lines = {h,
                  property(QStringLiteral("Yes"), h, 9, QStringLiteral("yes")),
                  property(QStringLiteral("One"), h, 9, QStringLiteral("1")),
                  property(QStringLiteral("Check"), h, 2, QStringLiteral("True")),
                  property(QStringLiteral("Colour"), h, 7, QStringLiteral("ff8000")),
                  property(QStringLiteral("Text"), h, 3, QStringLiteral("abc"))};
    // Set beforehand so that the check after LoadRows proves the rebuild resets it.
    grid.HasRankCell = true;
    grid.LoadRows(false);
    EXPECT_FALSE(grid.HasRankCell);
    // Type 9 is shown as a check box cell, like type 2. Its state comes from the text: "yes" ticks
    // it while "1" does not, and the cell itself has no text.
    EXPECT_EQ(grid.CellType(1, 1), 2);
    EXPECT_TRUE(grid.CellCheck(1, 1));
    EXPECT_EQ(grid.CellText(1, 1), QString());
    EXPECT_EQ(grid.CellType(2, 1), 2);
    EXPECT_FALSE(grid.CellCheck(2, 1));
    EXPECT_TRUE(grid.CellCheck(3, 1));
    EXPECT_EQ(grid.CellType(4, 1), 7);
    EXPECT_EQ(grid.CellText(4, 1), QStringLiteral("ff8000")); // shown as the line holds it
    // The tag carries a pair of colours, white and then the value, written in upper case with a
    // prefix, while the cell text keeps the spelling of the line.
    EXPECT_EQ(grid.CellTag(4, 1).toString(), QStringLiteral("&cFFFFFF,&cFF8000"));
    EXPECT_EQ(grid.CellText(5, 1), QStringLiteral("abc"));
}

TEST(AttrGridRows, NewRowJoinsTheGroupOfTheLastLine)
{
    struct Case
    {
        const char* last; // "header", "child", "loose"
        const char* parent;
    };
    // A new line takes the last line as its guide: after a header it joins that header, after a
    // child it joins the child's group, and after a loose line it stays loose, which the empty
    // name stands for.
    const Case cases[] = {{"header", "G"}, {"child", "G"}, {"loose", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        AttrGridBox grid;
        grid.Event_Open();
        auto g = header(QStringLiteral("G"));
        grid.Lines = {g};
        if (QLatin1String(c.last) == QLatin1String("child"))
            grid.Lines.push_back(property(QStringLiteral("A"), g));
        else if (QLatin1String(c.last) == QLatin1String("loose"))
            grid.Lines.push_back(property(QStringLiteral("A"), nullptr));
        grid.LoadRows(false);
        const int rows = grid.ListCount();
        grid.NewRow(QStringLiteral("fresh"), QString(), true);
        const auto line = grid.Lines.back();
        EXPECT_EQ(line->Caption, QStringLiteral("fresh"));
        EXPECT_EQ(line->Type, 1);
        EXPECT_TRUE(line->Visible);
        EXPECT_EQ(line->Parent ? line->Parent->Name : QString(), QString::fromLatin1(c.parent));
        // Stops here if no row was added, because the cell reads below use the old row count as
        // the index of the new row.
        ASSERT_EQ(grid.ListCount(), rows + 1);
        EXPECT_EQ(grid.CellText(rows, 0), QStringLiteral("fresh")); // no colon until a rebuild
        EXPECT_EQ(grid.CellTag(rows, 0), QVariant(grid.LineCount() - 1));
        grid.Reload();
        EXPECT_EQ(grid.CellText(rows, 0), QStringLiteral("fresh:"));
    }
}

// Random visibility flips, expansions and collapses: after every step the rows are exactly
// the lines the shown rule gives, in order, and TrueRow maps both ways consistently.
TEST(AttrGridRows, RandomFoldingKeepsRowsAndLinesInStep)
{
    // The fixed seed lets a failing run be repeated, and the round and step in the failure message
    // say where it went wrong.
    std::mt19937 random(20261214);
    for (int round = 0; round < 20; ++round) {
        AttrGridBox grid;
        grid.Event_Open();
        grid.Hierarchical = true;
        AttrGridBox::LinePtr current;
        const int count = 3 + static_cast<int>(random() % 25);
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("L%1").arg(i);
            const unsigned kind = random() % 5;
            // One line in five on average is a header. Kind 1 clears the current group, so the
            // lines after it are loose too until the next header; kinds 2 to 4 join the current
            // group, if there is one.
            if (kind == 0) {
                current = header(name, random() % 4 != 0, random() % 2 == 0);
                grid.Lines.push_back(current);
            } else {
                // Now and then a loose line after a group, which ends the group.
                if (kind == 1)
                    current = nullptr;
                grid.Lines.push_back(property(name, current, 3, QString(), random() % 4 != 0));
            }
        }
        grid.LoadRows(false);
        for (int step = 0; step < 60; ++step) {
            // Action 0 flips a line's visibility and rebuilds, 1 expands and 2 collapses. The rows
            // are compared after every step, also when the chosen row is no folder or already has
            // the wanted state.
            const unsigned action = random() % 3;
            if (action == 0) {
                auto& line = grid.Lines[random() % grid.Lines.size()];
                line->Visible = !line->Visible;
                grid.Reload();
            } else if (grid.ListCount() > 0) {
                // The check for rows above is needed: with an empty list this would be a modulo by
                // zero.
                const int row = static_cast<int>(random() % static_cast<unsigned>(grid.ListCount()));
                if (grid.RowIsFolder(row))
                    grid.SetExpanded(row, action == 1);
            }
            // Expected rows by the shown rule, computed independently.
            QStringList expected;
            AttrGridBox::LinePtr head;
            for (const auto& line : grid.Lines) {
                // A header is remembered even when it is hidden, because its group must then
                // disappear with it. A property is left out only if its Parent is that header, so
                // a loose line after a collapsed group still counts as shown.
                if (line->isHeader) {
                    head = line;
                    if (line->Visible)
                        expected.append(line->Caption);
                } else if (line->Visible &&
                           !(head && line->Parent == head && (!head->Visible || !head->expanded))) {
                    expected.append(line->Caption + QLatin1Char(':'));
                }
            }
            ASSERT_EQ(rowNames(grid), expected) << "round " << round << " step " << step;
            for (int row = 0; row < grid.ListCount(); ++row) {
                const int index = grid.TrueRow(row, true);
                ASSERT_GE(index, 0);
                ASSERT_EQ(grid.TrueRow(index, false), row);
                ASSERT_EQ(grid.CellTag(row, 0).toString(), QString::number(index));
            }
            // The view's one-walk mapping of a window of rows gives what TrueRow gives row by row.
            const int first = static_cast<int>(random() % static_cast<unsigned>(grid.ListCount() + 2));
            const int window = static_cast<int>(random() % 12);
            const std::vector<int> shown = grid.ShownLines(first, window);
            // The window is cut off at the last row: with 5 rows, start 3 and window 8 give 2
            // lines, while start 6 gives -1, raised to 0.
            ASSERT_EQ(static_cast<int>(shown.size()), std::clamp(grid.ListCount() - first, 0, window));
            for (size_t k = 0; k < shown.size(); ++k)
                ASSERT_EQ(shown[k], grid.TrueRow(first + static_cast<int>(k), true));
        }
    }
}

// A rebuild tells the view once that the rows changed, however many rows it adds: the view
// measures its scroll range and schedules a repaint for each report.
TEST(AttrGridRows, RebuildingTheRowsIsReportedOnce)
{
    AttrGridBox grid;
    grid.Event_Open();
    grid.Hierarchical = true;
    for (int g = 0; g < 20; ++g) {
        // Groups 0, 3, 6 and so on up to 18 start collapsed, 7 of the 20. The other 13 show their
        // ten properties, which makes 20 + 130 = 150 rows.
        auto group = header(QStringLiteral("G%1").arg(g), true, g % 3 != 0);
        grid.Lines.push_back(group);
        for (int p = 0; p < 10; ++p)
            grid.Lines.push_back(property(QStringLiteral("P%1").arg(p), group));
    }
    int reports = 0;
    grid.RowsChanged = [&] { ++reports; };
    grid.LoadRows(false);
    EXPECT_EQ(reports, 1);
    EXPECT_GT(grid.ListCount(), 100);

    // Changes of their own are still reported one by one, and a batch left open by nobody
    // does not swallow them.
    reports = 0;
    // Row 0 is G0, which starts collapsed, so this adds ten rows under a single report.
    grid.SetExpanded(0, true);
    EXPECT_EQ(reports, 1);
    // No batch is open at this point. The call must not upset the count of open batches, or the
    // report for RemoveRow would be held back and the total would stay at 1.
    grid.endChanges();
    grid.RemoveRow(0);
    EXPECT_EQ(reports, 2);
}

} // namespace
