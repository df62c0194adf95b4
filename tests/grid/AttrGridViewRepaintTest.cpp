#include "GridViewTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>

namespace {

// The pixels that differ between two pictures of one size (all of them when the sizes differ).
int differentPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return std::max(a.width() * a.height(), b.width() * b.height());
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += (a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu) ? 1 : 0;
    return count;
}

// A grid with many rows of every painted cell type, grid lines and a selected row: enough to
// see a row drawn in the wrong place or with another row's content.
struct TallGridView : GridView
{
    void fillTall(int groups)
    {
        const int types[] = {3, 12, 5, 6, 7, 2, 10, 4, 1};
        for (int g = 0; g < groups; ++g) {
            const auto group = addHeader(QStringLiteral("Group %1 with a long caption").arg(g));
            for (int p = 0; p < 9; ++p) {
                const int type = types[(g + p) % 9];
                QString value = QStringLiteral("value %1 of a property that does not fit").arg(g * 9 + p);
                if (type == 7)
                    value = QStringLiteral("#3366CC");
                else if (type == 2)
                    value = p % 2 ? QStringLiteral("True") : QStringLiteral("False");
                else if (type == 10)
                    value = QString::number(p % 6);
                addProperty(QStringLiteral("Property %1").arg(p), group, type, value);
            }
        }
        grid.Hierarchical = true;
        grid.CustomGridLinesHorizontal = 2;
        grid.CustomGridLinesVertical = 3;
        grid.LoadRows(false);
        grid.ListIndex = 12;
    }

