/*
 * Exercises what a click on a grid cell does for the different row types, mostly by calling
 * handleCellClick with a row, a column, a position inside the cell and a key text that is empty
 * for a mouse click. Each test builds headers and properties, calls LoadRows to turn them into
 * rows, and only then clicks. Results are checked on three sides that have to agree: the Value of
 * the line, the text or check state of the cell, and the reported changes. Two tests go in further
 * out, through Event_KeyDown or real mouse events on the viewport.
 */
#include "GridViewTestSupport.h"

#include <QImage>

namespace {

// Adds nothing to its base, which supplies grid, view and the recorded changes; the separate type
// gives these tests a suite name of their own.
struct ClickGrid : RecordingGridView
{
};

TEST_F(ClickGrid, RadioGroupKeepsOneCheckedWithinItsHeader)
{
    const auto a = addHeader(QStringLiteral("A"));
    const auto r1 = addProperty(QStringLiteral("r1"), a, 9, QStringLiteral("False"));
    const auto r2 = addProperty(QStringLiteral("r2"), a, 9, QStringLiteral("True"));
    // Added between r2 and r3 but hidden, so it gets no row: the rows are A 0, r1 1, r2 2, r3 3, B
    // 4 and the second r1 5. Clearing the group by walking rows alone would leave this line at
    // True.
    const auto hidden = addProperty(QStringLiteral("r4"), a, 9, QStringLiteral("True"), false);
    const auto r3 = addProperty(QStringLiteral("r3"), a, 9, QStringLiteral("False"));
    const auto b = addHeader(QStringLiteral("B"));
    const auto other = addProperty(QStringLiteral("r1"), b, 9, QStringLiteral("True"));
    grid.LoadRows(false);
    ASSERT_EQ(grid.CellType(rowOf(r3), 1), 2); // radio buttons are check-box cells

    EXPECT_TRUE(view.handleCellClick(rowOf(r3), 1, 4, 4, QString()));
    EXPECT_EQ(r1->Value, QStringLiteral("False"));
    EXPECT_EQ(r2->Value, QStringLiteral("False"));
    EXPECT_EQ(hidden->Value, QStringLiteral("False")); // no row, but part of the group
    EXPECT_EQ(r3->Value, QStringLiteral("True"));
    EXPECT_FALSE(grid.CellCheck(rowOf(r2), 1));
    EXPECT_TRUE(grid.CellCheck(rowOf(r3), 1));
    EXPECT_EQ(other->Value, QStringLiteral("True")); // the walk stops at the next header
    EXPECT_TRUE(grid.CellCheck(rowOf(other), 1));
    // Three lines may have been written, yet one change is reported, for the clicked button only.
    // The ASSERT also stops the test before changes[0] would read past an empty list.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].row, rowOf(r3));
    EXPECT_EQ(changes[0].name, QStringLiteral("A.r3"));
    EXPECT_EQ(changes[0].value, QStringLiteral("True"));
    EXPECT_EQ(grid.ListIndex, rowOf(r3));

    // Clicking the checked one clears it, leaving the group with none.
    EXPECT_TRUE(view.handleCellClick(rowOf(r3), 1, 4, 4, QString()));
    EXPECT_EQ(r3->Value, QStringLiteral("False"));
    EXPECT_FALSE(grid.CellCheck(rowOf(r3), 1));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].value, QStringLiteral("False"));
}

TEST_F(ClickGrid, CheckBoxesFollowClicksAndActivationKeys)
{
    const auto g = addHeader(QStringLiteral("G"));
    const auto box = addProperty(QStringLiteral("box"), g, 2, QStringLiteral("False"));
    const auto text = addProperty(QStringLiteral("text"), g, 1, QStringLiteral("t"));
    grid.LoadRows(false);
    // Event_KeyDown takes no row, so the selected row decides which box is toggled.
    grid.ListIndex = rowOf(box);
    // Return, line feed, Return + line feed and space toggle a check box like a click.
    const QString keys[] = {QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n"),
                            QStringLiteral(" ")};
    bool expected = false;
    for (const QString& key : keys) {
        // Starting from False, the four keys give True, False, True, False, so the box is clear
        // again when the loop ends.
        expected = !expected;
        EXPECT_TRUE(view.Event_KeyDown(key));
        EXPECT_EQ(grid.CellCheck(rowOf(box), 1), expected);
        EXPECT_EQ(box->Value, expected ? QStringLiteral("True") : QStringLiteral("False"));
    }
    EXPECT_EQ(changes.size(), 4u);
    // A state that disagrees with the value ends with the value of the new state.
    box->Value = QStringLiteral("True");
    // The cell is now unchecked while the value says True. The click flips the cell to checked and
    // writes True from that; flipping the value instead would have given False.
    grid.SetCellCheck(rowOf(box), 1, false);
    view.handleCellClick(rowOf(box), 1, 2, 2, QString());
    EXPECT_EQ(box->Value, QStringLiteral("True"));

    // A space on any other cell is left to the list.
    grid.ListIndex = rowOf(text);
    changes.clear();
    EXPECT_FALSE(view.Event_KeyDown(QStringLiteral(" ")));
    EXPECT_EQ(grid.ListIndex, rowOf(text));
    EXPECT_TRUE(changes.empty());
}

