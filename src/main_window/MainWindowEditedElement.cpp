// The element being edited: taken up from a selection that holds one whole element, shown on
// the canvas by its own place and in the grid by its own values, and left when the selection
// holds anything else, so that Apply never writes rows read from one element into another.
#include "main_window/MainWindow.h"

#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "element/ElementReader.h"
#include "element/ElementText.h"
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
    if (showPlace) {
        showElementPlace(element);
        mRectangleOfElement = mSkinCanvas->Selected;
    }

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
    // The rows of the element shown before are no one's now: the grid shows nothing, and the
    // canvas no rectangle of it, so an element key lays a new one. A rectangle of the user's own
    // stays, for a command of the canvas menu to place.
    if (mRectangleOfElement)
        hideElementPlace();
    AttrGridBox& grid = GetAttrGrid();
    const QString type = grid.CellValue(QStringLiteral("Type.Type"), false);
    if (grid.LineCount() > 0 && !type.isEmpty()) {
        // The type's template keeps no value of the element for the next one of its type.
        GridElementValues rows(grid);
        ElementReader::Read(QLatin1Char('<') + type + QStringLiteral("/>"), rows);
    }
    emptyAttrGrid();
}

void MainWindow::startNewElement()
{
    mEditedElement.reset();
    mNothingToApply = false;
}

void MainWindow::showElementPlace(const EditedElement& element)
{
    const EditedElement::Place place = element.ownPlace();
    if (!place.positioned()) {
        // An element placed by its group alone has no rectangle of its own: none is shown,
        // rather than the one of the element shown before or of one of its children.
        hideElementPlace();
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
    // The start tag keeps its attributes (its panel) under a name that is no place's: the place
    // of an element named "pos" or "size" is read from its children, not from itself.
    QString startTag = element.text().left(element.node().tagEnd);
    const QString name = element.name();
    if (Strings::EqualsCI(name, "pos") || Strings::EqualsCI(name, "size"))
        startTag.replace(1, name.size(), QStringLiteral("element"));
    const QString own = startTag + QStringLiteral("<pos") + attribute("x", place.x) +
                        attribute("y", place.y) + QStringLiteral("/><size") +
                        attribute("width", shown(place.width)) + attribute("height", shown(place.height)) +
                        QStringLiteral("/>");
    SelectPosition(own, QStringLiteral("pos"), false);
}

void MainWindow::hideElementPlace()
{
    mRectangleOfElement = false;
    mStateShown = false;
    PanView& canvas = *mSkinCanvas;
    canvas.Selected = false;
    canvas.setSelection(std::make_shared<PictureSelection>());
    mElementRectangle.shown(rectangleNumbers());
    mPreview->RemoveObject(-1);
    canvas.update();
}

void MainWindow::readSelectedElementAgain(bool keepTyped)
{
    // What the user typed since the element was last read, in the order typed; the type row
    // is left out, since the element read gives the type the text holds.
    QList<QPair<QString, QString>> typed;
    if (keepTyped && mEditedElement) {
        AttrGridBox& grid = GetAttrGrid();
        for (const QString& row : mEditedElement->touchedRows())
            if (!Strings::EqualsCI(row, "Type.Type") && grid.GetLine(row))
                typed.append({row, grid.CellValue(row, false)});
    }
    // Read afresh, whatever the selection held before.
    mEditedElement.reset();
    mNothingToApply = false;
    followEditorSelection();
    if (!mEditedElement)
        return;
    AttrGridBox& grid = GetAttrGrid();
    for (const auto& [row, value] : typed) {
        if (!grid.GetLine(row))
            continue;
        grid.setCellValue(row, false, value);
        AttrGrid_CellValueChanged(0, 0, row, value);
    }
}

void MainWindow::followReplayedEdit()
{
    CodeEditField& editor = *mSkinEditField;
    // The whole text is copied only when an element is to be found in it.
    const QString text = mEditedElement || mElementTakenOut ? editor.Text() : QString();
    const int from = editor.SelStart();
    const int to = from + editor.SelLength();
    // Selects the element from its start and reads it again from the text.
    const auto selectAndRead = [&](int start, int end) {
        const bool writing = WritingXML;
        WritingXML = true;
        editor.setSelStart(start);
        editor.setSelLength(end - start);
        WritingXML = writing;
        readSelectedElementAgain(false);
    };
    if (mEditedElement) {
        // The element starts where it started: an edit within it leaves its start tag's "<".
        const int start = mEditedElement->start();
        const std::optional<ElementText::Node> node =
            start < text.size() ? ElementText::Read(text, start) : std::nullopt;
        if (node && node->start == start && Strings::EqualsCI(node->name, mEditedElement->name()) &&
            from >= start && to <= node->end) {
            selectAndRead(start, node->end);
            return;
        }
        // The edit taken back put the element in (an Apply that added it): its rows are read
        // from no text now, and a Redo that puts it back where it stood selects it again.
        if (!mEditedElement->standsIn(text)) {
            mElementTakenOut = mEditedElement;
            mLoadedGrid = LoadedGrid();
        }
    } else if (mElementTakenOut && mElementTakenOut->standsIn(text)) {
        // Brought back, with the selection beside it (blanks apart) or within it: the element is
        // selected as the Apply that wrote it left it, never taken for a new one.
        const int start = mElementTakenOut->start();
        const int end = mElementTakenOut->end();
        const auto blank = [&](int a, int b) {
            return a >= b || QStringView(text).mid(a, b - a).trimmed().isEmpty();
        };
        if (blank(std::min(from, start), start) && blank(end, std::max(to, end))) {
            mElementTakenOut.reset();
            selectAndRead(start, end);
            return;
        }
    }
    followEditorSelection();
}

bool MainWindow::readyToApply()
{
    const auto refuse = [this] {
        showRefusal(1, Language::Lng(QStringLiteral("ApplyNeedsOneElement")));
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