    // What the screen shows: the window's stored pixels, not a fresh paint of the widget.
    QImage screen()
    {
        QCoreApplication::processEvents();
        const QPoint corner = view.viewport()->mapTo(&view, QPoint(0, 0));
        return view.screen()
            ->grabWindow(view.winId(), corner.x(), corner.y(), view.viewport()->width(),
                         view.viewport()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    QImage fullRepaint()
    {
        view.viewport()->update();
        return screen();
    }

    int visibleRows() const
    {
        const int rh = view.RowHeight();
        return (view.viewport()->height() - view.HeadingHeight() + rh - 1) / rh;
    }
};

TEST_F(TallGridView, ScrollingMovesThePaintedRowsAndShowsWhatAFullRepaintShows)
{
    fillTall(40);
    grid.SetHasHeading(true);
    grid.SetHeadings(QStringLiteral("Property\tValue"));
    const QImage start = fullRepaint();
    ASSERT_EQ(start.size(), view.viewport()->size());

    // Down a row, down a few, up again, by a page and back to the top: each time only the rows
    // that come into view are painted, and the screen is what a full repaint gives.
    const int moves[] = {1, 3, 7, -2, -1, visibleRows() - 2, -(visibleRows() - 2), 40, -50};
    QImage before = start;
    for (const int move : moves) {
        const int painted = view.paintedRows();
        view.setScrollPosition(view.ScrollPosition() + move);
        const QImage after = screen();
        const int repainted = view.paintedRows() - painted;
        EXPECT_GT(differentPixels(after, before), 0) << move;
        if (std::abs(move) < visibleRows()) {
            EXPECT_LE(repainted, std::abs(move) + 1) << move;
        }
        const QImage full = fullRepaint();
        EXPECT_EQ(view.paintedRows() - painted - repainted, visibleRows()) << move;
        EXPECT_EQ(differentPixels(after, full), 0) << "after a scroll of " << move;
        before = after;
    }
    EXPECT_EQ(view.ScrollPosition(), 0);
    EXPECT_EQ(differentPixels(before, start), 0);

    // With a cell editor open over a row, the editor moves with its row. Its caret stays still:
    // a blink between the two pictures (on a busy machine the pictures can lie half a second
    // apart) would be a difference of the caret, not of the scroll.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const int edited = 6;
    view.EditCell(edited, 1);
    ASSERT_TRUE(view.ActiveCell());
    (void)fullRepaint();
    view.setScrollPosition(2);
    const QImage scrolled = screen();
    EXPECT_EQ(view.ActiveCell()->geometry().top(), view.cellRect(edited, 1).top() + 1);
    EXPECT_EQ(differentPixels(scrolled, fullRepaint()), 0);
    QApplication::setCursorFlashTime(flashTime);
}

// A value the program gives the grid by name (the canvas's rectangle, a loaded element) reaches
// the screen by itself: what the window shows is what the grid drawn afresh shows, with no
// repaint asked for and no click into the grid.
TEST_F(TallGridView, AValueGivenByNameReachesTheScreenWithoutARepaint)
{
    fillTall(2);
    struct Case
    {
        const char* name;
        const char* value;
    } cases[] = {
        {"Group 0 with a long caption.Property 0", "120"},     // a text cell
        {"Group 0 with a long caption.Property 5", "False"},   // a check box
        {"Group 0 with a long caption.Property 4", "#CC3300"}, // a colour
        {"Group 1 with a long caption.Property 8", "+34"},
        {"Group 0 with a long caption.Property 0", "120"}, // the same again: nothing to do
    };
    QImage before = fullRepaint();
    for (const Case& c : cases) {
        const QString previous = grid.CellValue(QLatin1String(c.name), false);
        grid.setCellValue(QLatin1String(c.name), false, QLatin1String(c.value));
        ASSERT_EQ(grid.CellValue(QLatin1String(c.name), false), QLatin1String(c.value)) << c.name;
        const QImage shown = screen();
        EXPECT_EQ(differentPixels(shown, shot()), 0) << c.name << " = " << c.value;
        EXPECT_EQ(differentPixels(shown, before) > 0, previous != QLatin1String(c.value)) << c.name;
        before = shown;
    }
}

TEST_F(TallGridView, ATallGridInAShortViewPaintsOnlyTheRowsOnScreen)
{
    view.resize(300, 160);
    fillTall(60);
    ASSERT_GT(grid.ListCount(), 500);
    (void)fullRepaint();

    int painted = view.paintedRows();
    view.viewport()->repaint();
    EXPECT_EQ(view.paintedRows() - painted, visibleRows());
    EXPECT_LT(visibleRows(), 12);

    // Far down the list it is the same few rows.
    view.setScrollPosition(450);
    (void)screen();
    painted = view.paintedRows();
    view.viewport()->repaint();
    EXPECT_EQ(view.paintedRows() - painted, visibleRows());

    // A changed cell repaints its own row only.
    painted = view.paintedRows();
    view.viewport()->repaint(view.cellRect(452, 1));
    EXPECT_EQ(view.paintedRows() - painted, 1);
}

TEST_F(TallGridView, FillingTheGridAddsNoWidgets)
{
    const auto widgets = view.findChildren<QWidget*>().size();
    fillTall(60);
    (void)fullRepaint();
    EXPECT_GT(grid.ListCount(), 500);
    EXPECT_EQ(view.findChildren<QWidget*>().size(), widgets);
}

// Texts are measured once and kept; what is drawn from the kept measures is what a view that
// measures everything afresh draws.
TEST_F(TallGridView, MeasuredTextsAreKeptUntilAValueTheFontOrTheWidthChanges)
{
    // A second view with the same lines measures everything afresh.
    AttrGridView fresh;
    fresh.resize(view.size());
    fresh.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
    fillTall(3);
    fresh.grid().Lines = grid.Lines;
    fresh.grid().Hierarchical = true;
    fresh.grid().CustomGridLinesHorizontal = 2;
    fresh.grid().CustomGridLinesVertical = 3;
    fresh.grid().LoadRows(false);
    fresh.grid().ListIndex = grid.ListIndex;
    grid.hasFocus = true;
    fresh.grid().hasFocus = true;
    const auto freshShot = [&fresh] {
        return fresh.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };

    // The scroll bar the rows need narrows the columns once they are laid out.
    (void)fullRepaint();
    (void)fullRepaint();
    const int measured = view.measuredTexts();
    EXPECT_GT(measured, visibleRows());

    // The same screen again: nothing is measured.
    (void)fullRepaint();
    EXPECT_EQ(view.measuredTexts(), measured);

    // A new value: its text alone is measured (its width and its shortened form).
    const QString name = QStringLiteral("Group 0 with a long caption.Property 0");
    const auto line = grid.GetLine(name);
    ASSERT_TRUE(line);
    grid.setCellValue(name, false, QStringLiteral("a new value"));
    fresh.grid().setCellValue(name, false, QStringLiteral("a new value"));
    const QImage changed = fullRepaint();
    EXPECT_GT(view.measuredTexts(), measured);
    EXPECT_LE(view.measuredTexts(), measured + 2);
    EXPECT_EQ(differentPixels(changed, freshShot()), 0);

    // Narrower columns shorten the texts again, and the captions that no longer fit say so.
    int before = view.measuredTexts();
    view.resize(180, view.height());
    fresh.resize(180, fresh.height());
    const QImage narrow = fullRepaint();
    EXPECT_GT(view.measuredTexts(), before);
    EXPECT_TRUE(line->Condensed);
    EXPECT_EQ(differentPixels(narrow, freshShot()), 0);

    // Another text size is another font: measured anew.
    before = view.measuredTexts();
    view.setTextSize(16);
    fresh.setTextSize(16);
    const QImage larger = fullRepaint();
    EXPECT_GT(view.measuredTexts(), before);
    EXPECT_EQ(differentPixels(larger, freshShot()), 0);

    // So is another application font, though the grid's own settings stay the same.
    const QFont original = QApplication::font();
    QFont other = original;
    other.setFamily(QStringLiteral("DejaVu Serif"));
    QApplication::setFont(other);
    before = view.measuredTexts();
    const QImage serif = fullRepaint();
    const QImage freshSerif = freshShot();
    QApplication::setFont(original);
    EXPECT_GT(view.measuredTexts(), before);
    EXPECT_EQ(differentPixels(serif, freshSerif), 0);
}

// Kept glyphs serve plain texts without decoration: an underlined value still shows its
// underline.
TEST_F(GridView, UnderlinedValuesKeepTheirUnderline)
{
    const auto group = addHeader(QStringLiteral("Text"));
    const auto plain = addProperty(QStringLiteral("Plain"), group, 3, QStringLiteral("MMMMMMMM"));
    grid.LoadRows(false);
    const QRect cell = view.cellRect(rowOf(plain), 1);
    // The longest run of dark pixels along one pixel row of the plain value's cell.
    const auto longestRun = [&](const QImage& image) {
        int longest = 0;
        for (int y = cell.top(); y < cell.bottom(); ++y) {
            int run = 0;
            for (int x = cell.left(); x < cell.right(); ++x) {
                run = qGray(image.pixel(x, y)) < 100 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return longest;
    };
    view.viewport()->repaint();
    const QImage before = shot();
    const int withoutUnderline = longestRun(before);

    grid.valueStyle->Underline = true;
    view.viewport()->repaint();
    const QImage underlined = shot();
    EXPECT_GT(longestRun(underlined), withoutUnderline + 20);

    grid.valueStyle->Underline = false;
    view.viewport()->repaint();
    EXPECT_EQ(longestRun(shot()), withoutUnderline);
}

} // namespace
