// Painting: repaint requests, the painting pass over the back buffer and the caret.
//
// Only the paint event paints. Other code marks lines (InvalidateLine) and asks for a paint
// (Redraw); the pass then paints into the back buffer only the rows of marked lines and of the
// selection painted now and last time, and copies the buffer to the screen.

#include "editor/CharSelectionManager.h"
#include "editor/CodeEditField.h"
#include "editor/EditFieldGlobals.h"
#include "editor/GapBuffer.h"
#include "editor/LineManager.h"
#include "editor/ModifiedLineRange.h"
#include "platform/Graphics.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

using EditFieldGlobals::DarkerColor;

namespace {

int whole(double v)
{
    return static_cast<int>(v);
}

} // namespace

// ---- Requests.

void CodeEditField::InvalidateLine(int line)
{
    fullRefresh = fullRefresh || line < 0;
    // Until the next paint redraws every line anyway, a list of lines to redraw is not needed
    // (a background pass over a long text would otherwise list all of its lines). Nor are
    // lines the next paint does not reach: moving the view redraws every line.
    if (fullRefresh)
        return;
    if (linesOnScreen > 0 && mVisibleLineRange &&
        (line < mVisibleLineRange->Offset() - 1 || line > mVisibleLineRange->Offset() + linesOnScreen + 1))
        return;
    mInvalidlines.insert(line, true);
}

void CodeEditField::Redraw()
{
    if (mIgnorerepaint || !isVisible())
        return;
    if (mEnablelinefoldings && mLines)
        mLines->getNumberOfLinesNeededToView(mscrollPosition);
    mRedrawEverything = true;
    redraw_private();
}

void CodeEditField::RedrawCaret()
{
    if (mIgnorerepaint || !isVisible())
        return;
    int top = mscrollPosition;
    if (mEnablelinefoldings)
        top = lines()->getNumberOfLinesNeededToView(mscrollPosition);
    if (mCaretline < top || mCaretline > top + linesOnScreen)
        return;
    mRedrawCaret = true;
    redraw_private();
}

void CodeEditField::redraw_private()
{
    update();
}

void CodeEditField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawContents(painter);
}

void CodeEditField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The pass makes a new back buffer at the new size and recomputes both bar limits.
    InvalidateAllLines();
}

// ---- The caret.

void CodeEditField::PaintCaret(int offset, Graphics& g)
{
    if (!mHasFocus && !DragSource)
        return;
    if (mSelLength > 0 && !DragTextSelection)
        return;
    const bool show = CaretState;
    CaretState = !CaretState;
    if (!show)
        return;
    int x = 0;
    int y = 0;
    if (offset == mCaretPos)
        XYAtCharPos(offset, mCaretline, x, y);
    else
        XYAtCharPos(offset, x, y);
    if (x < 0 || y < 0)
        return;
    g.ForeColor = mCaretColor;
    g.PenWidth = ThickInsertionPoint ? 2 : 1;
    // A 2-pixel pen covers x - 1 and x; the line stands left of the offset's x.
    g.FillRect(x - 1, y - TextHeight() + 1, ThickInsertionPoint ? 2 : 1, TextHeight() - 1);
    g.PenWidth = 1;
}

// ---- The pass.

void CodeEditField::paintRange(Graphics& G, const CharSelection& R, int i, TextLine* line, int top, int P,
                               int L)
{
    // Without the focus (a match found from the Find window, say) the selection keeps its hue, a
    // quarter of the way to the background: a grey would vanish into the caret line's band.
    const QColor& s = R.SelectionColor;
    const auto mix = [](int selected, int back) { return (3 * selected + back) / 4; };
    G.ForeColor = mHasFocus || !R.LosesFocus
                      ? s
                      : QColor(mix(s.red(), mBackColor.red()), mix(s.green(), mBackColor.green()),
                               mix(s.blue(), mBackColor.blue()));
    const int gw = Graphics::logicalSize(&mBackBuffer).width();
    auto xAt = [&](int offset) {
        int x = 0;
        int y = 0;
        XYAtCharPos(offset, i, x, y);
        return x;
    };
    auto fill = [&](int x, int w, bool rounded) {
        if (rounded)
            G.FillRoundRect(x, top, w, P, 8, 8);
        else
            G.FillRect(x, top, w, P);
    };
    if (R.StartLine < i && i < R.EndLine) {
        fill(L, gw - line->indent(), false);
    } else if (R.StartLine == i && i != R.EndLine) {
        const int x = xAt(R.Offset());
        fill(x, gw - x + (R.Rounded ? 10 : 0), R.Rounded);
    } else if (R.EndLine == i && i != R.StartLine) {
        const int x = xAt(R.Offset() + R.Length());
        if (R.Rounded)
            fill(L - 10, x - L + 10, true);
        else
            fill(L, x - L, false);
    } else if (R.StartLine == i && R.EndLine == i) {
        const int x1 = xAt(R.Offset());
        const int x2 = xAt(R.Offset() + R.Length());
        fill(x1, x2 - x1, R.Rounded);
    }
}

