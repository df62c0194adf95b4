/*
 * Draws an AttrGridBox as a scrolling list and turns mouse, wheel, key and focus events into calls
 * of the grid's event methods. The vertical scroll bar counts rows, not pixels; painting and hit
 * testing both derive their positions from it and from the same row height and column widths, so a
 * click lands on the cell drawn there. While painting, the lines of the exposed rows are fetched
 * once and lineOfRow answers from them. Each cell is offered to the custom paint events first and
 * falls back to a plain drawing. Row changes come back through RowsChanged, which resets the
 * scroll range and repaints.
 */
#include "grid/AttrGridView.h"

#include "grid/AttrGridBox.h"
#include "grid/AttrGridPictures.h"
#include "grid/AttrGridTextCache.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

AttrGridView::AttrGridView(QWidget* parent)
    : QAbstractScrollArea(parent), mGrid(std::make_unique<AttrGridBox>()),
      mTexts(std::make_unique<AttrGridTextCache>())
{
    mGrid->setViewHooks(&AttrGridPictures::instance());
    setFrameStyle(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without tracking, mouseMoveEvent would run only while a button is held down.
    viewport()->setMouseTracking(true);
    // Qt then no longer clears the viewport before a paint, so paintEvent must cover the whole
    // exposed area itself; its white fill does that.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(1);
    // The lambda holds a bare this, which is why the destructor takes it off the grid again.
    mGrid->RowsChanged = [this] {
        updateScrollBars();
        viewport()->update();
    };
}

void AttrGridView::openList()
{
    if (mOpened)
        return;
    // Set before the event, so that a call coming back here during Event_Open does not open the
    // grid a second time.
    mOpened = true;
    mGrid->Event_Open();
    viewport()->update();
}

void AttrGridView::showEvent(QShowEvent* event)
{
    // The grid opens with its window, after the host has connected its events.
    openList();
    QAbstractScrollArea::showEvent(event);
}

AttrGridView::~AttrGridView()
{
    // The editor's end must not reach a grid that is going away.
    mEnding = true;
    if (mEditor) {
        mEditor->removeEventFilter(this);
        delete mEditor;
        mEditor = nullptr;
    }
    // The grid is a member and still alive at this point; its ways back into the view and to the
    // shared picture hooks are cut before the members are destroyed.
    mGrid->RowsChanged = nullptr;
    mGrid->setViewHooks(nullptr);
}

// ---- Geometry ----------------------------------------------------------------------------------

void AttrGridView::setTextSize(int size)
{
    // RowHeight compares its stored size with this one, so the new size has to be in place before
    // the editor and the scroll range are worked out from the row height.
    mTextSize = size;
    placeEditor();
    updateScrollBars();
    viewport()->update();
}

QFont AttrGridView::listFont() const
{
    return Graphics::font(QStringLiteral("System"), mTextSize);
}

int AttrGridView::RowHeight() const
{
    // A height set on the grid wins over the font's. Zero or less, such as the -1 that ChangeSize
    // writes, lets the height follow the text size.
    if (mGrid->DefaultRowHeight > 0)
        return mGrid->DefaultRowHeight;
    // Every cell's geometry asks for it: the font is measured again only when it changed.
    const QFont application = QApplication::font();
    if (mRowHeightSize != mTextSize || mRowHeightFont != application) {
        mRowHeightSize = mTextSize;
        mRowHeightFont = application;
        // A font 15 pixels high gives rows of 19.
        mRowHeight = QFontMetrics(listFont()).height() + 4;
    }
    return mRowHeight;
}

int AttrGridView::HeadingHeight() const
{
    return mGrid->HasHeading() ? RowHeight() : 0;
}

int AttrGridView::ScrollPosition() const
{
    return verticalScrollBar()->value();
}

void AttrGridView::setScrollPosition(int row)
{
    verticalScrollBar()->setValue(row);
}

void AttrGridView::updateScrollBars()
{
    // Only whole rows count as visible, and at least one does, even in a tiny viewport. With 219
    // pixels, a heading of 19 and rows of 19, 200 / 19 gives 10 visible rows; a list of 35 rows
    // then scrolls from 0 to 25.
    const int visible = std::max(1, (viewport()->height() - HeadingHeight()) / std::max(1, RowHeight()));
    verticalScrollBar()->setRange(0, std::max(0, mGrid->ListCount() - visible));
    verticalScrollBar()->setPageStep(visible);
}

// Works out all widths from the grid's column specification and keeps them. A part is a pixel
// count or a percentage of the viewport's width; a part that is missing, unreadable or negative
// makes its column flexible, and the flexible columns share what the others leave. A column
// outside the grid has width 0.
int AttrGridView::ColumnWidth(int column) const
{
    const int count = mGrid->ColumnCount();
    if (column < 0 || column >= count)
        return 0;
    const int total = viewport()->width();
    // The kept widths hold as long as the viewport's width, the column count and the specification
    // are unchanged. Comparing them here means that nobody has to reset the store when one of them
    // changes.
    if (mColumnTotal == total && static_cast<int>(mColumnWidths.size()) == count &&
        mColumnSpec == mGrid->ColumnWidths())
        return mColumnWidths[static_cast<size_t>(column)];
    const QStringList parts =
        mGrid->ColumnWidths().split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::SkipEmptyParts);
    std::vector<int> widths(static_cast<size_t>(count), -1);
    int used = 0;
    int flexible = 0;
    for (int i = 0; i < count; ++i) {
        const QString part = parts.value(i).trimmed();
        bool ok = false;
        if (part.endsWith(QLatin1Char('%'))) {
            const double percent = part.chopped(1).toDouble(&ok);
            if (ok)
                widths[static_cast<size_t>(i)] = static_cast<int>(total * percent / 100.0);
        } else {
            const int pixels = part.toInt(&ok);
            if (ok)
                widths[static_cast<size_t>(i)] = pixels;
        }
        if (widths[static_cast<size_t>(i)] < 0)
            ++flexible;
        else
            used += widths[static_cast<size_t>(i)];
    }
    // Fixed columns may ask for more than there is; the flexible ones then get 0. With 300 pixels,
    // three columns and the specification 60, the rest of 240 gives widths of 60, 120 and 120. The
    // division is reached only for a flexible column, so flexible is at least 1 there.
    const int rest = std::max(0, total - used);
    for (int i = 0; i < count; ++i)
        if (widths[static_cast<size_t>(i)] < 0)
            widths[static_cast<size_t>(i)] = rest / flexible;
    // The pixels rounding leaves over go to the last column, so the columns fill the list.
    int sum = 0;
    for (int w : widths)
        sum += w;
    // With 300 pixels and the specification 100,50% the widths are 100 and 150, and the missing 50
    // pixels widen the last column to 200.
    if (sum < total && flexible == 0)
        widths.back() += total - sum;
    for (int& w : widths)
        w = std::max(0, w);
    mColumnSpec = mGrid->ColumnWidths();
    mColumnTotal = total;
    mColumnWidths = widths;
    return mColumnWidths[static_cast<size_t>(column)];
}

