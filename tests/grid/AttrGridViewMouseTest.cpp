/*
 * Feeds pointer, wheel and click input to a grid view and checks how it answers: cursor shape,
 * rating preview, help tags, text size and folding. Most tests call the view's Event_ handlers
 * directly with viewport coordinates; the modifier and triangle tests send real Qt events instead.
 * The fixture adds its lines, loads them as rows and paints once before each test. After a caption
 * changes, the rows must be loaded and painted again before the results are read.
 */
#include "GridViewTestSupport.h"

#include "platform/Graphics.h"

#include <QApplication>
#include <QWheelEvent>

namespace {

// Holds one header and four properties of different cell types (3, 4, 10 and 1), so a test can
// pick the line whose type it needs. Only the text line has a help tag of its own.
struct MouseGrid : GridView
{
    AttrGridBox::LinePtr group, text, multi, rank, plain;
    void SetUp() override
    {
        GridView::SetUp();
        group = addHeader(QStringLiteral("Group"));
        text = addProperty(QStringLiteral("Text"), group, 3, QStringLiteral("t"));
        text->HelpTag = QStringLiteral("typed text");
        multi = addProperty(QStringLiteral("Multi"), group, 4, QStringLiteral("m"));
        rank = addProperty(QStringLiteral("Rank"), group, 10, QStringLiteral("1"));
        plain = addProperty(QStringLiteral("Plain"), group, 1, QStringLiteral("p"));
        grid.LoadRows(false);
        grid.DefaultHelpTag = QStringLiteral("the grid");
        // repaint() paints at once, where update() would wait for the event loop, so each test
        // starts from a painted grid.
        view.viewport()->repaint();
    }
    // Gives the viewport point x pixels right of the cell's left edge and 3 below its top. The row
    // is looked up on each call, so the result stays right after the rows are loaded again.
    QPoint at(const AttrGridBox::LinePtr& line, int column, int x) const
    {
        const QRect cell = view.cellRect(rowOf(line), column);
        return QPoint(cell.left() + x, cell.top() + 3);
    }
    // Calls the handler directly; the real pointer does not move and no event is queued.
    void move(const QPoint& p) { view.Event_MouseMove(p.x(), p.y()); }
};

TEST_F(MouseGrid, CursorChangesOnTextAreasOnly)
{
    move(at(text, 1, 5));
    EXPECT_TRUE(grid.isIBeam);
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::IBeamCursor);
    move(QPoint(5, view.viewport()->height() - 2)); // below the last row
    EXPECT_FALSE(grid.isIBeam);
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(view.HelpTag(), QStringLiteral("the grid"));

    // Over a multi-line cell the text area ends 3 pixels before its edit button.
    const int w = view.ColumnWidth(0) + view.ColumnWidth(1);
    // With w = 200 and a button 16 wide, x = 180 is the last text pixel and 181 the first that is
    // not.
    const int button = grid.ButtonEdit.width();
    const int y = at(multi, 1, 0).y();
    move(QPoint(w - button - 4, y));
    EXPECT_TRUE(grid.isIBeam);
    move(QPoint(w - button - 3, y));
    EXPECT_FALSE(grid.isIBeam);
    // The value column alone does not give the I-beam: a type 1 cell keeps the arrow.
    move(at(plain, 1, 5));
    EXPECT_FALSE(grid.isIBeam);
}

