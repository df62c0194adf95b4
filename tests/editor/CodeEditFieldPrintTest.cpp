/*
 * Checks how a code edit field prints: line order, wrapping, page breaks and the ranges a block
 * print accepts. Text is painted on a recording device that keeps each text item instead of
 * pixels, so a test can rebuild the printed lines and compare them with the editor's own. The page
 * number lives in that device and moves on when a test's new-page callback increments it, and the
 * engine stamps the current value on each item. Other tests count the pages of a real PDF or paint
 * into images.
 */
#include "editor/CodeEditField.h"
#include "editor/CodeEditFieldPrinter.h"
#include "editor/DataRange.h"
#include "editor/GapBuffer.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "platform/Graphics.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace {

// A paint device at 72 dpi that records every text item drawn on it, with its page, its
// baseline point and its colour.
struct DrawnText
{
    int page = 0;
    QPointF at;
    QString text;
    QColor colour;
};

// Keeps references to the device's list and page counter, not copies, so a page change made in a
// test's callback shows up in the next recorded item. Drawing other than text is discarded.
class RecordingEngine : public QPaintEngine
{
public:
    explicit RecordingEngine(QList<DrawnText>& items, const int& page)
        : QPaintEngine(QPaintEngine::AllFeatures), mItems(items), mPage(page)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // The point is mapped through the painter's transform, so the stored position is in device
        // coordinates and can be compared with the page height even if the painter was translated.
        mItems.append({mPage, state->transform().map(p), item.text(), state->pen().color()});
    }
    Type type() const override { return QPaintEngine::User; }

private:
    QList<DrawnText>& mItems;
    const int& mPage;
};

// Owns the recorded items and the zero-based page counter. Both are declared before mEngine, so
// they exist when the engine binds its references to them.
class RecordingDevice : public QPaintDevice
{
public:
    RecordingDevice(int width, int height) : mWidth(width), mHeight(height), mEngine(items, page) {}
    // The base class declares this const yet wants a mutable engine, hence the cast.
    QPaintEngine* paintEngine() const override { return const_cast<RecordingEngine*>(&mEngine); }
    QList<DrawnText> items;
    int page = 0;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return mWidth;
        case PdmHeight:
            return mHeight;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            // At 72 dpi one device unit equals one point, so page sizes in points can be used
            // directly as device sizes.
            return 72;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // This metric is a fixed-point number, so a ratio of 1 is reported as the scale factor
            // itself.
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    int mWidth;
    int mHeight;
    RecordingEngine mEngine;
};

// A published skin of some length: long attribute lines that wrap over several rows, bare
// ampersands as real skins have them, tabs and blank lines.
QString longSkin()
{
    QStringList lines{QStringLiteral("<skin name=\"Long & Wide\" version=\"2\">")};
    for (int i = 0; i < 70; ++i) {
        // This case is tested first and wins where both match: 27 satisfies 27 % 6 == 3 and 27 %
        // 11 == 5 and becomes a wide line. Blank lines are left at 5, 16, 38, 49 and 60.
        if (i % 6 == 3) {
            QString wide = QStringLiteral("\t<text name=\"label%1\" value=\"").arg(i);
            for (int k = 0; k < 14; ++k)
                wide += QStringLiteral("word%1&&%2 ").arg(i).arg(k);
            lines << wide + QStringLiteral("\"/>");
        } else if (i % 11 == 5) {
            lines << QString();
        } else {
            lines << QStringLiteral("\t<button name=\"b%1\" x=\"%2\" y=\"%3\" action=\"play&pause\"/>")
                         .arg(i)
                         .arg(i * 7)
                         .arg(i * 3);
        }
    }
    lines << QStringLiteral("</skin>");
    return lines.join(u'\n');
}

// Lets printed and stored text be compared by visible characters alone, so tabs and spaces at row
// breaks don't matter.
QString withoutWhitespace(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

class PrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        editor = std::make_unique<CodeEditField>();
        editor->resize(400, 300);
        editor->setTextSize(12);
        editor->setTextColor(Qt::black);
    }

    // Declared before editor, so it is constructed first and destroyed last.
    TestFolders folders;
    std::unique_ptr<CodeEditField> editor;
};

} // namespace

// Every line is printed exactly once, whole, on one page, and no row passes the page bottom.
TEST_F(PrintTest, ALongSkinPrintsEveryLineExactlyOnceWithinThePages)
{
    editor->setText(longSkin());
    const int pageWidth = 300;
    const int pageHeight = 400;
    RecordingDevice device(pageWidth, pageHeight);
    QPainter painter(&device);
    // The callback runs when a new page is needed; returning true lets printing go on.
    editor->PrintPages(painter, QSizeF(pageWidth, pageHeight), true, [&] {
        ++device.page;
        return true;
    });
    painter.end();
    // The counter starts at 0, so a value of 2 means at least three pages.
    ASSERT_GE(device.page, 2);

    // Line numbers are told apart from code by this grey; the code itself is drawn in the black
    // set in SetUp.
    const QColor numberColour(0x88, 0x88, 0x88);
    QStringList printed; // per line, in printing order
    QList<int> numbers;
    QList<int> pages;
    QString pending;
    int pendingPage = -1;
    // A line's number is expected after its text, so the number closes the line: the rows gathered
    // in pending become one entry. A blank line has no text, leaving pendingPage at -1, which the
    // page check accepts. Comparing only the first item's page with the number's is enough,
    // because the page counter never goes back.
    for (const DrawnText& item : device.items) {
        EXPECT_LE(item.at.y(), pageHeight) << item.text.toStdString();
        if (item.colour == numberColour) {
            numbers << item.text.toInt();
            pages << item.page;
            printed << pending;
            EXPECT_TRUE(pendingPage < 0 || pendingPage == item.page) << "a line split over two pages";
            pending.clear();
            pendingPage = -1;
        } else {
            pending += item.text;
            if (pendingPage < 0)
                pendingPage = item.page;
        }
    }
    const int count = editor->LineCount();
    // Must stop the test on a mismatch, since the loop below indexes both lists up to count.
    ASSERT_EQ(numbers.size(), count);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(numbers[i], i + 1);
        EXPECT_EQ(withoutWhitespace(printed[i]), withoutWhitespace(editor->GetLine(i))) << "line " << i + 1;
    }
    EXPECT_EQ(pages.first(), 0);
    // The last number sits on the last page started, so no empty page follows it.
    EXPECT_EQ(pages.last(), device.page);
}