// Gives -1 for the heading and for the space below the last row, so callers must test the result
// before using it as a row.
int AttrGridView::RowFromY(int y) const
{
    if (y < HeadingHeight())
        return -1;
    // With a heading of 19, rows of 19 and the list scrolled to row 5, y = 60 gives 41 / 19 = 2,
    // so row 7.
    const int row = (y - HeadingHeight()) / std::max(1, RowHeight()) + ScrollPosition();
    return row >= 0 && row < mGrid->ListCount() ? row : -1;
}

// A column takes in its left edge but not its right one, so neighbours never both match, and a
// column of width 0 is never hit. Right of the last column the result is -1.
int AttrGridView::ColumnFromX(int x) const
{
    int left = 0;
    for (int c = 0; c < mGrid->ColumnCount(); ++c) {
        const int w = ColumnWidth(c);
        if (x >= left && x < left + w)
            return c;
        left += w;
    }
    return -1;
}

// The rectangle is in viewport coordinates. A row that is scrolled away still gets one, lying
// above or below the visible body.
QRect AttrGridView::cellRect(int row, int column) const
{
    int left = 0;
    for (int c = 0; c < column; ++c)
        left += ColumnWidth(c);
    return QRect(left, HeadingHeight() + (row - ScrollPosition()) * RowHeight(), ColumnWidth(column),
                 RowHeight());
}

// ---- Painting ----------------------------------------------------------------------------------

QRect AttrGridView::HeadingTextRect(int column) const
{
    int left = 0;
    for (int c = 0; c < column; ++c)
        left += ColumnWidth(c);
    // The inset of 4 pixels is the same as the one paintEvent draws the heading with; the two must
    // change together, or the shortened text no longer fits its place.
    return QRect(left, 0, ColumnWidth(column), HeadingHeight()).adjusted(4, 0, -4, 0);
}