TEST_F(ClickGrid, EntryChecksRejectRowsAndColumnsOutside)
{
    const auto g = addHeader(QStringLiteral("G"));
    addProperty(QStringLiteral("p"), g, 3);
    grid.LoadRows(false);
    // The grid has rows 0 and 1 and columns 0 and 1, so the pairs lie one step outside each end.
    // ListIndex still being -1 afterwards shows that a rejected click selects nothing, with or
    // without a key.
    for (const auto& [row, column] : {std::pair{-1, 1}, std::pair{2, 1}, std::pair{1, -1}, std::pair{1, 2}}) {
        EXPECT_FALSE(view.handleCellClick(row, column, 0, 0, QString())) << row << "," << column;
        EXPECT_FALSE(view.handleCellClick(row, column, 0, 0, QStringLiteral("\r"))) << row << "," << column;
    }
    EXPECT_EQ(grid.ListIndex, -1);
    // A click in the name column selects the row and changes nothing else.
    EXPECT_TRUE(view.handleCellClick(1, 0, 5, 5, QString()));
    EXPECT_EQ(grid.ListIndex, 1);
    EXPECT_EQ(view.ActiveCell(), nullptr);
}

TEST_F(ClickGrid, HeaderButtonIsHitWithinItsFivePixelMargin)
{
    grid.CreateButton(QStringLiteral("Add"), 7);
    const auto tools = addHeader(QStringLiteral("Tools"));
    tools->hasButton = true;
    tools->ButtonID = 7;
    const auto lone = addHeader(QStringLiteral("Lone"));
    lone->hasButton = true;
    lone->ButtonID = 99; // no such button
    const auto p = addProperty(QStringLiteral("p"), lone, 3);
    grid.LoadRows(false);
    // Selecting p first makes the later check meaningful: a click on the header's button cell has
    // to leave this selection as it was.
    grid.ListIndex = rowOf(p);
    QStringList pressed;
    grid.ButtonPressed = [&](const QString& header, const QString& caption) {
        pressed << header + "/" + caption;
    };

    const int w = view.ColumnWidth(1);
    const int pic = grid.CustomButtons[0].Pic.width();
    // The button reaches five pixels left of its picture: w - pic - 6 is just outside and w - pic
    // - 5 is the first hit. Both clicks return true, so the result tells that the click was
    // handled, not that the button was pressed.
    EXPECT_TRUE(view.handleCellClick(rowOf(tools), 1, w - pic - 6, 3, QString()));
    EXPECT_TRUE(pressed.isEmpty());
    EXPECT_TRUE(view.handleCellClick(rowOf(tools), 1, w - pic - 5, 3, QString()));
    EXPECT_EQ(pressed, QStringList{"Tools/Add"});
    EXPECT_EQ(grid.ListIndex, rowOf(p)); // the header row is never selected by its button cell
    // A key (x = 0) does not press it.
    EXPECT_TRUE(view.handleCellClick(rowOf(tools), 1, 0, 0, QStringLiteral("\r")));
    EXPECT_EQ(pressed.size(), 1);
    // The position is within the margin, but no button has the ID 99, so the click is handled and
    // nothing is added to pressed, which is never cleared and stays at one entry.
    EXPECT_TRUE(view.handleCellClick(rowOf(lone), 1, w - 1, 3, QString()));
    EXPECT_EQ(pressed.size(), 1);

    // In a flat list a header's other cells select it; in a folded list they are the list's.
    EXPECT_TRUE(view.handleCellClick(rowOf(tools), 0, 3, 3, QString()));
    EXPECT_EQ(grid.ListIndex, rowOf(tools));
    grid.Hierarchical = true;
    // Rows are loaded again after switching to the folded list, and the selection is reset so that
    // a header wrongly selected by the click would show.
    grid.LoadRows(false);
    grid.ListIndex = -1;
    EXPECT_FALSE(view.handleCellClick(rowOf(tools), 0, 30, 3, QString()));
    EXPECT_EQ(grid.ListIndex, -1);
}

