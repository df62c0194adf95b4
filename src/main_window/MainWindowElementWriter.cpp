// Applying the grid: the element writer (element/ElementWriter) builds the element from the
// rows, the merge completes it from the selected element, and the element's text is edited.
#include "main_window/MainWindow.h"

#include "document/SkinDocument.h"
#include "editor/CodeEditField.h"
#include "element/ElementWriter.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "main_window/GridElementValues.h"
#include "platform/Strings.h"
#include "platform/XmlNode.h"

#include <QTimer>

#include <algorithm>

namespace {

// The attribute of that name in any letter case taken off the node.
void removeAnyCase(XmlNode& node, const QString& name)
{
    QStringList found;
    for (const auto& attribute : node.attributes())
        if (attribute.first.compare(name, Qt::CaseInsensitive) == 0)
            found << attribute.first;
    for (const QString& spelled : found)
        node.removeAttribute(spelled);
}

// A place or size row the user emptied: the element is written without that value, where the
// writer's empty value would otherwise take the old one back. The rows as they were read say
// what the element held; a row empty then too changes nothing.
void dropEmptiedPlaces(XmlNode& element, const AttrGridBox& grid,
                       const std::vector<std::shared_ptr<AttrGridLine>>& read, bool generic)
{
    const struct
    {
        const char* row;
        const char* child;
    } places[] = {{"X", "pos"}, {"Y", "pos"}, {"Width", "size"}, {"Height", "size"}};
    for (const auto& place : places) {
        const QString row = QStringLiteral("Position.") + QLatin1String(place.row);
        const auto was = std::find_if(read.begin(), read.end(), [&row](const auto& line) {
            return line && !line->isHeader && line->FullName().compare(row, Qt::CaseInsensitive) == 0;
        });
        if (was == read.end() || (*was)->Value.trimmed().isEmpty() ||
            !grid.CellValue(row, false).trimmed().isEmpty())
            continue;
        const QString attribute = QString::fromLatin1(place.row).toLower();
        for (XmlNode* child : element.elements())
            if (Strings::EqualsCI(child->name(), place.child))
                removeAnyCase(*child, attribute);
        // A generic element's place may stand on its start tag, where its row was read from.
        if (generic)
            removeAnyCase(element, attribute);
    }
}

} // namespace

QString MainWindow::DeckAttributeName() const
{
    // Skins before format 600 name the deck "chan"; versions are read by their whole leading
    // number, so a skin of version "2020" is a recent one.
    if (!document().SkinVersion.isEmpty() && document().VersionMajor() < 6)
        return QStringLiteral("chan");
    return QStringLiteral("deck");
}

std::unique_ptr<XmlNode> MainWindow::BuildElementXML()
{
    AttrGridBox& grid = GetAttrGrid();
    std::unique_ptr<XmlNode> element = ElementWriter::Build(GridElementValues(grid), DeckAttributeName());
    // The skin is parsed again shortly after a logo is written.
    if (element->name().compare(QLatin1String("Logo"), Qt::CaseInsensitive) == 0)
        mSkinXMLTimer->start();
    return element;
}

void MainWindow::Write_XML2()
{
    if (!readyToApply())
        return;
    // The skin grid holds the skin's header: Apply writes it as a change of one of its rows does.
    if (Strings::EqualsCI(GetAttrGrid().CellValue(QStringLiteral("Type.Type"), false), "Skin")) {
        RebuildSkinHeader();
        return;
    }
    std::unique_ptr<XmlNode> element = BuildElementXML();
    const bool generic = GetAttrGrid().SyntaxComment == QLatin1String("Generic");
    const bool loadedHere = !mLoadedGrid.lines.empty() && mLoadedGrid.selection == mSkinEditField->SelText();
    const bool unreadable = MergeWithSelection(*element, generic);
    if (!unreadable && loadedHere)
        dropEmptiedPlaces(*element, GetAttrGrid(), mLoadedGrid.lines, generic);
    const std::unique_ptr<XmlNode> before = unreadable ? nullptr : BuildLoadedElementXML(generic);
    // Refused, nothing was written: the grid keeps the rows the user typed.
    if (!WriteElementXML(*element, before.get()))
        return;
    // The text now holds the rows: the next Apply compares with them.
    if (!unreadable && (before || loadedHere))
        rememberLoadedGrid();
    // The element written is the one edited now, as the text holds it.
    if (!unreadable) {
        if (std::optional<EditedElement> written =
                EditedElement::FromSelection(mSkinEditField->SelText(), mSkinEditField->SelStart())) {
            written->setValuesRead(mEditedElement ? mEditedElement->valuesRead()
                                                  : QList<QPair<QString, QString>>());
            mEditedElement = std::move(written);
        }
    }
    // The grid and the rectangle show the element as the text now holds it.
    if (!unreadable && mEditedElement)
        readSelectedElementAgain(false);
    // Told after the write, whose selection change empties the status part.
    if (unreadable)
        writeStatus(1, QStringLiteral("Invalid XML definition"), 0);
}
