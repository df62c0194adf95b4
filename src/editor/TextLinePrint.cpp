// The print form of a line's painting: the same words, broken into rows that fit a column.

#include "editor/EditFieldGlobals.h"
#include "editor/GapBuffer.h"
#include "editor/TextLine.h"
#include "editor/TextPlaceholder.h"
#include "platform/Graphics.h"
#include "platform/Strings.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>

#include <cmath>
#include <deque>

using EditFieldGlobals::DarkerColor;
using Strings::ToInt;

namespace {

// The drawing context's size in the painter's own units (a printer's painter is scaled).
QSizeF contextSize(Graphics& g)
{
    // Null when the painter is not active on a device. The default QSizeF is then -1 by -1, so
    // with x from 0 up the visibility test in PrinterPaint draws no text, though rows are still
    // counted.
    QPaintDevice* device = g.painter().device();
    if (!device)
        return QSizeF();
    // The inverted transform turns device pixels into painter units: at a scale of 2, a device
    // 1000 wide gives 500.
    const QRectF area =
        g.painter().transform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
    return area.size();
}

} // namespace

// Lays the segments out from left to right and returns the number of rows used, at least 1 even
// for an empty line. y is the baseline of the first row. With draw false nothing is painted and
// Width stays as it was, so a caller can ask for the height first. With wrap false the layout
// stops at the first segment that does not fit.
int TextLine::PrinterPaint(const GapBuffer& buffer, Graphics& g, double x, double y, int width,
                           const QColor& defaultColor, bool showInvisibles, bool wrap, bool draw)
{
    if (runs.empty() && Length() > 0)
        ParseLine(buffer, defaultColor);
    // Copies: cutting a word for the page must not cut the line's own placeholders.
    std::deque<std::shared_ptr<TextSegment>> pending;
    for (const auto& w : Segments())
        pending.push_back(w->Clone());
    // Width is summed again below over the segments of all rows, so for a wrapped line it is the
    // total length, not the widest row.
    if (draw)
        Width = 0;
    const double rowStart = std::trunc(x);
    double cx = x;
    int rows = 1;
    const QColor markColour = DarkerColor(QGuiApplication::palette().color(QPalette::Highlight), 50);
    const QString font = g.TextFont;
    const int size = ToInt(g.TextSize);
    const double textHeight = g.TextHeight();
    const double ascent = g.TextAscent();
    const QSizeF area = contextSize(g);

    while (!pending.empty()) {
        const std::shared_ptr<TextSegment> seg = pending.front();
        pending.pop_front();
        // One segment may take several passes: after a cut or a move to a new row it is measured
        // and tested again, and only placing it leaves the loop.
        for (;;) {
            g.ForeColor = markColour;
            QString text;
            switch (seg->Type) {
            case Space:
                text = QStringLiteral(" ");
                break;
            case Tab:
                text = tabChar();
                break;
            case LineEnd:
                text = showInvisibles ? QStringLiteral("\u00B6") : QString();
                break;
            // textRange counts from the line's start, hence the added Offset(). The two spaces on
            // each side are measured with the label, so the rounded box drawn below is wider than
            // the words.
            case Placeholder: {
                const auto& p = static_cast<const TextPlaceholder&>(*seg);
                text = QStringLiteral("  ") +
                       buffer.getText(Offset() + p.textRange.Offset(), p.textRange.Length()) +
                       QStringLiteral("  ");
                break;
            }
            default:
                text = buffer.getText(Offset() + seg->Offset(), seg->Length());
                break;
            }
            // Spaces, tabs and the line end keep the mark colour set at the top of the pass.
            if (seg->Type == TextRun || seg->Type == Placeholder)
                g.ForeColor = highlighted ? seg->TextColor : defaultColor;
            g.Bold = seg->Bold || Bold;
            g.Italic = seg->Italic || Italic;
            g.Underline = seg->Underline || Underline;
            // A width copied from the line's own segment is reused only if font, size and marks
            // are unchanged. The marks matter because the line end is zero wide when they are
            // hidden.
            if (seg->lastFont != font || seg->lastSize != size || showInvisibles != showInvisible)
                seg->Width = -1.0;
            if (seg->Width < 0) {
                seg->Width = text.isEmpty() ? 0.0 : g.WordWidth(text);
                seg->lastFont = font;
                seg->lastSize = size;
            }

            if (cx + seg->Width > rowStart + width) {
                const bool atRowStart = cx <= rowStart;
                // Only text runs are cut; a placeholder too wide for the column moves to a new row
                // whole. With a width of 100 and characters 10 wide, a run of 25 stops the loop at
                // n = 10, since 100 < 100 fails, so 9 are kept. The rest goes back to the front of
                // the queue and is cut again, giving pieces of 9, 9 and 7.
                if (seg->Width > width && seg->Type == TextRun && seg->Length() > 1) {
                    int n = 1;
                    while (n <= seg->Length() && g.StringWidth(text.left(n)) < width)
                        ++n;
                    // At least one character per row, or a column narrower than one
                    // character would never be filled.
                    const int keep = std::max(1, n - 1);
                    if (keep < seg->Length()) {
                        auto rest = seg->SplitAtLength(keep);
                        if (wrap)
                            pending.push_front(rest);
                        // Measures the shortened piece afresh; if the current row lacks room for
                        // it, it moves to the next one.
                        continue;
                    }
                }
                if (!atRowStart) {
                    if (!wrap) {
                        showInvisible = showInvisibles;
                        return rows;
                    }
                    ++rows;
                    y += textHeight;
                    cx = rowStart;
                    continue;
                }
                // Alone on its row and still too wide: a single character wider than the
                // column. It is printed anyway, so that printing always moves on.
            }

            const double sx = cx + mIndent;
            if (draw) {
                // Comes before the visibility test, so a coloured background also runs under
                // spaces and tabs whose marks are hidden.
                if (seg->HasBackgroundColor && seg->Type != LineEnd) {
                    const QColor remembered = g.ForeColor;
                    g.ForeColor = seg->BackgroundColor;
                    g.FillRect(std::ceil(sx), ToInt(y - ascent), std::ceil(seg->Width),
                               ToInt(textHeight) + 1);
                    g.ForeColor = remembered;
                }
                const bool drawable = seg->Type == TextRun || seg->Type == Placeholder || showInvisibles;
                // Segments outside the page skip only the drawing; they still advance cx and
                // Width. The extra textHeight is there because y is a baseline: a row with its
                // baseline just below the edge can still show its upper part.
                if (drawable && cx + seg->Width >= 0 && cx < area.width() && y >= 0 &&
                    y <= area.height() + textHeight) {
                    // The marks replace the text only after measuring, so showing them does not
                    // change the room a space or tab takes.
                    if (seg->Type == Tab)
                        text = QStringLiteral("\u279D");
                    else if (seg->Type == Space)
                        text = QStringLiteral("\u00B7");
                    // The box goes down before the label, which would otherwise be covered, and
                    // the text colour is put back for the label.
                    if (seg->Type == Placeholder) {
                        const auto& p = static_cast<const TextPlaceholder&>(*seg);
                        const QColor remembered = g.ForeColor;
                        const int h = ToInt(textHeight);
                        g.ForeColor = p.placeholderBackgroundColor;
                        g.FillRoundRect(ToInt(sx), ToInt(y - ascent), ToInt(seg->Width), h + 1, h, h);
                        g.ForeColor = DarkerColor(p.placeholderBackgroundColor, 30);
                        g.DrawRoundRect(ToInt(sx), ToInt(y - ascent), ToInt(seg->Width), h + 1, h, h);
                        g.ForeColor = remembered;
                    }
                    if (!text.isEmpty())
                        g.DrawString(text, ToInt(sx), ToInt(y));
                }
                Width += seg->Width;
            }
            cx += seg->Width;
            break;
        }
    }
    if (draw)
        showInvisible = showInvisibles;
    return rows;
}