QString AttrGridView::ShownHeading(int column) const
{
    // A heading its column cannot hold whole ends in an ellipsis rather than being cut.
    return QFontMetrics(listFont())
        .elidedText(mGrid->Heading(column), Qt::ElideRight, std::max(0, HeadingTextRect(column).width()));
}

void AttrGridView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.fillRect(area, Qt::white);
    const int hh = HeadingHeight();
    if (mGrid->HasHeading() && area.top() < hh) {
        int left = 0;
        for (int c = 0; c < mGrid->ColumnCount(); ++c) {
            const QRect cell(left, 0, ColumnWidth(c), hh);
            painter.fillRect(cell, palette().color(QPalette::Button));
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawLine(cell.bottomLeft(), cell.bottomRight());
            painter.setPen(palette().color(QPalette::ButtonText));
            painter.setFont(listFont());
            painter.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, ShownHeading(c));
            left += cell.width();
        }
    }

    // Only the rows the repainted area crosses are drawn: a scroll or a changed cell repaints a
    // strip, and the rows off screen are never drawn.
    const int rh = std::max(1, RowHeight());
    // Starting no higher than the heading's lower edge keeps the row divisions below from going
    // negative and the rows from being drawn over the heading.
    const int top = std::max(area.top(), hh);
    const int bottom = std::min(area.bottom(), viewport()->height() - 1);
    if (bottom < top || mGrid->ListCount() == 0)
        return;
    const int scroll = ScrollPosition();
    // An area from y = 60 to y = 100 with a heading of 19, rows of 19 and scroll position 5 gives
    // 5 + 41 / 19 = 7 as the first row and 5 + 81 / 19 = 9 as the last. Rows cut by the area's
    // edges are included.
    const int first = std::max(0, scroll + (top - hh) / rh);
    const int last = std::min(mGrid->ListCount() - 1, scroll + (bottom - hh) / rh);
    if (last < first)
        return;

    const int columns = mGrid->ColumnCount();
    // The column rectangles are laid out once at y = 0 and only moved down for each row.
    std::vector<QRect> cells(static_cast<size_t>(columns));
    int left = 0;
    for (int c = 0; c < columns; ++c) {
        const int w = ColumnWidth(c);
        cells[static_cast<size_t>(c)] = QRect(left, 0, w, rh);
        left += w;
    }

    mTexts->checkApplicationFont();
    // Fetched in one call for the whole strip. From here until mPainting is cleared, lineOfRow
    // takes its answers from this list, indexed from mFirstPaintRow.
    mPaintLines = mGrid->ShownLines(first, last - first + 1);
    mFirstPaintRow = first;
    mPainting = true;
    Graphics g(&painter);
    for (int row = first; row <= last; ++row) {
        const int y = hh + (row - scroll) * rh;
        // A header row's caption may run on over the empty cells after its own: those are
        // painted first, the caption's cell last.
        const int caption = headerCaptionWidth(row, cells);
        if (caption > cells.front().width()) {
            for (int column = columns - 1; column > 0; --column)
                paintCell(painter, g, row, column, cells[static_cast<size_t>(column)].translated(0, y));
            paintCell(painter, g, row, 0, cells.front().translated(0, y), caption);
        } else {
            for (int column = 0; column < columns; ++column)
                paintCell(painter, g, row, column, cells[static_cast<size_t>(column)].translated(0, y));
        }
        ++mPaintedRows;
    }
    mPainting = false;
    mPaintLines.clear();
}

// Outside a paint, or for a row beyond the fetched strip, the grid is asked directly.
int AttrGridView::lineOfRow(int row) const
{
    if (mPainting && row >= mFirstPaintRow && row - mFirstPaintRow < static_cast<int>(mPaintLines.size()))
        return mPaintLines[static_cast<size_t>(row - mFirstPaintRow)];
    return mGrid->TrueRow(row, true);
}

int AttrGridView::measuredTexts() const
{
    return mTexts->measuredCount();
}

