// Applying the grid: the element writer (element/ElementWriter) builds the element from the
// rows, the merge completes it from the selected element, and the element's text is edited.
#include "main_window/MainWindow.h"

#include "document/SkinDocument.h"
#include "editor/CodeEditField.h"
#include "element/ElementWriter.h"
#include "element/SkinHeaderText.h"
#include "grid/AttrGridBox.h"
#include "main_window/GridElementValues.h"
#include "platform/Strings.h"
#include "platform/XmlNode.h"

#include <QTimer>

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
        // A text that is nothing but a header shows, once written, what a fresh read of it
        // shows. The skin's version is then the one its scan reads in the text, as when it is
        // opened.
        const QString text = mSkinEditField->Text();
        if (SkinHeaderText::Find(text).headerOnly) {
            document().SkinVersion.clear();
            document().Lecture(text);
            mLoadedGrid = LoadedGrid();
            showHeaderOfBareText();
        }
        return;
    }
    std::unique_ptr<XmlNode> element = BuildElementXML();
    const bool generic = GetAttrGrid().SyntaxComment == QLatin1String("Generic");
    const bool loadedHere = !mLoadedGrid.lines.empty() && mLoadedGrid.selection == mSkinEditField->SelText();
    const bool unreadable = MergeWithSelection(*element, generic);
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
