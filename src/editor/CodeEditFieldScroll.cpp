// Scrolling and view metrics: the two scroll positions, their limits and bars, the gutter
// width, the rows that fit, and keeping an offset in view.

#include "editor/CaretBlinker.h"
#include "editor/CodeEditField.h"
#include "editor/LineManager.h"
#include "platform/Graphics.h"

#include <QFontInfo>
#include <QScrollBar>

#include <algorithm>

void CodeEditField::setScrollPosition(int row)
{
    changeScrollValues(mScrollPositionX, row);
    Redraw();
}

void CodeEditField::setScrollPositionX(int px)
{
    changeScrollValues(px, mscrollPosition);
    Redraw();
}

int CodeEditField::MaxVisibleLines()
{
    const double fit = static_cast<double>(height()) / TextHeight();
    return static_cast<int>(std::min(fit, static_cast<double>(lines()->Count())));
}

int CodeEditField::WholeRowsOnScreen()
{
    // The paint lays its rows from the top edge, each TextHeight high; the one the bottom edge
    // cuts is not shown whole. Rows, not lines: a folded block's hidden lines take none.
    return std::max(1, height() / TextHeight());
}

int CodeEditField::LineNumOffset()
{
    if (!mDisplayLineNumbers)
        return 0;
    if (mlineNumOffset != 0)
        return mlineNumOffset;
    const int size = LineNumbersShownSize();
    Graphics& g = tmpPicture();
    g.TextFont = mLinenumberstextfont;
    g.TextSize = size;
    g.Bold = true;
    mlineNumOffset = static_cast<int>(g.StringWidth(QString::number(lines()->Count())) + 10);
    if (mEnablelinefoldings)
        mlineNumOffset += BlockStartImage().width() + 2;
    return mlineNumOffset;
}

int CodeEditField::LineNumbersShownSize()
{
    if (mlineNumOffset != 0 && mLineNumbersShownSize != 0)
        return mLineNumbersShownSize;
    // A number's baseline lies (P - its ascent) / 2 above its row's text bottom: it stays in its
    // row while its font is not taller than the row allows. Bold, as the caret's line draws it.
    const int P = TextHeight();
    const double F = tmpPicture().TextHeight();
    Graphics& g = tmpPicture();
    g.TextFont = mLinenumberstextfont;
    g.Bold = true;
    int size = mLinenumberstextsize;
    if (size <= 0) {
        // The font's own size, in pixels, for the steps down.
        g.TextSize = 0;
        const QFontInfo info(g.currentFont());
        size = std::max(1, info.pixelSize());
        const double a = g.TextAscent();
        const int baseline = static_cast<int>(F - (P - a) / 2);
        if (baseline - a >= -0.5 && baseline - a + g.TextHeight() <= P + 0.5) {
            mLineNumbersShownSize = mLinenumberstextsize;
            return mLineNumbersShownSize;
        }
    }
    for (; size > 1; --size) {
        g.TextSize = size;
        const double a = g.TextAscent();
        const int baseline = static_cast<int>(F - (P - a) / 2);
        if (baseline - a >= -0.5 && baseline - a + g.TextHeight() <= P + 0.5)
            break;
    }
    g.Bold = false;
    mLineNumbersShownSize = size;
    return mLineNumbersShownSize;
}

void CodeEditField::changeScrollValues(int horizontal, int vertical)
{
    if (mCaretBlinker)
        mCaretBlinker->Reset();
    bool changed = false;
    bool needsRedraw = false;
    if (horizontal != mScrollPositionX) {
        const double limit = lastLongestLinePixels - width() + LineNumOffset() + RightScrollMargin;
        const int x = static_cast<int>(std::max(std::min(static_cast<double>(horizontal), limit), 0.0));
        if (x != mScrollPositionX)
            InvalidateAllLines();
        mScrollPositionX = x;
        if (horizontalSB)
            horizontalSB->setValue(x);
        else
            needsRedraw = true;
        if (HorizontalScrollValueChanged)
            HorizontalScrollValueChanged();
        changed = true;
    }
    if (vertical != mscrollPosition) {
        LineManager* lm = lines();
        const int hidden = mEnablelinefoldings ? lm->invisibleLines() : 0;
        const int limit = lm->Count() - hidden - MaxVisibleLines();
        const int y = std::max(std::min(vertical, limit), 0);
        if (y != mscrollPosition)
            InvalidateAllLines();
        mscrollPosition = y;
        if (verticalSB)
            verticalSB->setValue(y);
        else
            needsRedraw = true;
        if (VerticalScrollValueChanged)
            VerticalScrollValueChanged();
        changed = true;
    }
    if (changed && ScrollValuesChanged)
        ScrollValuesChanged();
    if (needsRedraw)
        Redraw();
}

