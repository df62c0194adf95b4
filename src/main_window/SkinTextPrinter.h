#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QFontMetricsF;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

// Prints the skin text page by page: a light grey frame around each page, 39 rows a page,
// long lines wrapped onto further rows, line numbers when the editor shows them. A line that
// does not fit wholly at the foot of a page starts the next page, so no line is lost or
// printed twice.
class SkinTextPrinter
{
public:
    static constexpr int RowsPerPage = 39;

    // One printed row: a piece of a text line, with the line's number on its first row.
    struct Row
    {
        int line = 0;
        QString number; // "12." on a line's first row while numbers are shown, else empty
        QString text;
    };
    using Page = QList<Row>;

    SkinTextPrinter(const QString& text, bool lineNumbers);

    // The text laid out on pages whose rows are width wide in the given font.
    QList<Page> Paginate(const QFontMetricsF& metrics, qreal width) const;

    // Paints the pages firstPage to lastPage (counted from 1; 0 for either end means the first
    // or the last page) onto the device, one device page each. Returns the pages printed.
    QList<Page> Print(QPagedPaintDevice& device, int firstPage, int lastPage) const;

    // The whole flow of the print command: the note when no page setup was chosen, the print
    // dialog, and the pages the user asked for. False when the dialog was cancelled.
    static bool PrintWithDialog(const QString& text, bool lineNumbers, const QString& pageSetup,
                                QWidget* parent);
    // The page setup dialog; returns the chosen setup as text to keep, or current when cancelled.
    static QString PageSetup(const QString& current, QWidget* parent);
    // The page setup kept as text (Base64 in lines of 76 characters) and applied to a printer.
    static QString PageSetupText(const QPrinter& printer);
    static bool ApplyPageSetup(const QString& text, QPrinter& printer);

private:
    QStringList mLines;
    bool mLineNumbers;
};
