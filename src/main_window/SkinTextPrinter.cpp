/*
 * Breaks a text into pages of fixed-height rows and paints them on a paged device. Paginate does
 * the layout alone from font metrics and a width; Print derives both from the device, lays out the
 * whole text and then paints just the requested pages. The dialog functions build a new QPrinter
 * on each call, so the page setup travels between them as text that PageSetupText encodes and
 * ApplyPageSetup decodes.
 */
#include "main_window/SkinTextPrinter.h"

#include "document/SkinTextFile.h"
#include "language/Language.h"
#include "platform/Host.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

const QColor kFrame(0xCC, 0xCC, 0xCC);

// The pieces of a line that fit the width, the first piece after the number.
QStringList wrap(const QString& line, const QFontMetricsF& metrics, qreal width)
{
    QStringList pieces;
    QString piece;
    qreal used = 0;
    for (const QChar c : line) {
        const qreal advance = metrics.horizontalAdvance(c);
        // The check for an empty piece lets a character wider than the whole width take a row of
        // its own instead of leaving an empty piece before it.
        if (!piece.isEmpty() && used + advance > width) {
            pieces << piece;
            piece.clear();
            used = 0;
        }
        piece += c;
        used += advance;
    }
    // Added even when empty, so a blank line still yields one piece and keeps its row on the page.
    pieces << piece;
    return pieces;
}

QFont printFont(qreal rowHeight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Three quarters of the row leaves space between lines: a row of 20 pixels gives a font of 15.
    // The minimum of 1 is there because Qt refuses a pixel size of zero.
    font.setPixelSize(qMax(1, static_cast<int>(rowHeight * 0.75)));
    return font;
}

} // namespace

SkinTextPrinter::SkinTextPrinter(const QString& text, bool lineNumbers)
    : mLines(SkinTextFile::Lines(text)), mLineNumbers(lineNumbers)
{
}

QList<SkinTextPrinter::Page> SkinTextPrinter::Paginate(const QFontMetricsF& metrics, qreal width) const
{
    // Numbers take the width of the widest one, so wrapped rows line up under the text.
    const QString widest = QString::number(mLines.size()) + QStringLiteral(". ");
    const qreal numberWidth = mLineNumbers ? metrics.horizontalAdvance(widest) : 0;
    const qreal textWidth = qMax<qreal>(metrics.averageCharWidth(), width - numberWidth);

    // Starting with one empty page keeps pages.last() valid; a text without lines yields that
    // single empty page.
    QList<Page> pages{Page()};
    for (int i = 0; i < mLines.size(); ++i) {
        const QStringList pieces = wrap(mLines.at(i), metrics, textWidth);
        // A line that does not fit at the foot of a page begins the next one; only a line
        // longer than a whole page is split across pages.
        const int room = RowsPerPage - static_cast<int>(pages.last().size());
        // With 37 rows used, room is 2, so a line of 3 pieces moves to a new page. An empty page
        // is never left behind, even for a line too long for it.
        if (pieces.size() > room && !pages.last().isEmpty())
            pages.append(Page());
        for (int k = 0; k < pieces.size(); ++k) {
            // Reached only by a line of more than RowsPerPage pieces: 40 pieces fill one page and
            // put the last on the next.
            if (pages.last().size() >= RowsPerPage)
                pages.append(Page());
            Row row;
            row.line = i;
            row.text = pieces.at(k);
            if (mLineNumbers && k == 0)
                row.number = QString::number(i + 1) + QLatin1Char('.');
            pages.last().append(row);
        }
    }
    return pages;
}

QList<SkinTextPrinter::Page> SkinTextPrinter::Print(QPagedPaintDevice& device, int firstPage,
                                                    int lastPage) const
{
    QPainter painter(&device);
    const QRectF area(0, 0, device.width(), device.height());
    // The extra row pays for the half-row inset above and below: a height of 4000 gives rows of
    // 100, insets of 50 and 3900 for the 39 rows.
    const qreal rowHeight = area.height() / (RowsPerPage + 1);
    const QFont font = printFont(rowHeight);
    painter.setFont(font);
    // Measured for the device, so the wrap widths are in the same units as the painting below.
    const QFontMetricsF metrics(font, &device);
    const qreal inset = rowHeight / 2;
    const QRectF inner = area.adjusted(inset, inset, -inset, -inset);
    const QList<Page> pages = Paginate(metrics, inner.width());
    // Must match the number width computed in Paginate, or the text would start at another place
    // than the wrapping allowed for.
    const QString widest = QString::number(mLines.size()) + QStringLiteral(". ");
    const qreal numberWidth = mLineNumbers ? metrics.horizontalAdvance(widest) : 0;

    const int first = firstPage <= 0 ? 1 : firstPage;
    // A last page past the end is cut to the page count; a first page past it leaves the loop
    // empty.
    const int last =
        lastPage <= 0 ? static_cast<int>(pages.size()) : qMin(lastPage, static_cast<int>(pages.size()));
    QList<Page> printed;
    for (int p = first; p <= last; ++p) {
        // The painter already stands on the device's first page, so a new one is needed only
        // between pages.
        if (!printed.isEmpty())
            device.newPage();
        painter.setPen(kFrame);
        painter.drawRect(area.adjusted(1, 1, -1, -1));
        painter.setPen(Qt::black);
        const Page& page = pages.at(p - 1);
        for (int r = 0; r < page.size(); ++r) {
            // drawText places text by its baseline, hence the ascent added to the top of the row.
            const qreal baseline = inner.top() + r * rowHeight + metrics.ascent();
            if (!page.at(r).number.isEmpty())
                painter.drawText(QPointF(inner.left(), baseline), page.at(r).number);
            painter.drawText(QPointF(inner.left() + numberWidth, baseline), page.at(r).text);
        }
        printed.append(page);
    }
    return printed;
}