void AttrGridView::scrollContentsBy(int, int rows)
{
    // The editor belongs to a cell, so it has to follow that cell to its new place.
    placeEditor();
    const int hh = HeadingHeight();
    const QRect body(0, hh, viewport()->width(), std::max(0, viewport()->height() - hh));
    // The rows argument is the old position minus the new one: scrolling from row 5 to row 8 gives
    // -3, and with rows of 19 the picture moves by -57 pixels, that is, upwards. The wider type
    // keeps a jump through a very long list from overflowing.
    const long long dy = static_cast<long long>(rows) * std::max(1, RowHeight());
    // The rows still on screen move with the pixels they already have; only the rows that come
    // into view are painted. An open cell editor lies over the rows and moves on its own, so
    // then the whole list is painted again.
    if (dy != 0 && std::llabs(dy) < body.height() && !mEditor)
        viewport()->scroll(0, static_cast<int>(dy), body);
    else
        viewport()->update();
}

namespace {

// A cell's drawing starts from the drawing settings of a new graphics context, as if each
// part of each cell had its own.
void resetGraphics(Graphics& g)
{
    g.ForeColor = QColor();
    g.PenWidth = 1;
    g.AntiAlias = false;
    g.TextFont = QStringLiteral("System");
    g.TextSize = 0;
    g.Bold = false;
    g.Italic = false;
    g.Underline = false;
}

} // namespace

// Paints in layers: background, disclosure triangle, check box, then text. Each of the first marks
// pushes the text further right through offset. textWidth is above the cell's own width only for a
// header caption that runs on over the empty cells beside it.
void AttrGridView::paintCell(QPainter& painter, Graphics& g, int row, int column, const QRect& cell,
                             int textWidth)
{
    if (cell.width() <= 0)
        return;
    painter.save();
    // The clip is set in viewport coordinates, before the origin moves to the cell's corner; the
    // paint events then draw from (0, 0).
    painter.setClipRect(cell);
    painter.translate(cell.topLeft());
    // All cells of a paint share one Graphics, so settings left by one cell or paint event would
    // otherwise show up in the next.
    resetGraphics(g);
    if (!CellBackgroundPaint(g, row, column, cell.width(), cell.height()))
        paintPlainCell(g, row, column, cell.width(), cell.height(), true);
    int offset = 0;
    if (column == 0 && mGrid->Hierarchical) {
        if (mGrid->RowIsFolder(row))
            paintDisclosure(painter, QRect(0, 0, GutterWidth, cell.height()), mGrid->Expanded(row));
        offset = GutterWidth;
    }
    if (mGrid->CellType(row, column) == 2) {
        painter.translate(offset, 0);
        resetGraphics(g);
        paintCheckBox(g, cell.height(), mGrid->CellCheck(row, column));
        painter.translate(-offset, 0);
        // The box begins 3 pixels in and is 12 wide, which leaves 3 pixels between it and the
        // text.
        offset += 18;
    }
    const int w = std::max(cell.width(), textWidth) - offset;
    if (w > 0) {
        painter.translate(offset, 0);
        // This clip replaces the cell's clip instead of narrowing it, which is what lets a caption
        // run past its own cell. The restore at the end brings the old clip and origin back.
        painter.setClipRect(0, 0, w, cell.height());
        resetGraphics(g);
        if (!CellTextPaint(g, row, column, w, cell.height()))
            paintPlainCell(g, row, column, w, cell.height(), false);
    }
    painter.restore();
}

// Gives the width a header row's caption may use, or 0 when the row is no header, there is just
// one column, or another cell of the row has text that the caption would cover.
int AttrGridView::headerCaptionWidth(int row, const std::vector<QRect>& cells) const
{
    if (cells.size() < 2)
        return 0;
    const AttrGridBox::LinePtr line = mGrid->GetLine(lineOfRow(row));
    if (!line || !line->isHeader)
        return 0;
    for (int column = 1; column < static_cast<int>(cells.size()); ++column)
        if (!mGrid->CellText(row, column).isEmpty())
            return 0;
    // QRect::right() is the last pixel inside the rectangle, so 1 is added to get a width.
    int width = cells.back().right() + 1 - cells.front().left();
    if (line->hasButton)
        for (const AttrGridButton& button : mGrid->CustomButtons)
            if (button.ID == line->ButtonID) {
                // The button stands 2 pixels from the row's right end; the caption keeps 4 more
                // from it.
                width -= button.Pic.width() + 6;
                // The first button with the line's ID decides. With 300 pixels and a picture 16
                // wide, the caption gets 300 - 22 = 278.
                break;
            }
    return width;
}