TEST_F(PrintTest, APdfOfALongSkinHasItsPages)
{
    editor->setText(longSkin());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("skin.pdf"));
    {
        // The writer lives only in this block, so it is destroyed and its file closed before the
        // PDF is read back.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A5));
        ASSERT_TRUE(editor->PrintText(writer, true));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // Counts page objects. The [^s] keeps out the page tree node, whose type is /Pages, and
    // Latin-1 maps each byte to one character, so binary data can't upset the conversion.
    const int pages = static_cast<int>(
        QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    EXPECT_GE(pages, 2);

    // The same job on the recording device at the PDF's page size gives the same pages.
    QPdfWriter probe(dir.filePath(QStringLiteral("probe.pdf")));
    probe.setPageSize(QPageSize(QPageSize::A5));
    // The paint rectangle leaves out the margins and is taken in points, matching the recording
    // device's 72 dpi.
    const QSizeF size = probe.pageLayout().paintRect(QPageLayout::Point).size();
    RecordingDevice device(static_cast<int>(size.width()), static_cast<int>(size.height()));
    QPainter painter(&device);
    editor->PrintPages(painter, size, true, [&] {
        ++device.page;
        return true;
    });
    painter.end();
    // device.page counts page changes, so the number of pages is one more.
    EXPECT_EQ(pages, device.page + 1);
}

TEST_F(PrintTest, NumberColumnWidthAndSingleLineRanges)
{
    // Ten lines, indexes 0 to 9. DrawBlock returns the last index of its range, which is start
    // plus length: 4 + 0 = 4, 0 + 8 = 8, 5 - 2 = 3. A null range means the whole text, giving 9.
    editor->setText(QStringLiteral("a\nb\nc\nd\ne\nf\ng\nh\ni\nj"));
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    Graphics g(&painter);
    auto printer = editor->CodeEditFieldPrinter(g);
    DataRange one(4, 0);
    EXPECT_EQ(printer->DrawBlock(0, 0, 400, 300, &one, true, true), 4);
    DataRange nine(0, 8);
    EXPECT_EQ(printer->DrawBlock(0, 0, 400, 300, &nine, true, true), 8);
    DataRange none(5, -2);
    EXPECT_EQ(printer->DrawBlock(0, 0, 400, 300, &none, true, true), 3); // empty: the last index
    EXPECT_EQ(printer->DrawBlock(0, 0, 400, 300, nullptr, true, false), 9);

    ::CodeEditFieldPrinter without(nullptr, editor->TextStorage(), editor->lines(), Qt::black, false);
    // With a null first constructor argument the result is -1, which can't be mistaken for a line
    // index.
    EXPECT_EQ(without.DrawBlock(0, 0, 400, 300, nullptr, true, false), -1);
}

// A column narrower than a character still gets one character per row, and the line ends.
TEST_F(PrintTest, ANarrowColumnPlacesAtLeastOneCharacterPerRow)
{
    editor->setText(QStringLiteral("abcdef"));
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    Graphics g(&painter);
    g.TextSize = 12;
    TextLine* line = editor->lines()->getLine(0);
    // The column is 2 wide, so each of the six characters takes its own row. The last argument
    // turns wrapping on; with false, as below, the line stays on one row.
    const int rows = line->PrinterPaint(*editor->TextStorage(), g, 0, 20, 2, Qt::black, false, true);
    EXPECT_EQ(rows, 6);
    EXPECT_EQ(line->PrinterPaint(*editor->TextStorage(), g, 0, 20, 2, Qt::black, false, false), 1);
    // Wide enough for three characters: two rows; the line's own words are never cut.
    const int three = static_cast<int>(g.StringWidth(QStringLiteral("abc"))) + 1;
    // The added 1 makes up for the truncated fraction of the measured width, so "abc" fits and
    // "def" goes to the second row.
    EXPECT_EQ(line->PrinterPaint(*editor->TextStorage(), g, 0, 20, three, Qt::black, false, true), 2);
    // Wrapping for print must leave the line's stored runs as they were, still a single one.
    EXPECT_EQ(line->runs.size(), 1u);
}

// With VEXLOR_PRINT_SCREENSHOT set, the first printed page is rendered into that PNG.
TEST_F(PrintTest, PictureOfAPrintedPage)
{
    const QByteArray file = qgetenv("VEXLOR_PRINT_SCREENSHOT");
    if (file.isEmpty())
        GTEST_SKIP() << "no picture asked for";
    editor->setText(longSkin());
    QImage image(420, 560, QImage::Format_RGB32);
    // 2835 dots per metre is about 72 dpi (72 / 0.0254 = 2834.6), so one pixel is one point.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    // A new QImage has undefined contents, so the paper has to be painted first.
    image.fill(Qt::white);
    QPainter painter(&image);
    // Returning false at the first page change ends the job after one page.
    editor->PrintPages(painter, QSizeF(420, 560), true, [] { return false; });
    painter.end();
    image.save(QString::fromLocal8Bit(file));
}