TEST_F(MouseGrid, RatingPreviewCountsStarsFromTheCellEdge)
{
    // Each pair is a distance from the cell's left edge and the stars it previews. The counts fit
    // d / 11 rounded down (32 gives 2, 54 gives 4), except that 7 already counts as one star and
    // the count stops at 5, as 140 shows.
    const std::pair<int, int> cases[] = {{6, 0},  {7, 1},  {21, 1}, {22, 2}, {32, 2},
                                         {33, 3}, {54, 4}, {55, 5}, {140, 5}};
    for (const auto& [d, count] : cases) {
        move(at(rank, 1, d));
        // RankMouseOver holds the row, the column and the star count under the pointer.
        EXPECT_EQ(grid.RankMouseOver[0], rowOf(rank)) << d;
        EXPECT_EQ(grid.RankMouseOver[1], 1) << d;
        EXPECT_EQ(grid.RankMouseOver[2], count) << d;
    }
    // Leaving the rows clears the preview.
    move(QPoint(5, view.viewport()->height() - 2));
    // -1 means no preview; a count of 0 would be a valid preview of no stars.
    EXPECT_EQ(grid.RankMouseOver[0], -1);
    EXPECT_EQ(grid.RankMouseOver[2], -1);
}

TEST_F(MouseGrid, HelpTagsFollowTheLineAndCondensedCaptions)
{
    move(at(text, 1, 5));
    EXPECT_EQ(view.HelpTag(), QStringLiteral("typed text"));
    EXPECT_TRUE(grid.CellHelpTag(rowOf(text), 1).isEmpty());
    move(at(plain, 0, 5));
    // A line without a help tag empties the view's tag; DefaultHelpTag shows only off the rows.
    EXPECT_TRUE(view.HelpTag().isEmpty());

    // A caption too wide for its cell shows the line's name as the cell's help tag.
    text->Caption = QStringLiteral("A caption far too long to be shown whole in its narrow column");
    grid.LoadRows(false);
    view.viewport()->repaint();
    ASSERT_TRUE(text->Condensed);
    // Passing over the plain line first empties the view's tag. Without this step the last check
    // could not tell a tag left alone from one set to "typed text".
    move(at(plain, 1, 5));
    move(at(text, 0, 5));
    EXPECT_EQ(grid.CellHelpTag(rowOf(text), 0), QStringLiteral("Text"));
    EXPECT_TRUE(view.HelpTag().isEmpty()); // left as it was
    // Widening the column and painting again clears the mark.
    grid.SetColumnWidths(QStringLiteral("95% 5%"));
    text->Caption = QStringLiteral("Text");
    grid.LoadRows(false);
    view.viewport()->repaint();
    EXPECT_FALSE(text->Condensed);
}

// The list takes the system font's size until the wheel sets one: its rows grow with a larger
// system font, and the wheel steps from the size shown, also past the usual bounds' top.
TEST_F(MouseGrid, TheListFollowsTheSystemFont)
{
    EXPECT_EQ(view.TextSize(), 0);
    // The font belongs to the whole application, so it is put back before the usual row height is
    // compared at the end.
    const QFont saved = QApplication::font();
    const int usual = view.RowHeight();
    QFont large = saved;
    large.setPointSize(20);
    QApplication::setFont(large);
    const QFontMetricsF metrics(large);
    EXPECT_GE(view.RowHeight(), metrics.height());
    EXPECT_GT(view.RowHeight(), usual);
    const int shown = Graphics::systemScaled(12);
    // The size shown must lie above the wheel's usual top of 24 for the next steps to mean
    // anything. If it is 30, a step up stays at 30 and a step down gives 29, not 24.
    ASSERT_GT(shown, 24);
    view.Event_MouseWheel(0, 0, 0, 120, true);
    EXPECT_EQ(view.TextSize(), shown);
    view.Event_MouseWheel(0, 0, 0, -120, true);
    EXPECT_EQ(view.TextSize(), shown - 1);
    QApplication::setFont(saved);
    // Size 0 drops the size set by the wheel, and the rows follow the system font again.
    view.setTextSize(0);
    EXPECT_EQ(view.RowHeight(), usual);
}