// Called for one layer at a time: with background set it only fills the cell, otherwise it only
// draws the text. Both take their colour from whether the row is the selected one, so the two
// calls match.
void AttrGridView::paintPlainCell(Graphics& g, int row, int column, int w, int h, bool background)
{
    if (background) {
        g.ForeColor = row == mGrid->ListIndex ? palette().color(QPalette::Highlight) : QColor(Qt::white);
        g.FillRect(0, 0, w, h);
        return;
    }
    g.TextSize = mTextSize;
    g.ForeColor = row == mGrid->ListIndex ? palette().color(QPalette::HighlightedText) : QColor(Qt::black);
    const QFontMetrics& metrics = mTexts->metrics(g);
    const QString text = mTexts->elided(g, mGrid->CellText(row, column), w - 4);
    g.DrawString(text, 2, (h - metrics.height()) / 2 + metrics.ascent());
}

void AttrGridView::paintDisclosure(QPainter& painter, const QRect& cell, bool expanded)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x50, 0x50, 0x50));
    const QPointF c(cell.left() + 9.5, cell.top() + cell.height() / 2.0);
    QPolygonF triangle;
    // The triangle points down for an open folder and right for a closed one.
    if (expanded)
        triangle << QPointF(c.x() - 4, c.y() - 2) << QPointF(c.x() + 4, c.y() - 2)
                 << QPointF(c.x(), c.y() + 3);
    else
        triangle << QPointF(c.x() - 2, c.y() - 4) << QPointF(c.x() - 2, c.y() + 4)
                 << QPointF(c.x() + 3, c.y());
    painter.drawPolygon(triangle);
    painter.restore();
}

void AttrGridView::paintCheckBox(Graphics& g, int h, bool checked)
{
    // Centres the box of 12 pixels in the row: a height of 19 puts its top at 3.
    const int top = (h - 12) / 2;
    g.ForeColor = Qt::white;
    g.FillRect(3, top, 12, 12);
    g.ForeColor = QColor(0x70, 0x70, 0x70);
    g.DrawRect(3, top, 12, 12);
    if (checked) {
        g.ForeColor = Qt::black;
        g.PenWidth = 2;
        g.DrawLine(5, top + 6, 7, top + 8);
        g.DrawLine(7, top + 8, 12, top + 3);
        g.PenWidth = 1;
    }
}

void AttrGridView::redrawCell(int row, int column)
{
    if (row < 0 || column < 0)
        return;
    // The update is only queued; the cell is drawn later by paintEvent, which works out the
    // affected rows from the rectangle.
    viewport()->update(cellRect(row, column));
}

// ---- Help tags ---------------------------------------------------------------------------------

void AttrGridView::ChangeHelpTag(const QString& text)
{
    // A text that differs from the stored one only in letter case counts as the same and is not
    // taken over.
    if (mGrid->HelpTag.compare(text, Qt::CaseInsensitive) == 0)
        return;
    mGrid->HelpTag = text;
}

QString AttrGridView::HelpTag() const
{
    return mGrid->HelpTag;
}

bool AttrGridView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int row = RowFromY(help->pos().y());
        const int column = ColumnFromX(help->pos().x());
        // Row and column may be -1 here, when the pointer is over the heading or beside the cells.
        // The cell's own tag goes before the grid's general one.
        QString text = mGrid->CellHelpTag(row, column);
        if (text.isEmpty())
            text = mGrid->HelpTag;
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// ---- Text size and cell positions ----------------------------------------------------------------

void AttrGridView::ChangeSize(int delta)
{
    // The default size is the one whose measure of a sample text matches the platform's own.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    // Stays in use when none of the sizes from 1 to 30 gives the same width.
    int defaultSize = 12;
    {
        Graphics g(&scratch);
        g.TextSize = 0;
        const double width = g.StringWidth(QStringLiteral("AbCdEfGhi"));
        for (int size = 1; size <= 30; ++size) {
            g.TextSize = size;
            if (g.StringWidth(QStringLiteral("AbCdEfGhi")) == width) {
                defaultSize = size;
                break;
            }
        }
    }
    AttrGridStyle* styles[] = {mGrid->headerStyle.get(), mGrid->nameStyle.get(), mGrid->valueStyle.get(),
                               mGrid->defaultvalueStyle.get()};
    int largest = 0;
    for (AttrGridStyle* style : styles) {
        if (!style)
            continue;
        // A style size of 0 stands for the default size, so it is turned into a real number before
        // delta is added. With a default of 12 and a delta of 1, sizes 0 and 14 become 13 and 15,
        // and the view takes the larger, 15.
        if (style->TextSize == 0)
            style->TextSize = defaultSize;
        style->TextSize += delta;
        largest = std::max(largest, style->TextSize);
    }
    // A fixed height would no longer suit the new text, so RowHeight is made to measure the font
    // again. This comes before setTextSize, which already uses the height.
    mGrid->DefaultRowHeight = -1;
    setTextSize(largest > 0 ? largest : mTextSize);
}

