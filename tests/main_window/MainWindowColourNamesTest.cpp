// Colour rows hold what the skin's author wrote: a named colour (one the skin defines, or any
// name the grid does not know) is loaded, typed, shown and applied as the name, never as black.
#include "MainWindowTestSupport.h"

#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "skin/PPTListModule.h"

#include <QLineEdit>

namespace {

// Adds the loaded PPTListModule to the window fixture, and helpers that bring the textzone into
// the grid and find the view row of an attribute.
class ColourNames : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        // The base has to be set up first. A failed assertion here keeps the test body from
        // running at all.
        MainWindowFixture::SetUp();
        ASSERT_TRUE(PPTListModule::Open());
    }

    MainWindow& openSkin()
    {
        MainWindow& w = open();
        w.OpenFile(TestFolders::dataFile(QStringLiteral("skin/named_colours_skin.xml")), false, false);
        showActive();
        return w;
    }

    // The textzone's lines selected, as a user's drag over them does.
    void selectTextzone()
    {
        CodeEditField& editor = *window->Skin_EditField();
        const QString text = editor.Text();
        const int start = static_cast<int>(text.indexOf(QLatin1String("    <textzone")));
        const QString end = QStringLiteral("</textzone>\n");
        // Runs from the indent of the opening tag to the line end after the closing one. With the
        // start at 300 and the closing tag found at 500, the length is 500 + 12 - 300 = 212. Both
        // tags have to be in the text.
        const int length = static_cast<int>(text.indexOf(end)) + static_cast<int>(end.size()) - start;
        editor.setSelStart(start);
        editor.setSelLength(length);
        // Called by hand once start and length are both set, so the grid is filled from the
        // finished selection.
        window->Skin_EditField_SelChanged(0, 0, length);
    }

    // Finds the line by its pointer and has TrueRow turn its index into a row of the view; -1 when
    // the grid has no such line.
    int rowOf(const QString& name)
    {
        AttrGridBox& grid = window->GetAttrGrid();
        const AttrGridBox::LinePtr line = grid.GetLine(name);
        const auto at = std::find(grid.Lines.begin(), grid.Lines.end(), line);
        if (!line || at == grid.Lines.end())
            return -1;
        return grid.TrueRow(static_cast<int>(at - grid.Lines.begin()), false);
    }
};

TEST_F(ColourNames, ANameTypedIntoTheColourRowIsKeptShownAndApplied)
{
    MainWindow& w = openSkin();
    selectTextzone();
    AttrGridBox& grid = w.GetAttrGrid();
    ASSERT_EQ(grid.CellValue(QStringLiteral("Type.Type"), false), QStringLiteral("Textzone"));
    EXPECT_EQ(grid.CellValue(QStringLiteral("Text.color"), false), QStringLiteral("white"));
    const QString original = w.Skin_EditField()->Text();

    // Names keep the case they were typed in, while hex digits are put in capitals. The last row
    // brings back the value the file started with.
    const struct
    {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"textfxdark", "textfxdark"}, {"White", "White"}, {"#a0b0c0", "#A0B0C0"}, {"white", "white"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        AttrGridView& view = *w.AttrGrid();
        const int row = rowOf(QStringLiteral("Text.color"));
        ASSERT_GE(row, 0);
        // The row has to be scrolled into view, or the click computed from its rectangle could
        // miss the viewport.
        view.setScrollPosition(row);
        // Left of the colour button the cell is edited as text.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          view.cellRect(row, 1).topLeft() + QPoint(4, 4));
        QLineEdit* cell = view.ActiveCell();
        ASSERT_NE(cell, nullptr);
        cell->selectAll();
        QTest::keyClicks(cell, QString::fromLatin1(c.typed));
        QTest::keyClick(cell, Qt::Key_Return);
        EXPECT_EQ(grid.CellValue(QStringLiteral("Text.color"), false), QString::fromLatin1(c.kept));
        EXPECT_EQ(grid.CellText(row, 1), QString::fromLatin1(c.kept));

        w.Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Apply"));
        // Built from the first text each time, not from the previous round, because each round
        // replaces the same value.
        QString expected = original;
        expected.replace(QStringLiteral("color=\"white\""),
                         QStringLiteral("color=\"%1\"").arg(QString::fromLatin1(c.kept)));
        EXPECT_EQ(w.Skin_EditField()->Text().toStdString(), expected.toStdString());
        // Applying can change the length of the element, as "textfxdark" is five characters longer
        // than "white", so the selection is made anew for the next round.
        selectTextzone();
    }
}

} // namespace
