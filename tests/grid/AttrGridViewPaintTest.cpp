/*
 * Paints small grids and checks single pixels, or counts of pixels, in a picture of the result. A
 * typical test adds lines, loads them as rows, repaints the viewport, takes a picture with shot()
 * and finds its sample points from cellRect(). A picture does not follow later changes, so each
 * change of state needs a new repaint and a new shot. The last two tests need no grid: they call
 * static functions of the view for reading colours and drawing dotted lines.
 */
#include "GridViewTestSupport.h"

#include "platform/Graphics.h"

namespace {

// Accepts a range of reds, since smoothed text blends its colour with the background at the edges.
// Pure red passes; white fails because its green is 255.
bool isAlert(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

// Counts the pixels of the area that pass the test. QRect's right() and bottom() are the last
// pixels inside it, hence <= in both loops. The area must lie within the image.
int countPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

TEST_F(GridView, ColourCellShowsItsSwatchAndButton)
{
    const auto colours = addHeader(QStringLiteral("Colours"));
    const auto red = addProperty(QStringLiteral("Red"), colours, 7, QStringLiteral("#FF0000"));
    const auto empty = addProperty(QStringLiteral("None"), colours, 7);
    grid.LoadRows(false);
    view.viewport()->repaint();

    const QRect redCell = view.cellRect(rowOf(red), 1);
    const QImage image = shot();
    // The whole unselected cell is the colour, up to the button at its right end.
    EXPECT_EQ(pixel(image, redCell.left(), redCell.top()), 0xFF0000u);
    EXPECT_EQ(pixel(image, redCell.right() - 16, redCell.bottom()), 0xFF0000u);
    const int k = grid.ButtonColor.width();
    // The button ends 2 pixels before the cell does and is centred in its height. In a cell at 100
    // that is 100 wide, a button 14 wide starts at 184.
    const int buttonLeft = redCell.left() + redCell.width() - k - 2;
    const int middle = redCell.top() + (redCell.height() - grid.ButtonColor.height()) / 2;
    // The button's red dot lies on the swatch.
    EXPECT_EQ(pixel(image, buttonLeft + 3, middle + 7), 0xFF0000u);
    // The blue dot is what proves the button was drawn, as the red one looks the same as the
    // swatch.
    EXPECT_EQ(pixel(image, buttonLeft + 7, middle + 3), 0x0000FFu);
    // The text is drawn in the tag's text colour: white on red.
    EXPECT_GT(countPixels(image, redCell.adjusted(0, 0, -k - 4, 0),
                          [](QRgb p) { return (p & 0xFFFFFFu) == 0xFFFFFFu; }),
              0);

    // A colour cell with no text has no swatch, only its button on the value background.
    const QRect emptyCell = view.cellRect(rowOf(empty), 1);
    EXPECT_EQ(pixel(image, emptyCell.left() + 2, emptyCell.top() + 2), 0xFFFFFFu);
    // The same blue dot, found from the empty cell's edges, with the button taken as 11 pixels
    // high.
    EXPECT_EQ(pixel(image, emptyCell.left() + emptyCell.width() - k - 2 + 7,
                    emptyCell.top() + (emptyCell.height() - 11) / 2 + 3),
              0x0000FFu);

    // Selected, the swatch leaves a margin in the selection colour.
    grid.ListIndex = rowOf(red);
    // The selection has another colour while the grid has the focus, so the focus is taken away
    // before painting.
    view.clearFocus();
    ASSERT_FALSE(grid.hasFocus);
    view.viewport()->repaint();
    const QImage selected = shot();
    EXPECT_EQ(pixel(selected, redCell.left(), redCell.top()), 0xD4D0C8u); // no focus
    // The swatch starts 1 pixel in from the left and 2 down from the top; the pixel just above
    // this one still belongs to the margin.
    EXPECT_EQ(pixel(selected, redCell.left() + 1, redCell.top() + 2), 0xFF0000u);
    EXPECT_EQ(pixel(selected, redCell.left() + 1, redCell.top() + 1), 0xD4D0C8u);
}

TEST_F(GridView, CheckBoxShowsItsCheckState)
{
    const auto group = addHeader(QStringLiteral("Flags"));
    const auto on = addProperty(QStringLiteral("On"), group, 2, QStringLiteral("True"));
    const auto off = addProperty(QStringLiteral("Off"), group, 2, QStringLiteral("False"));
    grid.LoadRows(false);
    view.viewport()->repaint();
    const QImage image = shot();
    // Counts the dark pixels inside the box, leaving out its frame. In a cell 20 high the 12 pixel
    // box starts at row 4, and rows 5 to 14 are counted. The frame's grey, 0x70 or 112, is above
    // the limit of 80 and would not count as ink either.
    const auto inkInBox = [&](const AttrGridBox::LinePtr& line) {
        const QRect cell = view.cellRect(rowOf(line), 1);
        const int top = cell.top() + (cell.height() - 12) / 2;
        return countPixels(image, QRect(cell.left() + 4, top + 1, 10, 10),
                           [](QRgb p) { return qGray(p) < 80; });
    };
    EXPECT_GT(inkInBox(on), 8);
    EXPECT_EQ(inkInBox(off), 0);
    // The box frame is drawn for both.
    const QRect offCell = view.cellRect(rowOf(off), 1);
    EXPECT_EQ(pixel(image, offCell.left() + 3, offCell.top() + (offCell.height() - 12) / 2 + 5), 0x707070u);
}

TEST_F(GridView, RequiredEmptyValueMarksTheNameEvenOnTheSelectedRow)
{
    const auto group = addHeader(QStringLiteral("Size"));
    // Added without a value; together with Required this is what turns the name to the alert
    // colour.
    const auto width = addProperty(QStringLiteral("Width"), group, 3);
    width->Required = true;
    grid.LoadRows(false);
    grid.ListIndex = rowOf(width);
    // The style's HighlightColor is expected only with the focus, so the view must have it before
    // the painting.
    view.setFocus();
    ASSERT_TRUE(grid.hasFocus);
    view.viewport()->repaint();
    const QRect name = view.cellRect(rowOf(width), 0);
    QImage image = shot();
    // The selected row's highlight, with the name in the alert colour on it.
    EXPECT_EQ(pixel(image, name.left() + 1, name.top() + 1),
              grid.nameStyle->HighlightColor.rgb() & 0xFFFFFFu);
    EXPECT_GT(countPixels(image, name, isAlert), 3);

    // A value restores the style's colour at the next painting.
    grid.setCellValue(QStringLiteral("Width"), false, QStringLiteral("40"));
    view.viewport()->repaint();
    image = shot();
    EXPECT_EQ(countPixels(image, name, isAlert), 0);
}

TEST_F(GridView, BackgroundsFollowHeadersDefaultsAndGridLines)
{
    const auto group = addHeader(QStringLiteral("Group"));
    const auto same = addProperty(QStringLiteral("Same"), group, 3, QStringLiteral("ABC"));
    same->defaultvalue = QStringLiteral("abc");
    const auto other = addProperty(QStringLiteral("Other"), group, 3, QStringLiteral("x"));
    other->defaultvalue = QStringLiteral("abc");
    grid.LoadRows(false);
    // This style's background goes to values that differ from their default: "x" against "abc"
    // gets it, while "ABC" counts as equal and stays white.
    grid.defaultvalueStyle->BackColor = QColor(0x11, 0x22, 0x33);
    // 2 draws the horizontal lines dotted.
    grid.CustomGridLinesHorizontal = 2;
    grid.CustomGridLinesColor = QColor(0x00, 0x80, 0x00);
    view.viewport()->repaint();
    const QImage image = shot();

    const QRect header = view.cellRect(rowOf(group), 1);
    EXPECT_EQ(pixel(image, header.left() + 5, header.top() + 2), 0xDBDFFFu);
    const QRect sameCell = view.cellRect(rowOf(same), 1);
    // Sampled near the right end, away from the short text at the left.
    EXPECT_EQ(pixel(image, sameCell.right() - 3, sameCell.top() + 2), 0xFFFFFFu); // equal in any case
    const QRect otherCell = view.cellRect(rowOf(other), 1);
    EXPECT_EQ(pixel(image, otherCell.right() - 3, otherCell.top() + 2), 0x112233u);
    // Dotted bottom lines: the dots fall on even offsets from the cell's left edge.
    const int bottom = otherCell.bottom();
    EXPECT_EQ(pixel(image, otherCell.left() + 40, bottom), 0x008000u);
    EXPECT_EQ(pixel(image, otherCell.left() + 41, bottom), 0x112233u);
}

TEST_F(GridView, RatingShowsStarsAndDots)
{
    const auto group = addHeader(QStringLiteral("Stars"));
    const auto rating = addProperty(QStringLiteral("Rank"), group, 10, QStringLiteral("3"));
    grid.LoadRows(false);
    view.viewport()->repaint();
    QImage image = shot();
    EXPECT_TRUE(grid.HasRankCell);
    const QRect cell = view.cellRect(rowOf(rating), 1);
    const int s = grid.Star.width();
    const int top = (cell.height() - grid.Star.height()) / 2;
    // Samples the middle of place k, counted from 0, where a dot stands if there is no star. Each
    // place is one star wide: with s = 11, place 3 is sampled at 33 + 5 + 2 = 40 pixels from the
    // cell's left.
    const auto dot = [&](const QImage& i, int k) {
        return pixel(i, cell.left() + s * k + s / 2 + 2, cell.top() + top + 6);
    };
    const auto starCentre = [&](const QImage& i, int j) {
        return pixel(i, cell.left() + s * j + 2 + 5, cell.top() + top + 5);
    };
    // A value of 3 fills places 0 to 2 with stars and leaves dots at 3 and 4.
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(starCentre(image, j), 0x000000u) << j;
    EXPECT_EQ(dot(image, 3), 0xADADADu);
    EXPECT_EQ(dot(image, 4), 0xADADADu);

    // A hover preview of five stars leaves no dots.
    grid.RankMouseOver[0] = rowOf(rating);
    grid.RankMouseOver[1] = 1;
    grid.RankMouseOver[2] = 5;
    view.viewport()->repaint();
    image = shot();
    // Places 3 and 4, grey dots before, must now be black as well.
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(starCentre(image, j), 0x000000u) << j;
}

TEST_F(GridView, NumericFormatChangesOnlyTheShownText)
{
    const auto group = addHeader(QStringLiteral("Numbers"));
    const auto price = addProperty(QStringLiteral("Price"), group, 3, QStringLiteral("2"));
    price->Numeric = true;
    // With this format the value 2 is drawn as 2.00, which is wider than the plain 2.
    price->Format = QStringLiteral("#,##0.00");
    grid.LoadRows(false);
    // The formatted text is what the cell shows; measure it against a plain "2".
    view.viewport()->repaint();
    const QRect cell = view.cellRect(rowOf(price), 1);
    QImage image = shot();
    // Finds how far the text reaches: the offset of the rightmost dark pixel from the cell's left
    // edge. A cell without ink gives a negative result, because right stays at -1.
    const auto inkRight = [&](const QImage& i) {
        int right = -1;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (qGray(i.pixel(x, y)) < 160)
                    right = std::max(right, x);
        return right - cell.left();
    };
    // Measured before the format is cleared, since the second painting replaces the picture.
    const int formatted = inkRight(image);
    price->Format.clear();
    view.viewport()->repaint();
    image = shot();
    // The two decimals must carry the ink more than 10 pixels further right.
    EXPECT_GT(formatted, inkRight(image) + 10);
    EXPECT_EQ(grid.CellText(rowOf(price), 1), QStringLiteral("2"));
}

TEST(AttrGridViewStatic, GetColorReadsEitherField)
{
    // A tag holds two colours parted by a comma, and the second argument picks one, counting from
    // 0. Each is a hex number after a prefix; the checks below use &c and &h.
    const QVariant tag(QStringLiteral("&c0,&cFFFFFF"));
    EXPECT_EQ(AttrGridView::GetColor(tag, 0), QColor(Qt::black));
    EXPECT_EQ(AttrGridView::GetColor(tag, 1), QColor(Qt::white));
    EXPECT_EQ(AttrGridView::GetColor(QVariant(QStringLiteral("&h00FF00,&c12")), 0), QColor(0, 0xFF, 0));
    // A field that is absent gives black instead of failing.
    EXPECT_EQ(AttrGridView::GetColor(QVariant(QStringLiteral("&c12")), 1), QColor(Qt::black));
    // Text without a known prefix also gives black, even where it would be a colour name to Qt.
    EXPECT_EQ(AttrGridView::GetColor(QVariant(QStringLiteral("#FF0000")), 0), QColor(Qt::black));
}

TEST(AttrGridViewStatic, DottedLinesSetEveryOtherPixel)
{
    // Runs a short and a long line through the same checks. The image is 2 pixels wider than the
    // line and has a free row above and below it.
    for (int length : {20, 600}) {
        QImage image(length + 2, 3, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the drawing object before the image's pixels are read.
            Graphics g(&image);
            g.ForeColor = Qt::red;
            AttrGridView::DrawDottedLine(g, 0, 1, length, 1);
        }
        // Even offsets are red and odd ones stay white: for length 20 the dots are at 0, 2 and so
        // on up to 18. The mask drops the alpha byte.
        for (int x = 0; x < length; ++x)
            EXPECT_EQ(image.pixel(x, 1) & 0xFFFFFFu, x % 2 == 0 ? 0xFF0000u : 0xFFFFFFu)
                << length << " " << x;
        // The row above is untouched, so the line does not spread upwards.
        EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
    }
}

} // namespace
