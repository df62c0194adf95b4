/*
 * Checks how a text is laid out on pages and printed, from the bare page layout up to the print
 * dialog. Paginate is given font metrics and a width, and its pages hold rows that carry a
 * zero-based line index, an optional printed number and a piece of text. The printing tests write
 * a PDF into the test folders and count the pages in the file's own bytes. A scripted host answers
 * the message and the dialogs, so its answers must be queued before the call that asks for them.
 */
#include "main_window/SkinTextPrinter.h"
#include "language/Language.h"
#include "settings/INI_Read_Write.h"
#include "support/QtPrinters.h"
#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// No line break follows the last line, so splitting the result at line breaks gives back exactly
// the given number of lines.
QString numberedText(int lines)
{
    QStringList out;
    for (int i = 0; i < lines; ++i)
        out << QStringLiteral("  <button line=\"%1\" />").arg(i);
    return out.join(QLatin1Char('\n'));
}

// Counts the page objects in the raw bytes, or gives -1 when the file cannot be opened. The [^s]
// keeps the page tree's own /Type /Pages entry out of the count.
int pdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString bytes = QString::fromLatin1(file.readAll());
    return static_cast<int>(bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// Every line of the text appears once, whole and in order, over the pages; no page is over full.
void expectEveryLineOnce(const QList<SkinTextPrinter::Page>& pages, const QStringList& lines)
{
    QStringList rebuilt;
    int expected = 0;
    for (const SkinTextPrinter::Page& page : pages) {
        EXPECT_LE(page.size(), SkinTextPrinter::RowsPerPage);
        for (const SkinTextPrinter::Row& row : page) {
            // A row with the expected index starts a new line. Otherwise it must continue the line
            // started last, whose index is expected - 1, and its text is joined on without a
            // separator, so a character lost at a wrap shows in the final comparison.
            if (row.line == expected) {
                rebuilt << row.text;
                ++expected;
            } else {
                ASSERT_EQ(row.line, expected - 1) << "rows out of order";
                rebuilt.last() += row.text;
            }
        }
    }
    EXPECT_EQ(rebuilt, lines);
}

class SkinTextPrinterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        INI_Read_Write::ResetToStartValues();
        Language::ReadLanguage();
        // A prompt the test did not script fails it.
        host.onUnexpected = [](const QString& what) { ADD_FAILURE() << "unexpected " << what.toStdString(); };
    }
    TestFolders folders;
    ScriptedHost host;
    // Declared after host, so it is destroyed while host still exists.
    ScopedHost scoped{host};
    QFont font{QStringLiteral("Monospace"), 10};
    QFontMetricsF metrics{font};
};

TEST_F(SkinTextPrinterTest, ShortLinesFill39RowsAPage)
{
    const QString text = numberedText(200);
    const QList<SkinTextPrinter::Page> pages = SkinTextPrinter(text, true).Paginate(metrics, 2000);
    // At 39 rows a page, 200 lines fill five pages (195 lines) and leave 5 for a sixth. The width
    // of 2000 keeps each line on one row.
    ASSERT_EQ(pages.size(), 6);
    EXPECT_EQ(pages.at(1).first().line, 39);
    EXPECT_EQ(pages.at(1).first().number, QStringLiteral("40."));
    expectEveryLineOnce(pages, text.split(QLatin1Char('\n')));
}

TEST_F(SkinTextPrinterTest, ALineThatDoesNotFitStartsTheNextPage)
{
    // 37 short lines, then one that wraps onto four rows: it cannot end the first page.
    QStringList lines;
    for (int i = 0; i < 37; ++i)
        lines << QStringLiteral("x");
    lines << QString(400, QLatin1Char('w')) << QStringLiteral("after");
    // At 120 letters a row the 400 letters take 120 + 120 + 120 + 40, four rows. With the 37
    // before them that makes 41, over the 39 a page holds, so the first page ends two rows short.
    const qreal width = metrics.horizontalAdvance(QString(120, QLatin1Char('w')));
    const QList<SkinTextPrinter::Page> pages =
        SkinTextPrinter(lines.join(QLatin1Char('\n')), false).Paginate(metrics, width);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages.at(0).size(), 37);
    EXPECT_EQ(pages.at(1).first().line, 37);
    EXPECT_TRUE(pages.at(1).first().number.isEmpty());
    expectEveryLineOnce(pages, lines);
}

