// The element being edited: taken up from a selection that holds one whole element, shown on
// the canvas by its own place and in the grid by its own values, and left when the selection
// holds anything else, so that Apply never writes rows read from one element into another.
#include "main_window/MainWindow.h"

#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "element/ElementReader.h"
#include "element/SkinElementText.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "language/Language.h"
#include "main_window/GridElementValues.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "skin/PictureSelection.h"

namespace {

QList<QPair<QString, QString>> rowsShown(AttrGridBox& grid)
{
    QList<QPair<QString, QString>> rows;
    for (int i = 0; i < grid.LineCount(); ++i) {
        const AttrGridBox::LinePtr line = grid.GetLine(i);
        if (line && !line->isHeader)
            rows.append({line->FullName(), line->Value});
    }
    return rows;
}

} // namespace

void MainWindow::takeUpEditedElement(const EditedElement& element, bool showPlace)
{
    if (showPlace)
        showElementPlace(element);

    const QString name = element.name();
    LoadAttrGrid(name);
    if (Strings::EqualsCI(name, "Textzone")) {
        // The text-zone template shows as many text rows as the element has text children.
        matchTextFieldCount(int(element.text().count(QLatin1String("<text"), Qt::CaseInsensitive)) - 1);
    }
    QString xml = mSkinEditField->SelText();
    xml.replace(QLatin1String("& "), QLatin1String("&amp; "));
    LoadElementXML(xml);

    mEditedElement = element;
    mEditedElement->setValuesRead(rowsShown(GetAttrGrid()));
    mNothingToApply = false;
}

void MainWindow::leaveEditedElement()
{
    if (mNothingToApply)
        return;
    mEditedElement.reset();
    mNothingToApply = true;
    mLoadedGrid = LoadedGrid();
    // The rows of the element shown before are no one's now: the grid keeps its type, empty.
    AttrGridBox& grid = GetAttrGrid();
    const QString type = grid.CellValue(QStringLiteral("Type.Type"), false);
    if (grid.LineCount() == 0 || type.isEmpty())
        return;
    GridElementValues rows(grid);
    ElementReader::Read(QLatin1Char('<') + type + QStringLiteral("/>"), rows);
}

void MainWindow::startNewElement()
{
    mEditedElement.reset();
    mNothingToApply = false;
}

void MainWindow::showElementPlace(const EditedElement& element)
{
    const EditedElement::Place place = element.ownPlace();
    PanView& canvas = *mSkinCanvas;
    if (!place.positioned()) {
        // An element placed by its group alone has no rectangle of its own: none is shown,
        // rather than the one of the element shown before or of one of its children.
        canvas.Selected = false;
        canvas.setSelection(std::make_shared<PictureSelection>());
        mElementRectangle.shown(rectangleNumbers());
        mPreview->RemoveObject(-1);
        canvas.update();
        return;
    }
    // The element's start tag (its panel) with its own place as pos and size children, which
    // the canvas rectangle is shown from.
    const auto attribute = [](const char* name, const std::optional<QString>& value) -> QString {
        if (!value)
            return QString();
        return QStringLiteral(" ") + QLatin1String(name) + QStringLiteral("=\"") +
               ElementText::Encode(*value, QLatin1Char('"')) + QStringLiteral("\"");
    };
    // An element without a size of its own is shown one pixel wide and high, for display
    // only: the rows keep what the text holds.
    const auto shown = [](const std::optional<QString>& size) -> std::optional<QString> {
        if (!size || ElementRectangle::NumberOf(*size) < 1)
            return QStringLiteral("1");
        return size;
    };
    const QString own = element.text().left(element.node().tagEnd) + QStringLiteral("<pos") +
                        attribute("x", place.x) + attribute("y", place.y) + QStringLiteral("/><size") +
                        attribute("width", shown(place.width)) + attribute("height", shown(place.height)) +
                        QStringLiteral("/>");
    SelectPosition(own, QStringLiteral("pos"), false);
}

bool MainWindow::readyToApply()
{
    const auto refuse = [this] {
        writeStatus(1, Language::Lng(QStringLiteral("ApplyNeedsOneElement")), 0);
        Host::instance().beep();
        return false;
    };
    if (mNothingToApply)
        return refuse();
    if (!mEditedElement)
        return true;
    CodeEditField& editor = *mSkinEditField;
    const EditedElement& element = *mEditedElement;
    const int length = element.end() - element.start();
    // The element's text changed since it was read: its rows are no longer what it holds.
    if (element.end() > editor.TextLength() ||
        editor.TextStorage()->getText(element.start(), length) != element.text())
        return refuse();
    return true;
}
