// Text geometry: offsets to pixels and back, the row height and the measuring properties.

#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "editor/LineManager.h"
#include "editor/TextPlaceholder.h"
#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>

// Maps text offsets to pixels in the control and pixels back to offsets, and keeps the properties
// that both directions measure with. XYAtCharPos goes from offset to line, then to a row that
// skips folded lines, and adds the margin and gutter and takes off the scrolling; CharPosAtXY
// undoes the same steps in reverse through offsetForXPos. All widths come from one shared
// Graphics, which is put back to the plain text font at each request, so a style set on it lasts
// only until the next one. The row height is cached, and the setters for font and size must clear
// it before they recompute the scroll bars.
Graphics& CodeEditField::tmpPicture()
{
    if (!sharedTmpPicture) {
        sharedTmpPicture = std::make_unique<QImage>(2, 2, QImage::Format_ARGB32_Premultiplied);
        mTmpGraphics = std::make_unique<Graphics>(sharedTmpPicture.get());
    }
    Graphics& g = *mTmpGraphics;
    g.TextFont = mTextFont.isEmpty() ? QStringLiteral("System") : mTextFont;
    g.TextSize = mTextSize;
    g.Bold = false;
    g.Italic = false;
    g.Underline = false;
    return g;
}

int CodeEditField::TextHeight()
{
    // Zero means not measured yet; setTextFont and setTextSize put it back to zero, so the next
    // caller measures in the new font.
    if (mTextHeight == 0)
        mTextHeight = static_cast<int>(tmpPicture().TextHeight());
    // The extra pixel belongs to every row, so row positions must be computed from this method and
    // not from mTextHeight.
    return mTextHeight + 1;
}

double CodeEditField::XposForOffset(TextLine* line, int offset)
{
    // TextWidth takes a count of characters from the line's start, hence the subtraction; the
    // line's visual indent is added afterwards because it is not part of the text.
    const double width =
        line->TextWidth(*TextStorage(), tmpPicture(), mDisplayInvisibleCharacters, offset - line->Offset());
    return width + line->indent();
}

void CodeEditField::XYAtCharPos(int offset, int& x, int& y)
{
    XYAtCharPos(offset, lines()->getLineNumberForOffset(offset, 0), x, y);
}

void CodeEditField::XYAtCharPos(int offset, int lineNumber, int& x, int& y)
{
    // Lines hidden by folds take up no row, so with folding on the line number cannot be
    // multiplied by the row height directly.
    const int row = mEnablelinefoldings ? lines()->getNumberOfVisibleLinesUpToLine(lineNumber) : lineNumber;
    const int rowTop = TextHeight() * (row - mscrollPosition);
    // For a line that does not exist x and y keep the values the caller passed in.
    TextLine* line = lines()->getLine(lineNumber);
    if (!line)
        return;
    x = static_cast<int>(static_cast<double>(mLeftMarginOffset + LineNumOffset() - mScrollPositionX) +
                         XposForOffset(line, offset));
    // The answer is the bottom of the row, not its top: with a height of 16, row 5 and scroll
    // position 3, rowTop is 32 and y is 48.
    y = rowTop + TextHeight();
}

int CodeEditField::offsetForXPos(TextLine* line, int x)
{
    const GapBuffer& buffer = *TextStorage();
    Graphics& g = tmpPicture();
    // Pixel width of the line's first n characters, cut to whole pixels like the x it is compared
    // with.
    auto width = [&](int n) {
        return static_cast<int>(line->TextWidth(buffer, g, mDisplayInvisibleCharacters, n));
    };
    // A point left of the text or within the visual indent counts as the text's left edge.
    const int u = std::max(0, x - line->indent());
    // The segment under x is found from the widths its painting cached; a line that was not
    // painted in this font yet is scanned from its start.
    const bool measured = line->RunsMeasured(g.TextFont, static_cast<int>(g.TextSize));
    const std::shared_ptr<TextSegment> seg = line->LocalSegmentForXPos(u);
    int start = seg ? seg->Offset() : 0;
    if (!measured && !(seg && seg->Type == TextSegment::Placeholder && seg->Width >= 0))
        start = 0;
    // Stays at the line's end when x lies to the right of all characters and the scan below finds
    // no place.
    int o = line->Length();
    if (seg && seg->Type == TextSegment::Placeholder) {
        const int w = width(start);
        // While dragging, the nearer side of the placeholder wins: one that starts at 40 and is 30
        // wide splits at 55. Otherwise the answer is an offset in its middle, which stands for the
        // placeholder itself.
        if (Dragging)
            o = u < w + seg->Width / 2 ? start : start + seg->Length();
        else
            o = start + seg->Length() / 2;
    } else {
        // Along a line longer than the long-line limit the place is found by halving: a click
        // on a word of megabytes measures a few places in it, not each of its characters.
        if (line->Length() > TextLine::LongLineLimit) {
            int low = start;
            int high = line->Length();
            // Ends at the smallest count whose width reaches u, so the scan below normally stops
            // at its first step. This relies on widths not shrinking as characters are added.
            while (low < high) {
                const int middle = low + (high - low) / 2;
                if (width(middle) < u)
                    low = middle + 1;
                else
                    high = middle;
            }
            start = low;
        }
        for (int i = start; i <= line->Length(); ++i) {
            const int e = width(i);
            if (e < u)
                continue;
            const QString ch = line->CharToDisplayAt(buffer, std::max(i - 1, 0), mDisplayInvisibleCharacters);
            // This is the same object as g, with its style reset; the segment's style is set again
            // so that the character is measured as it is painted.
            Graphics& m = tmpPicture();
            if (seg) {
                m.Bold = seg->Bold;
                m.Italic = seg->Italic;
                m.Underline = seg->Underline;
            }
            const int l = static_cast<int>(m.StringWidth(ch));
            o = i;
            // The character's midpoint decides: if it ends at 50 and is 10 wide, u = 44 gives the
            // place before it and u = 45 the place after it.
            if (u < e - l / 2.0)
                o = std::max(i - 1, 0);
            break;
        }
    }
    // The line break counts in Length() but is no place for a caret: a line of 12 with a delimiter
    // of 2 answers at most 10 past its start.
    return line->Offset() + std::min(o, line->Length() - line->delimiterLength);
}

