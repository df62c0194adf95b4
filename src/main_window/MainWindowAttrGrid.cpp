// The property grid's templates and the switch between them: one template per element type,
// kept in memory for the whole run, each holding the grid as the user last left that type.
#include "main_window/MainWindow.h"

#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "element/ElementKinds.h"
#include "element/ElementWriter.h"
#include "element/SkinHeaderText.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "language/Language.h"
#include "main_window/GridElementValues.h"
#include "main_window/NewSkinRows.h"
#include "platform/Strings.h"
#include "platform/XmlNode.h"
#include "skin/PPTListModule.h"
#include "skin/PictureSelection.h"
#include "tools/WindowAttrGrid.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

// The template variable of a type name, or none for a name without a template of its own.
QString* templateOf(const QString& type)
{
    const QString name = ElementKinds::TemplateName(type);
    return name.isEmpty() ? nullptr : PPTListModule::Template(name);
}

const QString kTypeRow = QStringLiteral("Type.Type");

} // namespace

AttrGridBox& MainWindow::GetAttrGrid()
{
    if (FloatingAttrGrid)
        return WindowAttrGrid::Shared(*this)->AttrGrid()->grid();
    return mAttrGrid->grid();
}

QString MainWindow::PropertyByName(const QString& type) const
{
    const QString* text = templateOf(type);
    return text ? *text : PPTListModule::GenericElement;
}

void MainWindow::setPropertyByName(const QString& type, const QString& text)
{
    if (QString* stored = templateOf(type))
        *stored = text;
}

void MainWindow::LoadAttrGrid(const QString& type)
{
    mAttrGridType = type;
    mHeaderOfEmptyText = false;
    AttrGridBox& grid = GetAttrGrid();
    // The grid goes back under the type it was loaded as. A user's pick in the Type.Type row
    // has already replaced the row's text, so the row is given back its old type first.
    if (!mShownGridType.isEmpty() && templateOf(mShownGridType)) {
        if (grid.CellValue(kTypeRow, false).compare(mShownGridType, Qt::CaseInsensitive) != 0)
            grid.setCellValue(kTypeRow, false, mShownGridType);
        setPropertyByName(mShownGridType, grid.toXML(true, true, false));
    }
    // The skin grid is read from the text each time: the rows of a header read or written
    // before (another text's, or one that Undo took back) are no part of it, nor the rows
    // they showed or hid.
    const bool skin = type.compare(QLatin1String("Skin"), Qt::CaseInsensitive) == 0;
    const QString text = skin ? PPTListModule::Shipped(type) : PropertyByName(type);
    if (text.isEmpty())
        return;
    grid.LoadFromXML(text, false, false);
    mShownGridType = grid.CellValue(kTypeRow, false);

    // The rows take the rectangle as the writer reads it back: its top-left corner and its
    // sizes, however the rectangle was drawn.
    const PictureSelection& selection = *mSkinCanvas->Selection();
    grid.setCellValue(QStringLiteral("x"), false, QString::number(selection.RealX()));
    grid.setCellValue(QStringLiteral("y"), false, QString::number(selection.RealY()));
    grid.setCellValue(QStringLiteral("width"), false, QString::number(std::abs(selection.Width())));
    grid.setCellValue(QStringLiteral("height"), false, QString::number(std::abs(selection.Height())));
    mElementRectangle.shown(rectangleNumbers());
    if (skin) {
        // The skin grid shows the header the text has, so that a row the user changes is the
        // only value written back; a text without one starts from the user's name.
        const QString text = mSkinEditField ? mSkinEditField->Text() : QString();
        // A text that is nothing but a header (a skeleton the grid wrote, brought back by Redo)
        // shows its values too, and a row edited there changes that value alone.
        const SkinHeaderText::Span span = SkinHeaderText::Find(text);
        if (span.tagLength > 0) {
            readElementXML(text.mid(span.start, span.length) +
                           (span.selfClosing ? QString() : QStringLiteral("</skin>")));
            // The header's rows as its version and kind have them, as a change of a row shows
            // them: a deck count from version 7 on, none of the three for a remote's skin.
            showSkinHeaderRows(grid.CellValue(QStringLiteral("version"), false));
        } else {
            grid.setCellValue(QStringLiteral("copyright"), false, qEnvironmentVariable("UserName"));
            NewSkinRows::Start(grid, mSkinCanvas->BackGround(), false);
        }
        rememberSkinRows();
    }
}

void MainWindow::showHeaderOfEmptyText(const QString& type)
{
    startNewElement();
    mLoadedGrid = LoadedGrid();
    LoadAttrGrid(type);
    mHeaderOfEmptyText = true;
}

void MainWindow::leaveHeaderOfEmptyText()
{
    // Its rows were read from no text, and a header edit would write them over the one the
    // text holds now.
    startNewElement();
    mLoadedGrid = LoadedGrid();
    LoadAttrGrid(QStringLiteral("Button"));
}