void CodeEditField::DrawContents(QPainter& target)
{
    const int W = std::max(1, width());
    const int H = std::max(1, height());
    // The picture holds the screen's pixels: on a screen of higher density the text is drawn at
    // its resolution rather than at one pixel per unit and scaled up.
    const qreal ratio = devicePixelRatioF();
    if (mBackBuffer.isNull() || mBackBuffer.devicePixelRatio() != ratio ||
        Graphics::logicalSize(&mBackBuffer) != QSize(W, H)) {
        mBackBuffer = Graphics::screenPicture(W, H, ratio, QImage::Format_RGB32);
        mBackBuffer.fill(mBackColor);
        CalculateMaxHorizontalSB();
        CalculateMaxVerticalSB();
        InvalidateAllLines();
    }
    Graphics G(&mBackBuffer);
    Graphics T(&target);
    LineManager* lm = lines();
    GapBuffer* buffer = TextStorage();

    if (mDisplayLineNumbers)
        prepareGutter(G);

    auto selection = std::make_shared<CharSelection>(-1, -1, -1, -1, mTextselectioncolor);
    selection->LosesFocus = true;
    if (mSelLength > 0) {
        selection->setOffset(mSelStart);
        selection->setLength(mSelLength);
        selection->StartLine = lm->getLineNumberForOffset(mSelStart, 0);
        selection->EndLine = lm->getLineNumberForOffset(mSelStart + mSelLength, 0);
    }

    const QString font = mTextFont.isEmpty() ? QStringLiteral("System") : mTextFont;
    G.TextFont = font;
    G.TextSize = mTextSize;
    T.TextFont = font;
    T.TextSize = mTextSize;
    const double F = G.TextHeight();
    const double A = G.TextAscent();
    const int P = TextHeight();
    const int L = LineNumOffset();
    const double X0 = L + mLeftMarginOffset - mScrollPositionX;

    int first = 0;
    int last = 0;
    if (mEnablelinefoldings) {
        first = lm->getNumberOfLinesNeededToView(mscrollPosition);
        last = lm->Count() - 1;
    } else {
        first = mscrollPosition;
        last = std::min(lm->Count() - 1, mscrollPosition + MaxVisibleLines());
    }
    double Y = F;
    linesOnScreen = 0;
    Graphics* gutter = nullptr;
    std::unique_ptr<Graphics> gutterGraphics;
    if (mDisplayLineNumbers && !Gutter.isNull()) {
        gutterGraphics = std::make_unique<Graphics>(&Gutter);
        gutter = gutterGraphics.get();
        gutter->TextFont = mLinenumberstextfont;
        gutter->TextSize = LineNumbersShownSize();
    }

    // A line shown before the highlighter coloured it: the lines on screen go first again,
    // whatever brought them there (a scroll, a jump, a new text under the same rows).
    bool uncolouredShown = false;
    for (int i = first; i <= last; ++i) {
        ++linesOnScreen;
        TextLine* line = lm->getLine(i);
        if (!line || !line->visible)
            continue;
        if (mSyntaxDefinition && !line->isHighlighted() && line->Length() > 0 &&
            line->Length() <= TextLine::LongLineLimit)
            uncolouredShown = true;
        const bool repaint = fullRefresh || mInvalidlines.contains(i) || selection->IsLineIndexInRange(i) ||
                             (previouslyDrawnSelection && previouslyDrawnSelection->IsLineIndexInRange(i));
        if (repaint) {
            const int top = whole(Y - F);
            if (gutter)
                paintGutterCell(*gutter, i, line, Y, F, P);
            QColor background = mBackColor;
            QColor offered = mBackColor;
            if (UseBackgroundColorForLine && UseBackgroundColorForLine(i, offered))
                background = offered;
            G.ForeColor = background;
            G.FillRect(L, top, W - L, P);

            CharSelectionList ranges =
                mHighlightedranges ? mHighlightedranges->SelectionsForLine(i) : CharSelectionList();
            line->AppendHighlightedWords(ranges, i);
            ranges.append(selection);
            if (MatchingBlockHighlight)
                ranges.append(MatchingBlockHighlight);
            for (const CharSelectionPtr& r : ranges)
                if (r->IsLineIndexInRange(i))
                    paintRange(G, *r, i, line, top, P, L);

            if (PaintBelowLine)
                PaintBelowLine(i, G, L, top, W - L - 1, P);
            G.TextFont = font;
            G.TextSize = mTextSize;
            line->Paint(*buffer, G, X0, Y - (F - A), mTextColor, mDisplayInvisibleCharacters, mSelStart,
                        mSelLength, true);
            if (PaintAboveLine)
                PaintAboveLine(i, G, L, top, W - L - 1, P);
            if (line->folded) {
                if (TextLine* e = lm->getLine(lm->nextBlockEndLine(i, false))) {
                    const QImage trail = EditFieldGlobals::BlockFoldedTrailImage();
                    e->Italic = true;
                    e->Paint(*buffer, G, X0 + line->TotalWidth() + trail.width() + 6, Y - (F - A), mTextColor,
                             false, mSelStart, mSelLength, false);
                    e->Italic = false;
                }
            }
            if (mSelLength == 0 && mCaretline == i && !trailingSuggestion.isEmpty()) {
                G.ForeColor = QColor(0xAA, 0xAA, 0xAA);
                G.DrawString(trailingSuggestion, line->indent() + AutocompleteSuggestionInsertionX,
                             whole(Y - (F - A)));
            }
        }
        Y += P;
        if (H < Y - F)
            break;
    }
    noteVisibleLines(first, linesOnScreen);
    if (uncolouredShown)
        VisibleLineRange().ResetIndex();

    Y -= F;
    if (Y < H) {
        G.ForeColor = mBackColor;
        G.FillRect(0, whole(Y), W, whole(H - Y));
    }
    mInvalidlines.clear();
    fullRefresh = false;
    previouslyDrawnSelection = selection;
    if (MatchingBlockHighlight) {
        InvalidateLine(MatchingBlockHighlight->StartLine);
        MatchingBlockHighlight.reset();
    }

    gutterGraphics.reset();
    if (mDisplayLineNumbers && !Gutter.isNull())
        G.DrawPicture(Gutter, 0, 0);
    if (mDrawFrame) {
        G.ForeColor = mFrameColor;
        G.DrawRect(0, 0, W, H);
    }
    if (!Watermark.isEmpty()) {
        G.ForeColor = QColor(0xEE, 0xEE, 0xEE);
        G.TextSize = 36;
        G.Bold = false;
        G.Italic = false;
        G.Underline = false;
        const double w = G.StringWidth(Watermark);
        G.DrawString(Watermark, whole(width() - w) / 2,
                     (height() - whole(G.TextHeight())) / 2 + G.TextAscent());
    }

    target.drawImage(0, 0, mBackBuffer);

    if (blockBeginPosX >= 0) {
        PaintHighlightedBlock(T);
        blockBeginPosX = -1;
        blockBeginPosY = -1;
    }
    if (mDisplayrightmarginmarker && RightMarginAtPixel() > 0)
        T.DrawPicture(RightMarginLineImage(), L + mLeftMarginOffset + RightMarginAtPixel() - mScrollPositionX,
                      0, 1, H, 0, 0, 1, 1);
    PaintCaret(DragSource ? DragTextPos : mCaretPos, T);
    if (PaintOver)
        PaintOver(T);

    if (!MouseOverBlock.isEmpty() && W - L > 0) {
        QImage shade(W - L, H, QImage::Format_ARGB32);
        shade.fill(Qt::black);
        QImage mask(W - L, H, QImage::Format_RGB32);
        mask.fill(QColor(0xAA, 0xAA, 0xAA));
        {
            Graphics m(&mask);
            const int x = MouseOverBlock.value(QStringLiteral("x")).toInt();
            const int y = MouseOverBlock.value(QStringLiteral("y")).toInt();
            const int w = MouseOverBlock.value(QStringLiteral("w")).toInt();
            const int h = MouseOverBlock.value(QStringLiteral("h")).toInt();
            m.ForeColor = QColor(Qt::white);
            m.FillRoundRect(x + 1, y + 1, w - 2, h - 2, 10, 10);
            m.ForeColor = QColor(0x88, 0x88, 0x88);
            m.PenWidth = 2;
            m.DrawRoundRect(x, y, w, h, 10, 10);
        }
        for (int y = 0; y < H; ++y) {
            auto* dst = reinterpret_cast<QRgb*>(shade.scanLine(y));
            const auto* src = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
            for (int x = 0; x < W - L; ++x)
                dst[x] = qRgba(0, 0, 0, 255 - qGray(src[x]));
        }
        target.drawImage(L, 0, shade);
    }
    mRedrawEverything = false;
    mRedrawCaret = false;
}