void CodeEditField::CalculateMaxHorizontalSB()
{
    if (!horizontalSB)
        return;
    const int extent = static_cast<int>(lastLongestLinePixels + LineNumOffset() + RightScrollMargin);
    const int overflow = extent - width();
    if (overflow <= 0) {
        horizontalSB->setEnabled(false);
        horizontalSB->setMaximum(0);
        horizontalSB->setPageStep(0);
    } else {
        horizontalSB->setEnabled(true);
        horizontalSB->setMaximum(overflow);
        horizontalSB->setPageStep(width());
    }
    horizontalSB->setSingleStep(8);
}

void CodeEditField::CalculateMaxVerticalSB()
{
    if (!verticalSB)
        return;
    LineManager* lm = lines();
    const int hidden = mEnablelinefoldings ? lm->invisibleLines() : 0;
    // A text that fits gives a limit of 0 or below; the bar's own range keeps its minimum.
    verticalSB->setMaximum(std::max(lm->Count() - hidden - MaxVisibleLines(), verticalSB->minimum()));
    verticalSB->setPageStep(std::max(MaxVisibleLines() - 1, 1));
}

void CodeEditField::SetScrollbars(QScrollBar* horizontal, QScrollBar* vertical)
{
    horizontalSB = horizontal;
    verticalSB = vertical;
}

void CodeEditField::ViewToCharPos(int offset)
{
    ViewToCharPos(lines()->getLineNumberForOffset(offset, 0), offset);
}

void CodeEditField::ViewToCharPos(int lineNumber, int offset)
{
    const int row = mEnablelinefoldings ? lines()->getNumberOfVisibleLinesUpToLine(lineNumber) : lineNumber;
    // The row goes no lower than the last one shown whole.
    const int whole = WholeRowsOnScreen();
    int newY = mscrollPosition;
    if (row < mscrollPosition)
        newY = row;
    else if (row >= mscrollPosition + whole)
        newY = row - whole + 1;
    int x = 0;
    int y = 0;
    XYAtCharPos(offset, lineNumber, x, y);
    int newX = mScrollPositionX;
    if (x < LineNumOffset() || x >= width()) {
        newX = mScrollPositionX + x - (width() - RightScrollMargin);
        // The width of a very long line is estimated: where its text reaches further, the
        // scroll range grows to the caret.
        const double reach = static_cast<double>(newX) + width() - LineNumOffset() - RightScrollMargin;
        if (reach > lastLongestLinePixels) {
            lastLongestLinePixels = reach;
            CalculateMaxHorizontalSB();
        }
    }
    changeScrollValues(newX, newY);
}

void CodeEditField::ViewToLines(int firstLine, int lastLine)
{
    const auto rowOf = [this](int line) {
        return mEnablelinefoldings ? lines()->getNumberOfVisibleLinesUpToLine(line) : line;
    };
    const int whole = WholeRowsOnScreen();
    const int first = rowOf(firstLine);
    const int last = std::max(first, rowOf(lastLine));
    int y = mscrollPosition;
    if (last >= y + whole)
        y = last - whole + 1;
    if (first < y)
        y = first;
    changeScrollValues(mScrollPositionX, y);
}

void CodeEditField::onLineCountChanged(int)
{
    mlineNumOffset = 0;
    if (LineCountChanged)
        LineCountChanged(lines()->Count());
    CalculateMaxVerticalSB();
    InvalidateAllLines();
}

void CodeEditField::onMaxLineLengthChanged(int lineIndex)
{
    if (lineIndex < 0)
        return;
    TextLine* line = lines()->getLine(lineIndex);
    if (!line)
        return;
    if (std::abs(line->Length() - lastLongestLineLength) < 2)
        return;
    lastLongestLineLength = line->Length();
    const double w = line->TextWidth(*TextStorage(), tmpPicture(), mDisplayInvisibleCharacters, -1);
    if (w != lastLongestLinePixels) {
        lastLongestLinePixels = w;
        if (MaxLineLengthChanged)
            MaxLineLengthChanged(w);
        CalculateMaxHorizontalSB();
    }
}