bool MainWindow::showHeaderOfBareText(bool forNewText)
{
    if (!mSkinEditField || (mLoadedGrid.newElement && !forNewText))
        return false;
    CodeEditField& editor = *mSkinEditField;
    // The empty text has its own header form.
    if (editor.TextLength() == 0)
        return false;
    if (!mBareHeaderText) {
        // A text that is only a header has the skin's root as its first element: most texts are
        // told from their first characters, without reading them whole at every move of the caret.
        const QString head =
            editor.TextStorage()->getText(0, std::min(editor.TextLength(), SkinHeaderText::QuickCheckLength));
        mBareHeaderText =
            SkinHeaderText::RootComesFirst(head) && SkinHeaderText::Find(editor.Text()).headerOnly;
    }
    if (!*mBareHeaderText)
        return false;
    // No element is edited and none is laid: Apply writes the header the rows show.
    mEditedElement.reset();
    mNothingToApply = false;
    mLoadedGrid = LoadedGrid();
    if (mRectangleOfElement)
        hideElementPlace();
    LoadAttrGrid(QStringLiteral("Skin"));
    return true;
}

void MainWindow::rememberSkinRows()
{
    AttrGridBox& grid = GetAttrGrid();
    mSkinRowsRead.clear();
    for (int i = 0; i < grid.LineCount(); ++i)
        if (const AttrGridBox::LinePtr line = grid.GetLine(i); line && !line->isHeader)
            mSkinRowsRead.append({line->FullName(), line->Value});
}

void MainWindow::emptyAttrGrid()
{
    AttrGridBox& grid = GetAttrGrid();
    if (grid.LineCount() == 0)
        return;
    // The type shown keeps its template as the user left it, as a switch of type does.
    if (!mShownGridType.isEmpty() && templateOf(mShownGridType)) {
        if (grid.CellValue(kTypeRow, false).compare(mShownGridType, Qt::CaseInsensitive) != 0)
            grid.setCellValue(kTypeRow, false, mShownGridType);
        setPropertyByName(mShownGridType, grid.toXML(true, true, false));
    }
    mShownGridType.clear();
    mHeaderOfEmptyText = false;
    grid.Lines.clear();
    grid.SyntaxComment.clear();
    grid.Reload();
}

void MainWindow::AttrGrid_Open()
{
    AttrGridBox& grid = GetAttrGrid();
    // Colours travel between the grid and the skin text as "#" and six digits.
    grid.ColorValueDisplay = false;
    grid.SetHasHeading(true);
    grid.SetHeadings(Language::Lng(QStringLiteral("Property")) + QLatin1Char('\t') +
                     Language::Lng(QStringLiteral("Value")));
    LoadAttrGrid(QStringLiteral("Button"));
}

void MainWindow::AppendToNode(const QString& row, XmlNode& node, bool force)
{
    ElementWriter::AppendToNode(GridElementValues(GetAttrGrid()), row, node, force);
}

ElementRectangle::Numbers MainWindow::rectangleNumbers() const
{
    const PictureSelection& selection = *mSkinCanvas->Selection();
    return {selection.RealX(), selection.RealY(), std::abs(selection.Width()), std::abs(selection.Height())};
}

void MainWindow::PropertyTimer_Action()
{
    mPropertyTimer->stop();
    AttrGridBox& grid = GetAttrGrid();
    // Without a rectangle on the picture there is nothing the user moved: the rows stay.
    if (!mSkinCanvas->Selected)
        return;
    // A state picture's rectangle is not the element's place: its rows stay what the element
    // holds, and the canvas menu's Replace writes the state's own place.
    if (mStateShown)
        return;
    // A value being typed into the grid is not overwritten, except in the logo grid, whose
    // ratio rule has just resized the rectangle. The grid merely holding the focus (it does
    // after any click in it, and a press on the canvas does not take it) leaves nothing typed.
    const bool typing = mAttrGrid->ActiveCell() != nullptr;
    if (typing && grid.CellValue(kTypeRow, false).compare(QLatin1String("Logo"), Qt::CaseInsensitive) != 0)
        return;
    static const char* const names[] = {"x", "y", "width", "height"};
    ElementRectangle::Rows rows;
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = grid.CellValue(QLatin1String(names[i]), false);
    // A row is written only where the rectangle's number for it is the user's and differs from
    // what the row's own text gives.
    // The rectangle is moved by hand on the canvas, which takes the keyboard: while the grid
    // holds it, what the user typed into a row stays until Apply or a move of the rectangle.
    const QWidget* focus = QApplication::focusWidget();
    const bool gridHoldsKeys = focus && (focus == mAttrGrid || mAttrGrid->isAncestorOf(focus));
    const ElementRectangle::Rows followed = mElementRectangle.follow(rows, rectangleNumbers(), gridHoldsKeys);
    for (size_t i = 0; i < rows.size(); ++i)
        if (followed[i] != rows[i])
            grid.setCellValue(QLatin1String(names[i]), false, followed[i]);
}