// Gives the cell's top-left corner on the screen, whereas cellRect answers in viewport
// coordinates.
void AttrGridView::getCellXY(int row, int column, int& x, int& y) const
{
    const QPoint corner = viewport()->mapToGlobal(QPoint(0, 0));
    x = corner.x();
    y = corner.y();
    for (int c = 0; c < column; ++c)
        x += ColumnWidth(c);
    // Row 7 with the list scrolled to 5 and heights of 19 lies 133 + 19 - 95 = 57 pixels below the
    // viewport's top.
    y += row * RowHeight() + HeadingHeight() - RowHeight() * ScrollPosition();
}

// ---- Qt events -----------------------------------------------------------------------------------

void AttrGridView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new height changes how many rows fit. The columns need no call here, since ColumnWidth
    // notices a new viewport width by itself.
    updateScrollBars();
    placeEditor();
}

void AttrGridView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // A click elsewhere ends the editing in progress before anything else happens.
    if (mEditor)
        endEditing();
    // Looked up after the editing has ended, so that a change of rows or scroll position made by
    // that is already counted in.
    const int row = RowFromY(pos.y());
    const int column = ColumnFromX(pos.x());
    if (row < 0 || column < 0)
        return;
    const QRect cell = cellRect(row, column);
    if (column == 0 && mGrid->Hierarchical && mGrid->RowIsFolder(row) &&
        pos.x() - cell.left() < GutterWidth) {
        // A click on the triangle only opens or closes the folder; it neither selects the row nor
        // reaches Event_CellClick.
        mGrid->SetExpanded(row, !mGrid->Expanded(row));
        return;
    }
    // Holds only during the call below, so that code run by the click can tell a right click from
    // others.
    mContextualClick = event->button() == Qt::RightButton;
    const bool consumed = Event_CellClick(row, column, pos.x() - cell.left(), pos.y() - cell.top());
    mContextualClick = false;
    // A click the event has consumed leaves the selection as it is.
    if (!consumed) {
        mGrid->ListIndex = row;
        viewport()->update();
    }
}

void AttrGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int row = RowFromY(pos.y());
    // A double click on a disclosure triangle is two clicks on it, not a double click.
    if (row >= 0 && mGrid->Hierarchical && mGrid->RowIsFolder(row) && ColumnFromX(pos.x()) == 0 &&
        pos.x() < GutterWidth) {
        // Qt delivers the second press of a double click here instead of to mousePressEvent, so
        // the folder has to be toggled here too.
        mGrid->SetExpanded(row, !mGrid->Expanded(row));
        return;
    }
    Event_DoubleClick();
}

void AttrGridView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    Event_MouseMove(pos.x(), pos.y());
}

void AttrGridView::wheelEvent(QWheelEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int deltaY = event->angleDelta().y();
    const bool control = Keys::controlHeld(event->modifiers());
    // Only a turn of the wheel that the event leaves alone goes on to the base class, which
    // scrolls the list.
    if (Event_MouseWheel(pos.x(), pos.y(), event->angleDelta().x(), deltaY, control)) {
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void AttrGridView::keyPressEvent(QKeyEvent* event)
{
    const Keys::KeyPress press = Keys::fromEvent(*event);
    // A key that has no translation, or that Event_KeyDown declines, falls through to the base
    // class and its usual scrolling keys.
    if (!press.isNull()) {
        QString key(press.key);
        if (Event_KeyDown(key)) {
            event->accept();
            return;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void AttrGridView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    Event_GotFocus();
}

void AttrGridView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // The cell editor is part of the list: the list keeps the focus while it edits.
    if (mEditor && QApplication::focusWidget() == mEditor)
        return;
    Event_LostFocus();
}

void AttrGridView::Event_GotFocus()
{
    mGrid->hasFocus = true;
    viewport()->update();
}

void AttrGridView::Event_LostFocus()
{
    mGrid->hasFocus = false;
    viewport()->update();
}
