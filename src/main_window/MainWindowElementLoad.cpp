// One element's XML shown in the property grid: the attributes of the element, of its
// children and of their children go into the rows the element writer reads back.
#include "main_window/MainWindow.h"

#include "editor/CodeEditField.h"
#include "element/ElementReader.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "main_window/GridElementValues.h"

void MainWindow::LoadElementXML(const QString& text)
{
    mLoadedGrid = LoadedGrid();
    readElementXML(text);
    rememberLoadedGrid();
}

void MainWindow::rememberLoadedGrid()
{
    // What Apply compares the rows with: the grid as it stands for the selected text.
    AttrGridBox& grid = GetAttrGrid();
    mLoadedGrid = LoadedGrid();
    if (grid.LineCount() == 0)
        return;
    for (int i = 0; i < grid.LineCount(); ++i)
        mLoadedGrid.lines.push_back(std::make_shared<AttrGridLine>(*grid.GetLine(i)));
    mLoadedGrid.syntaxComment = grid.SyntaxComment;
    mLoadedGrid.selection = mSkinEditField->SelText();
    mLoadedGrid.type = grid.CellValue(QStringLiteral("Type.Type"), false);
    if (mLoadedGrid.type.compare(QLatin1String("Skin"), Qt::CaseInsensitive) == 0)
        rememberSkinRows();
}

void MainWindow::readElementXML(const QString& text)
{
    GridElementValues rows(GetAttrGrid());
    if (!ElementReader::Read(text, rows))
        writeStatus(1, QStringLiteral("Invalid XML definition"), 0);
}

void MainWindow::LoadNewElementGrid(const QString& type)
{
    startNewElement();
    // The rectangle is the new element's, laid for it.
    mRectangleOfElement = false;
    mStateShown = false;
    LoadAttrGrid(type);
    // A new element starts from its own rectangle alone: no value of an element shown before
    // is written into it.
    GridElementValues rows(GetAttrGrid());
    ElementReader::Read(QLatin1Char('<') + type + QStringLiteral("/>"), rows);
    AttrGridBox& grid = GetAttrGrid();
    const ElementRectangle::Numbers numbers = rectangleNumbers();
    static const char* const names[] = {"x", "y", "width", "height"};
    for (size_t i = 0; i < numbers.size(); ++i)
        grid.setCellValue(QLatin1String(names[i]), false, QString::number(numbers[i]));
    mElementRectangle.shown(numbers);
    mLoadedGrid = LoadedGrid();
    mLoadedGrid.newElement = true;
}