void CodeEditField::getFieldXY(int& x, int& y)
{
    const QPoint p = mapToGlobal(QPoint(0, 0));
    x = p.x();
    y = p.y();
}

int CodeEditField::FoldingOffset()
{
    if (!mEnablelinefoldings)
        return 0;
    return BlockStartImage().width() + 2;
}

int CodeEditField::CharPosAtXY(int x, int y)
{
    const int h = TextHeight();
    // Scrolling is counted in rows, so it is turned into pixels first: y = 40 at scroll position 3
    // and height 16 gives 88 / 16, row 5.
    int row = static_cast<int>(std::floor(static_cast<double>(y + mscrollPosition * h) / h));
    LineManager* lm = lines();
    // Below the last row is the last shown line, never one that a fold hides.
    const int rows = mEnablelinefoldings ? lm->Count() - lm->invisibleLines() : lm->Count();
    row = std::clamp(row, 0, std::max(rows - 1, 0));
    const int lineNumber = mEnablelinefoldings ? lm->getNumberOfLinesNeededToView(row) : row;
    TextLine* line = lm->getLine(lineNumber);
    if (!line)
        return -1;
    // A point between the halves of a surrogate pair stands before the character.
    const int offset = offsetForXPos(line, x + mScrollPositionX - mLeftMarginOffset - LineNumOffset());
    return offset < 0 ? offset : snapToCharacter(offset, false);
}

// ---- Measuring properties.

void CodeEditField::setTextFont(const QString& name)
{
    // Names that differ only in case are the same font. An empty name is always applied, and
    // tmpPicture then measures with "System".
    if (QString::compare(name, mTextFont, Qt::CaseInsensitive) == 0 && !mTextFont.isEmpty())
        return;
    mTextFont = name;
    mTextHeight = 0;
    // The line numbers may take another size in rows of another height.
    mlineNumOffset = 0;
    InvalidateAllLines();
    CalculateMaxHorizontalSB();
    CalculateMaxVerticalSB();
    Redraw();
}

void CodeEditField::setTextSize(int size)
{
    if (size == mTextSize)
        return;
    mTextSize = size;
    mTextHeight = 0;
    mlineNumOffset = 0;
    // The longest line's record was measured in the old size; it is cleared before that line is
    // reported again and before the horizontal scroll bar is computed from it.
    lastLongestLineLength = 0;
    lastLongestLinePixels = 0;
    if (mLines)
        onMaxLineLengthChanged(mLines->LongestLineIdx());
    CalculateMaxHorizontalSB();
    CalculateMaxVerticalSB();
    InvalidateAllLines();
    Redraw();
}

void CodeEditField::setTabWidth(int width)
{
    // Zero and negative widths become 1, and the lines get the corrected value, not the argument.
    mTabwidth = std::max(width, 1);
    if (mLines)
        mLines->setTabWidth(mTabwidth);
    updateDesiredColumn(-1);
    InvalidateAllLines();
    Redraw();
}

void CodeEditField::setLineNumbersTextFont(const QString& name)
{
    mLinenumberstextfont = name;
    mlineNumOffset = 0;
    InvalidateAllLines();
    Redraw();
}

void CodeEditField::setLineNumbersTextSize(int size)
{
    mLinenumberstextsize = size;
    mlineNumOffset = 0;
    InvalidateAllLines();
    Redraw();
}
