// Printing the editor's text: the printer object over the editor's model, and the page loop
// of the print command.

#include "editor/CodeEditField.h"
#include "editor/CodeEditFieldPrinter.h"
#include "editor/DataRange.h"
#include "platform/Graphics.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

std::unique_ptr<::CodeEditFieldPrinter> CodeEditField::CodeEditFieldPrinter(Graphics& g)
{
    g.TextFont = mTextFont.isEmpty() ? QStringLiteral("System") : mTextFont;
    g.TextSize = mTextSize;
    g.Bold = false;
    g.Italic = false;
    g.Underline = false;
    return std::make_unique<::CodeEditFieldPrinter>(&g, TextStorage(), lines(), mTextColor,
                                                    mDisplayInvisibleCharacters);
}

bool CodeEditField::PrintText(QPagedPaintDevice& device, bool lineNumbers)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF page = device.pageLayout().paintRect(QPageLayout::Point);
    PrintPages(painter, page.size(), lineNumbers, [&device] { return device.newPage(); });
    painter.end();
    return true;
}

void CodeEditField::PrintPages(QPainter& painter, const QSizeF& page, bool lineNumbers,
                               const std::function<bool()>& newPage)
{
    // The page is laid out in points, whatever the device's resolution: the editor's pixel
    // sizes then print at their size on screen.
    if (QPaintDevice* device = painter.device()) {
        const double scale = device->logicalDpiY() / 72.0;
        painter.scale(scale, scale);
    }
    Graphics g(&painter);
    auto printer = CodeEditFieldPrinter(g);
    const int width = static_cast<int>(page.width());
    const int height = static_cast<int>(page.height());
    const int last = LineCount() - 1;
    DataRange range(0, last);
    int drawn = printer->DrawBlock(0, 0, width, height, &range, true, lineNumbers);
    // Each block draws at least its first line, so the loop always ends.
    while (drawn >= range.Offset() && drawn < last) {
        range.setOffset(drawn + 1);
        range.setLength(last - range.Offset());
        if (!newPage())
            break;
        drawn = printer->DrawBlock(0, 0, width, height, &range, true, lineNumbers);
    }
}