TEST_F(SkinTextPrinterTest, RandomTextsPrintEveryLineOnce)
{
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(29);
    const qreal width = metrics.horizontalAdvance(QString(60, QLatin1Char('m')));
    for (int round = 0; round < 50; ++round) {
        QStringList lines;
        const int count = random.bounded(1, 300);
        // About one line in ten may reach 2999 letters, enough to need more rows than a page
        // holds; the rest stay under 90 and may be empty. The letter changes from line to line, so
        // swapped neighbours are noticed.
        for (int i = 0; i < count; ++i)
            lines << QString(random.bounded(0, random.bounded(10) == 0 ? 3000 : 90),
                             QLatin1Char('a' + i % 26));
        const bool numbers = random.bounded(2) == 1;
        const QList<SkinTextPrinter::Page> pages =
            SkinTextPrinter(lines.join(QLatin1Char('\n')), numbers).Paginate(metrics, width);
        expectEveryLineOnce(pages, lines);
        for (const SkinTextPrinter::Page& page : pages)
            for (const SkinTextPrinter::Row& row : page)
                EXPECT_LE(metrics.horizontalAdvance(row.text), width + 0.01);
    }
}

TEST_F(SkinTextPrinterTest, EmptyTextPrintsOneFramedPage)
{
    const QString pdf = folders.documents() + QStringLiteral("/empty.pdf");
    QPdfWriter writer(pdf);
    // From and to both 0 print the whole text.
    EXPECT_EQ(SkinTextPrinter(QString(), true).Print(writer, 0, 0).size(), 1);
}

TEST_F(SkinTextPrinterTest, PrintsTheChosenPagesIntoAPdf)
{
    const QString text = numberedText(200);
    const QString pdf = folders.documents() + QStringLiteral("/range.pdf");
    QList<SkinTextPrinter::Page> printed;
    {
        // The inner block destroys the writer, so the file is closed before its pages are counted.
        QPdfWriter writer(pdf);
        printed = SkinTextPrinter(text, false).Print(writer, 2, 3);
    }
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed.at(0).first().line, 39);
    EXPECT_EQ(printed.at(1).last().line, 116);
    EXPECT_TRUE(printed.at(0).first().number.isEmpty());
    EXPECT_EQ(pdfPages(pdf), 2);

    const QString all = folders.documents() + QStringLiteral("/all.pdf");
    {
        QPdfWriter writer(all);
        printed = SkinTextPrinter(text, true).Print(writer, 0, 0);
    }
    EXPECT_EQ(pdfPages(all), static_cast<int>(printed.size()));
    expectEveryLineOnce(printed, text.split(QLatin1Char('\n')));
}

TEST_F(SkinTextPrinterTest, PrintCommandNotesTheMissingPageSetupAndHonoursTheRange)
{
    const QString pdf = folders.documents() + QStringLiteral("/job.pdf");
    host.queueMessage(MessageAnswer::Action);
    host.queueModal([&](QDialog& dialog) {
        // The settings made here stand for the user's choices in the dialog: output to a PDF file,
        // pages 1 to 2 only.
        QPrinter* printer = static_cast<QPrintDialog&>(dialog).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(1, 2);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(SkinTextPrinter::PrintWithDialog(numberedText(200), true, QString(), nullptr));
    EXPECT_EQ(host.messages.first().message,
              QStringLiteral(
                  "Printing with no borders. To setup borders, click on \"Page Setup...\" in the menu."));
    EXPECT_EQ(pdfPages(pdf), 2);

    // Rejecting the dialog makes the command return false.
    host.queueModal([](QDialog&) { return int(QDialog::Rejected); });
    QPrinter printer;
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(5, 6, 7, 8)));
    EXPECT_FALSE(SkinTextPrinter::PrintWithDialog(QStringLiteral("x"), true,
                                                  SkinTextPrinter::PageSetupText(printer), nullptr));
    EXPECT_EQ(host.messages.size(), 1); // a stored setup: no note
}

TEST_F(SkinTextPrinterTest, PageSetupTextRoundTrips)
{
    QPrinter printer;
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                      QMarginsF(5, 6, 7, 8), QPageLayout::Millimeter));
    const QString text = SkinTextPrinter::PageSetupText(printer);
    for (const QString& line : text.split(QLatin1Char('\n')))
        EXPECT_LE(line.size(), 76);
    // A fresh printer, so the values checked below must have come through the text.
    QPrinter other;
    ASSERT_TRUE(SkinTextPrinter::ApplyPageSetup(text, other));
    EXPECT_EQ(other.pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(other.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(other.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(5, 6, 7, 8));
    EXPECT_FALSE(SkinTextPrinter::ApplyPageSetup(QStringLiteral("garbage"), other));
}

} // namespace
