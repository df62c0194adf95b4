/*
 * Checks a narrow bookmark bar that stands beside a code editor in one window. The editor owns the
 * bookmark numbers. The bar reaches the editor through cef, takes the numbers over in
 * UpdateBookmarks, and turns a y position into a line number for clicks and tooltips. The tests
 * follow that path, then cover the title image at the bar's foot, the image rotation, and a bar
 * with no editor.
 */
#include "editor/BookmarkBar.h"
#include "editor/CodeEditField.h"
#include "platform/Host.h"
#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

class BookmarkBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Host::install(&host);
        window = std::make_unique<QWidget>();
        window->resize(424, 200);
        bar = new BookmarkBar(window.get());
        bar->setGeometry(0, 0, 24, 200);
        editor = new CodeEditField(window.get());
        editor->setGeometry(24, 0, 400, 200);
        editor->setTextSize(12);
        editor->setGutterBackgroundColor(QColor(0xEE, 0xEE, 0xEE));
        editor->setLineNumbersColor(QColor(0x33, 0x33, 0x99));
        editor->setBorderColor(QColor(0x80, 0x80, 0x80));
        // Set before the window is shown: the tests expect cef to be filled once SetUp ends, and
        // none of them calls Open itself.
        bar->Open = [this] { bar->cef = editor; };
        QStringList lines;
        for (int i = 0; i < 40; ++i)
            lines << QStringLiteral("<line n=\"%1\"/>").arg(i);
        editor->setText(lines.join(u'\n'));
        window->show();
    }
    void TearDown() override
    {
        // Deleting the window also deletes its children, the bar and the editor, so both raw
        // pointers dangle from here on. The host is removed only afterwards, so it is still
        // installed while the widgets are destroyed.
        window.reset();
        Host::install(nullptr);
    }

    TestFolders folders;
    ScriptedHost host;
    std::unique_ptr<QWidget> window;
    BookmarkBar* bar = nullptr;
    CodeEditField* editor = nullptr;
};

} // namespace

TEST_F(BookmarkBarTest, BookmarksBelongToLineNumbersInAscendingOrder)
{
    editor->AddBookmark(7);
    editor->AddBookmark(2);
    editor->AddBookmark(7);
    EXPECT_EQ(editor->BookmarkList(), QList<int>({2, 7}));
    editor->ClearBookmark(7);
    EXPECT_EQ(editor->BookmarkList(), QList<int>({2}));
    editor->ClearBookmark(5); // none there
    EXPECT_EQ(editor->BookmarkList(), QList<int>({2}));

    editor->AddBookmark(4);
    editor->changeSelection(0, 0, false);
    editor->Insert(0, QStringLiteral("<new/>\n")); // lines move, bookmarks do not
    EXPECT_EQ(editor->BookmarkList(), QList<int>({2, 4}));
    EXPECT_TRUE(editor->LineHasBookmark(4));
    // The new text has a single line, so the list may hold numbers past the end of the text.
    editor->setText(QStringLiteral("short"));
    EXPECT_EQ(editor->BookmarkList(), QList<int>({2, 4})); // a new text keeps them
    editor->ClearBookmarks();
    EXPECT_TRUE(editor->BookmarkList().isEmpty());
}

TEST_F(BookmarkBarTest, RowsOfTheBarHitTheirBookmarks)
{
    ASSERT_EQ(bar->cef, editor);
    editor->AddBookmark(7);
    editor->AddBookmark(2);
    editor->AddBookmark(7);
    bar->UpdateBookmarks();
    EXPECT_EQ(bar->Bookmarks, QList<int>({2, 7}));
    const int th = editor->TextHeight();
    struct Case
    {
        int y;
        int line;
    };
    // Rows start at y 3 and are th pixels high, so row i covers 3 + i * th to 2 + (i + 1) * th.
    // With two bookmarks, 3 + 2 * th is the first pixel below the last row; -1 means no bookmark.
    for (const Case& c : {Case{0, -1}, Case{2, -1}, Case{3, 2}, Case{2 + th, 2}, Case{3 + th, 7},
                          Case{2 + 2 * th, 7}, Case{3 + 2 * th, -1}})
        EXPECT_EQ(bar->BookMarkForXY(5, c.y), c.line) << "y " << c.y;

    QList<int> selected;
    bar->SelectLine = [&](int line) { selected << line; };
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(5, 4 + th));
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(5, 150)); // empty space raises nothing
    EXPECT_EQ(selected, QList<int>({7}));

    QTest::mouseMove(bar, QPoint(6, 5));
    EXPECT_EQ(bar->toolTip(), editor->GetLine(2));
    QTest::mouseMove(bar, QPoint(6, 150));
    EXPECT_TRUE(bar->toolTip().isEmpty());
}

TEST_F(BookmarkBarTest, TheListStopsAboveTheTitle)
{
    // Thirty rows overflow the 200-pixel bar at any text height from 7 pixels up, so the title has
    // to cut the list short.
    for (int i = 0; i < 30; ++i)
        editor->AddBookmark(i);
    bar->UpdateBookmarks();
    QImage image(bar->size(), QImage::Format_RGB32);
    bar->render(&image);
    ASSERT_FALSE(bar->logo().isNull());
    EXPECT_EQ(bar->logo().width(), bar->width());
    const int th = editor->TextHeight();
    const int titleTop = bar->height() - bar->logo().height();
    // A row that would reach into the title cannot be clicked.
    for (int y = titleTop - 2; y < bar->height(); ++y)
        EXPECT_EQ(bar->BookMarkForXY(5, y), -1) << y;
    EXPECT_EQ(bar->BookMarkForXY(5, 3), 0);
    // A row containing this y ends at titleTop - 9 at the latest, so it is clear of the title
    // wherever the row boundaries fall.
    EXPECT_GE(bar->BookMarkForXY(5, titleTop - th - 8), 0);

    const QByteArray file = qgetenv("VEXLOR_BOOKMARKBAR_SCREENSHOT");
    if (!file.isEmpty())
        window->grab().save(QString::fromLocal8Bit(file));
}

TEST_F(BookmarkBarTest, RotatingAQuarterTurn)
{
    QImage source(60, 24, QImage::Format_RGB32);
    source.fill(Qt::white);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(59, 0, qRgb(0, 255, 0));
    // Angles count clockwise: 270 sends (x, y) to (y, 59 - x), so the 60 by 24 source becomes 24
    // by 60.
    const QImage left = BookmarkBar::Rotate(source, 270);
    ASSERT_EQ(left.size(), QSize(24, 60));
    EXPECT_EQ(left.pixel(0, 59), qRgb(255, 0, 0)); // the top-left pixel lands bottom-left
    EXPECT_EQ(left.pixel(0, 0), qRgb(0, 255, 0));
    // A negative angle wraps round: -270 acts as 90 and sends (x, y) to (23 - y, x).
    const QImage right = BookmarkBar::Rotate(source, -270); // 90
    EXPECT_EQ(right.pixel(23, 0), qRgb(255, 0, 0));
    EXPECT_EQ(BookmarkBar::Rotate(source, 360), source);
    EXPECT_TRUE(BookmarkBar::Rotate(QImage(), 270).isNull());
}

TEST_F(BookmarkBarTest, WithoutAnEditorTheBarStaysEmpty)
{
    BookmarkBar lone;
    lone.resize(24, 100);
    lone.UpdateBookmarks();
    EXPECT_TRUE(lone.Bookmarks.isEmpty());
    // With a bookmark present, y 5 would fall in the first row.
    EXPECT_EQ(lone.BookMarkForXY(0, 5), -1);
}