bool SkinTextPrinter::PrintWithDialog(const QString& text, bool lineNumbers, const QString& pageSetup,
                                      QWidget* parent)
{
    QPrinter printer;
    // The note also appears when the kept text cannot be applied; the printer then keeps its
    // default layout.
    if (pageSetup.isEmpty() || !ApplyPageSetup(pageSetup, printer))
        Host::instance().alert(QStringLiteral("Printing with no borders. To setup borders, click on \"") +
                               Language::Lng(QStringLiteral("PageSetup")) +
                               QStringLiteral("\" in the menu."));
    QPrintDialog dialog(&printer, parent);
    // The real page count depends on the printer chosen in this dialog, so the limit is merely
    // wide; Print cuts the range to the pages that exist.
    dialog.setMinMax(1, 9999);
    if (Host::instance().runModal(dialog) != QDialog::Accepted)
        return false;
    const bool range = printer.printRange() == QPrinter::PageRange;
    SkinTextPrinter(text, lineNumbers)
        .Print(printer, range ? printer.fromPage() : 0, range ? printer.toPage() : 0);
    return true;
}

QString SkinTextPrinter::PageSetup(const QString& current, QWidget* parent)
{
    QPrinter printer;
    if (!current.isEmpty())
        ApplyPageSetup(current, printer);
    QPageSetupDialog dialog(&printer, parent);
    if (Host::instance().runModal(dialog) != QDialog::Accepted)
        return current;
    return PageSetupText(printer);
}

QString SkinTextPrinter::PageSetupText(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    // Six fields in the order ApplyPageSetup reads them: size key, orientation, then left, top,
    // right and bottom margins in millimetres, such as "A4;0;10;10;10;10".
    const QString data = QStringLiteral("%1;%2;%3;%4;%5;%6")
                             .arg(layout.pageSize().key())
                             .arg(static_cast<int>(layout.orientation()))
                             .arg(margins.left())
                             .arg(margins.top())
                             .arg(margins.right())
                             .arg(margins.bottom());
    const QString base64 = QString::fromLatin1(data.toUtf8().toBase64());
    QStringList lines;
    for (qsizetype i = 0; i < base64.size(); i += 76)
        lines << base64.mid(i, 76);
    return lines.join(QLatin1Char('\n'));
}

bool SkinTextPrinter::ApplyPageSetup(const QString& text, QPrinter& printer)
{
    QString compact = text;
    compact.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    const QStringList fields =
        QString::fromUtf8(QByteArray::fromBase64(compact.toLatin1())).split(QLatin1Char(';'));
    if (fields.size() != 6)
        return false;
    QPageSize size;
    // The key is looked up among Qt's page size ids; one that matches none leaves size invalid,
    // and the text is refused.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id)
        if (QPageSize::key(static_cast<QPageSize::PageSizeId>(id)) == fields.at(0))
            size = QPageSize(static_cast<QPageSize::PageSizeId>(id));
    if (!size.isValid())
        return false;
    bool ok[5];
    const int orientation = fields.at(1).toInt(&ok[0]);
    const QMarginsF margins(fields.at(2).toDouble(&ok[1]), fields.at(3).toDouble(&ok[2]),
                            fields.at(4).toDouble(&ok[3]), fields.at(5).toDouble(&ok[4]));
    // One unreadable number refuses the whole text. The printer is changed only after this, so a
    // false result leaves it as it was.
    for (bool each : ok)
        if (!each)
            return false;
    printer.setPageLayout(QPageLayout(size, orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      margins, QPageLayout::Millimeter));
    return true;
}