TEST_F(MouseGrid, ControlWheelSetsTheTextSizeWithinBounds)
{
    view.setTextSize(12);
    // Steps of one point from 12 would reach 32 after 20 turns; the size stops at 24.
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(view.Event_MouseWheel(0, 0, 0, 120, true));
    EXPECT_EQ(view.TextSize(), 24);
    // A delta of -1 steps down too, so the sign counts and not a full notch of 120. The size stops
    // at 8.
    for (int i = 0; i < 30; ++i)
        view.Event_MouseWheel(0, 0, 0, -1, true);
    EXPECT_EQ(view.TextSize(), 8);
    // A zero delta with the control key is still reported as handled, but changes nothing.
    EXPECT_TRUE(view.Event_MouseWheel(0, 0, 0, 0, true));
    EXPECT_EQ(view.TextSize(), 8);
    // Without Control and without a pop-up the list scrolls as usual.
    EXPECT_FALSE(view.Event_MouseWheel(0, 0, 0, 120, false));
}

// The control key of the wheel is Ctrl, or Meta.
TEST_F(MouseGrid, CtrlOrMetaWithTheWheelSizesTheText)
{
    const struct
    {
        Qt::KeyboardModifiers modifiers;
        int size;
    } cases[] = {{Qt::ControlModifier, 13}, {Qt::MetaModifier, 13}, {Qt::NoModifier, 12}};
    for (const auto& c : cases) {
        view.setTextSize(12);
        // Sent as a real event, so the view has to read the modifiers itself. An angle delta of
        // 120 is one notch, which takes 12 to 13.
        QWheelEvent wheel(QPointF(5, 5), view.viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, c.modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &wheel);
        EXPECT_EQ(view.TextSize(), c.size) << c.modifiers;
    }
}

TEST_F(MouseGrid, DoubleClickFoldsHeadersOrReportsToTheHost)
{
    grid.Hierarchical = true;
    grid.LoadRows(false);
    int doubleClicks = 0;
    grid.DoubleClick = [&] { ++doubleClicks; };
    const int rows = grid.ListCount();
    // Event_DoubleClick takes no position; it acts on the row selected through ListIndex.
    grid.ListIndex = rowOf(group);
    view.Event_DoubleClick();
    EXPECT_FALSE(group->expanded);
    EXPECT_EQ(grid.ListCount(), 1);
    view.Event_DoubleClick();
    EXPECT_TRUE(group->expanded);
    EXPECT_EQ(grid.ListCount(), rows);
    // Folding and unfolding a header is the view's own work, so the host's callback is not run for
    // it.
    EXPECT_EQ(doubleClicks, 0);
    grid.ListIndex = rowOf(plain);
    view.Event_DoubleClick();
    EXPECT_EQ(doubleClicks, 1);

    // The disclosure triangle folds with one click.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(group, 0, 8));
    EXPECT_FALSE(group->expanded);
    EXPECT_EQ(grid.ListCount(), 1);
}

TEST_F(MouseGrid, ColumnHeadingsNeverSort)
{
    EXPECT_TRUE(view.Event_HeaderPressed(0));
    EXPECT_TRUE(view.Event_SortColumn(1));
}

TEST_F(MouseGrid, CellPositionOnScreen)
{
    int x = 0;
    int y = 0;
    view.getCellXY(0, 0, x, y);
    // The results are screen coordinates, written through the two reference arguments.
    EXPECT_EQ(QPoint(x, y), view.viewport()->mapToGlobal(QPoint(0, 0)));
    view.getCellXY(2, 1, x, y);
    EXPECT_EQ(QPoint(x, y), view.viewport()->mapToGlobal(view.cellRect(2, 1).topLeft()));
}

TEST_F(MouseGrid, ChangeSizeStartsFromTheDefaultSize)
{
    view.ChangeSize(0);
    const int size = grid.nameStyle->TextSize;
    EXPECT_GT(size, 0);
    EXPECT_EQ(grid.headerStyle->TextSize, size);
    EXPECT_EQ(view.TextSize(), size);
    view.ChangeSize(2);
    // Each call adds to the size the one before it left, so two steps of 2 give size + 4.
    view.ChangeSize(2);
    EXPECT_EQ(grid.valueStyle->TextSize, size + 4);
    EXPECT_EQ(view.TextSize(), size + 4);
}

} // namespace
