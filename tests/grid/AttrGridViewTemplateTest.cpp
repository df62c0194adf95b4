/*
 * Loads a property template from the source tree into the grid, fills in a few cells, renders the
 * view to an image and checks single pixels of it. Cell rectangles and the button picture's size
 * give the sample points, so the checks follow the layout, while the expected colours are fixed.
 */
#include "GridViewTestSupport.h"

#include "platform/TextFile.h"
#include "support/TestFolders.h"

#include <QFile>

namespace {

QString templateText(const QString& name)
{
    QFile file(TestFolders::sourceFile(QStringLiteral("resources/Text/")) + name);
    // A file that cannot be opened gives a null string and no test failure here.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The Button template as the main window shows it first. Set VEXLOR_GRID_SCREENSHOT to a file
// name to keep the picture.
TEST_F(GridView, ButtonTemplateIsDrawnWithItsHeaderButtons)
{
    view.resize(340, 640);
    grid.Hierarchical = true;
    ASSERT_TRUE(grid.LoadFromXML(templateText(QStringLiteral("button.xml")), false, false))
        << grid.LastError.join(QLatin1Char(' ')).toStdString();
    grid.setCellValue(QStringLiteral("Position.X"), false, QStringLiteral("120"));
    grid.setCellValue(QStringLiteral("Position.Width"), false, QStringLiteral("48"));
    grid.setCellValue(QStringLiteral("action"), false, QStringLiteral("play_pause"));
    grid.setCellValue(QStringLiteral("Up"), false, QStringLiteral("True"));
    grid.ListIndex = 3;
    view.setFocus();
    view.viewport()->repaint();
    const QImage image = shot();
    // Unset and empty both skip the saving.
    if (const QByteArray path = qgetenv("VEXLOR_GRID_SCREENSHOT"); !path.isEmpty())
        image.save(QString::fromLocal8Bit(path));

    ASSERT_GT(grid.ListCount(), 10);
    EXPECT_EQ(grid.CellText(0, 0), QStringLiteral("Type"));
    // Header rows in the header colour; the "Parameters" header carries the "?" button.
    const QRect typeHeader = view.cellRect(0, 1);
    EXPECT_EQ(pixel(image, typeHeader.left() + 4, typeHeader.top() + 3), 0xDBDFFFu);
    int parameters = -1;
    // No break, so the last matching row wins; -1 means none and stops the test before a cell is
    // looked up.
    for (int row = 0; row < grid.ListCount(); ++row)
        if (grid.CellText(row, 0) == QStringLiteral("Parameters"))
            parameters = row;
    ASSERT_GE(parameters, 0);
    const QRect cell = view.cellRect(parameters, 1);
    const QImage& pic = grid.CustomButtons[0].Pic;
    ASSERT_EQ(grid.CustomButtons[0].Caption, QStringLiteral("?"));
    // Right-aligned with a 2 pixel gap, centred vertically: in a cell at 100, 200 wide, a 16 pixel
    // picture starts at 282.
    const int left = cell.left() + cell.width() - pic.width() - 2;
    const int top = cell.top() + (cell.height() - pic.height()) / 2;
    EXPECT_EQ(pixel(image, left, top + 7), 0x4E4E4Eu); // its frame
    // Two pixels left of the frame the header colour must still show.
    EXPECT_EQ(pixel(image, left - 2, top + 7), 0xDBDFFFu);
}

} // namespace