TEST_F(ClickGrid, RatingTakesTheStarCountFromTheClick)
{
    const auto g = addHeader(QStringLiteral("G"));
    const auto rank = addProperty(QStringLiteral("rank"), g, 10, QStringLiteral("2"));
    grid.LoadRows(false);
    ASSERT_EQ(grid.Star.width(), 11);
    // Neighbouring pixels pin the edges: 6 and 7 for the first star, 19 and 20 for the second, 52
    // and 53 for the fifth. From the second star on, the tested starts 20, 31, 42 and 53 lie one
    // star width of 11 apart, and 200 shows the cap at five.
    const std::pair<int, const char*> cases[] = {{6, "0"},  {7, "1"},  {19, "1"}, {20, "2"},  {31, "3"},
                                                 {42, "4"}, {52, "4"}, {53, "5"}, {200, "5"}, {0, "0"}};
    for (const auto& [x, stars] : cases) {
        changes.clear();
        EXPECT_TRUE(view.handleCellClick(rowOf(rank), 1, x, 5, QString()));
        EXPECT_EQ(rank->Value, QString::fromLatin1(stars)) << x;
        EXPECT_EQ(grid.CellText(rowOf(rank), 1), QString::fromLatin1(stars)) << x;
        ASSERT_EQ(changes.size(), 1u) << x; // raised also when the rating stays
        EXPECT_EQ(changes[0].name, QStringLiteral("G.rank"));
    }
    // Return on the row rates 0.
    rank->Value = QStringLiteral("3");
    grid.ListIndex = rowOf(rank);
    EXPECT_TRUE(view.Event_KeyDown(QStringLiteral("\r")));
    EXPECT_EQ(rank->Value, QStringLiteral("0"));
}

TEST_F(ClickGrid, NumericUpDownStepsOnItsArrows)
{
    const auto g = addHeader(QStringLiteral("Position"));
    const auto x = addProperty(QStringLiteral("X"), g, 12, QStringLiteral("5"));
    const auto word = addProperty(QStringLiteral("Y"), g, 12, QStringLiteral("left"));
    // With rows 18 high the arrows meet in the middle: y = 9 still steps up, from 5 to 6, and y =
    // 10 steps down, back to 5.
    grid.DefaultRowHeight = 18;
    grid.LoadRows(false);
    const int w = view.ColumnWidth(1);
    const int arrows = grid.ButtonPopupArrow.width();
    view.handleCellClick(rowOf(x), 1, w - arrows - 2, 9, QString());
    EXPECT_EQ(x->Value, QStringLiteral("6"));
    view.handleCellClick(rowOf(x), 1, w - 1, 10, QString());
    EXPECT_EQ(x->Value, QStringLiteral("5"));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].name, QStringLiteral("Position.X"));
    // Text that is no number counts as 0 when stepped, so one step down from "left" gives -1.
    view.handleCellClick(rowOf(word), 1, w - 1, 12, QString());
    EXPECT_EQ(word->Value, QStringLiteral("-1"));
    // Left of the arrows the text is edited in place.
    view.handleCellClick(rowOf(x), 1, w - arrows - 3, 9, QString());
    ASSERT_NE(view.ActiveCell(), nullptr);
    EXPECT_EQ(grid.LastEditCell, QString::number(rowOf(x)) + QStringLiteral(",1"));
}

TEST_F(ClickGrid, HostMayEditTextCellsItself)
{
    const auto g = addHeader(QStringLiteral("G"));
    const auto action = addProperty(QStringLiteral("action"), g, 3, QStringLiteral("play"));
    grid.LoadRows(false);
    // Returning true means the host has done the editing: the text it left in value goes to both
    // the line and the cell, no editor opens, and no change is recorded, since the host already
    // knows.
    grid.CellCustomEdit = [](int, int, int type, const QString& name, QString& value) {
        EXPECT_EQ(type, 3);
        EXPECT_EQ(name, QStringLiteral("G.action"));
        value = QStringLiteral("play_pause");
        return true;
    };
    EXPECT_TRUE(view.handleCellClick(rowOf(action), 1, 5, 5, QString()));
    EXPECT_EQ(action->Value, QStringLiteral("play_pause"));
    EXPECT_EQ(grid.CellText(rowOf(action), 1), QStringLiteral("play_pause"));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(view.ActiveCell(), nullptr);
}

TEST_F(ClickGrid, HostCellClickComesFirst)
{
    const auto g = addHeader(QStringLiteral("G"));
    const auto p = addProperty(QStringLiteral("p"), g, 3, QStringLiteral("v"));
    grid.LoadRows(false);
    QString asked;
    // The handler captures this by reference, so changing it below alters the reply without
    // installing a new handler.
    bool answer = true;
    grid.CellClick = [&](int, int, int, int, const QString& name) {
        asked = name;
        return answer;
    };
    const QRect cell = view.cellRect(rowOf(p), 1);
    // A real mouse event at the cell's centre covers the way from the viewport to the host's
    // handler. While the handler returns true the grid neither selects the row nor opens an
    // editor; the same click does both once it returns false.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(asked, QStringLiteral("G.p"));
    EXPECT_EQ(view.ActiveCell(), nullptr);
    EXPECT_EQ(grid.ListIndex, -1);
    answer = false;
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_NE(view.ActiveCell(), nullptr);
    EXPECT_EQ(grid.ListIndex, rowOf(p));
}

} // namespace
