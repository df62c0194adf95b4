/*
 * Lays out one page's worth of text lines and reports how far it got. The caller passes a range,
 * gets back the last line handled and starts the next page after it. Each line after the first is
 * measured before it is painted, and both passes go through the line's own PrinterPaint, so
 * wrapping is worked out in one place.
 */
#include "editor/CodeEditFieldPrinter.h"

#include "editor/DataRange.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "platform/Graphics.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <limits>

CodeEditFieldPrinter::CodeEditFieldPrinter(Graphics* g_, GapBuffer* storage, LineManager* lines_,
                                           const QColor& defaultColor_, bool displayInvisible_)
    : defaultColor(defaultColor_), displayInvisible(displayInvisible_), g(g_), lines(lines_),
      TextStorage(storage)
{
}

int CodeEditFieldPrinter::DrawBlock(int x, int y, int width, int height, const DataRange* range, bool wrap,
                                    bool lineNumbers)
{
    if (!g || !lines || !TextStorage)
        return -1;
    const int first = range ? range->Offset() : 0;
    const int last = range ? range->Offset() + range->Length() : lines->Count() - 1;
    Graphics& G = *g;

    int numberWidth = 0;
    // The last line's number has the most digits, so its width serves the whole column.
    if (lineNumbers)
        numberWidth = static_cast<int>(G.StringWidth(QString::number(last + 1) + QLatin1Char('.'))) + 4;
    const int textLeft = x + numberWidth;
    const int textWidth = width - numberWidth;
    const double ascent = G.TextAscent();
    const double lineHeight = G.TextHeight();

    // The bottom of the block, or of the page when the block runs past it.
    double bottom = y + height;
    if (QPaintDevice* device = G.painter().device()) {
        // The device size is in pixels while layout uses the painter's scaled units: 6600 pixels
        // at 600 dpi become 792 points.
        const QRectF area =
            G.painter().transform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
        bottom = std::min(bottom, area.bottom());
    }

    double baseline = y + ascent;
    int lastDrawn = -1;
    for (int i = first; i <= last; ++i) {
        TextLine* line = lines->getLine(i);
        if (!line)
            continue;
        // The first line skips this test, so a line taller than the page cannot stall the caller's
        // page loop.
        if (lastDrawn >= 0) {
            const int rows = line->PrinterPaint(*TextStorage, G, textLeft, baseline, textWidth, defaultColor,
                                                displayInvisible, wrap, false);
            if (baseline - ascent + rows * lineHeight > bottom)
                return lastDrawn;
        }
        const int rows = line->PrinterPaint(*TextStorage, G, textLeft, baseline, textWidth, defaultColor,
                                            displayInvisible, wrap, true);
        if (lineNumbers) {
            // The line just painted may have left its own style set.
            G.Bold = false;
            G.Italic = false;
            G.Underline = false;
            const QString number = QString::number(i + 1);
            G.ForeColor = QColor(0x88, 0x88, 0x88);
            G.DrawString(number, textLeft - G.StringWidth(number + QLatin1Char('.')) - 2, baseline);
            G.ForeColor = QColor(0xCC, 0xCC, 0xCC);
            const double top = baseline - ascent;
            G.DrawLine(textLeft - 2, top, textLeft - 2, top + rows * lineHeight);
        }
        baseline += rows * lineHeight;
        lastDrawn = i;
        // The page is full, so the next line would start at or below the bottom.
        if (baseline - ascent >= bottom)
            return i;
    }
    return last;
}
