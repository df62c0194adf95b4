// What a value committed in the property grid does to the rest of the window: position rows
// move the canvas rectangle, the type row switches the template, some rows show or hide the
// rows that depend on them, and the skin grid rewrites the skin's header in the editor.
#include "main_window/MainWindow.h"

#include "canvas/PanView.h"
#include "document/SkinDocument.h"
#include "document/SkinTextFile.h"
#include "editor/CodeEditField.h"
#include "element/ElementReader.h"
#include "element/ElementText.h"
#include "element/ElementTextEdit.h"
#include "element/SkinHeaderText.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "grid/AttrGridModule.h"
#include "language/Language.h"
#include "main_window/GridElementValues.h"
#include "main_window/NewSkinRows.h"
#include "platform/Picture.h"
#include "platform/Strings.h"
#include "platform/XmlNode.h"
#include "settings/INI_Read_Write.h"
#include "skin/Module1.h"
#include "skin/PPTListModule.h"
#include "skin/PictureSelection.h"
#include "skintext/SelectionIndent.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// The text between a full name's first and second point (the whole text without a point).
QString ownName(const QString& name)
{
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return name;
    QString rest = name.mid(dot + 1);
    const int second = rest.indexOf(QLatin1Char('.'));
    return second < 0 ? rest : rest.left(second);
}

// Sets a line's visibility; true when it changed.
bool setShown(AttrGridBox& grid, const QString& name, bool visible)
{
    const AttrGridBox::LinePtr line = grid.GetLine(name);
    if (!line || line->Visible == visible)
        return false;
    line->Visible = visible;
    return true;
}

// The rectangle set from its top-left corner and its sizes, so that whatever corner it was
// drawn from, the rows and the canvas agree.
void placeRectangle(PictureSelection& selection, int left, int top, int width, int height)
{
    width = std::max(1, width);
    height = std::max(1, height);
    selection.X1 = left;
    selection.Y1 = top;
    selection.X2 = left + width - 1;
    selection.Y2 = top + height - 1;
}

// The logo's width-to-height ratio chosen by the row of its target application.
std::optional<float> logoRatio(const QString& rowName)
{
    if (Strings::EqualsCI(rowName, "virtualdj"))
        return 177.0f / 43.0f;
    if (Strings::EqualsCI(rowName, "Numark Cue"))
        return 2.0f;
    if (Strings::EqualsCI(rowName, "Numark VirtualVinyl"))
        return 7.0f;
    if (Strings::EqualsCI(rowName, "Pcdj vj"))
        return 193.0f / 43.0f;
    return std::nullopt;
}

} // namespace

void MainWindow::AttrGrid_CellValueChanged(int /*row*/, int /*column*/, const QString& name,
                                           const QString& value)
{
    AttrGridBox& grid = GetAttrGrid();
    if (mEditedElement)
        mEditedElement->touch(name);
    const int dot = name.indexOf(QLatin1Char('.'));
    const QString group = dot < 0 ? QString() : name.left(dot);
    QString v = value;

    const bool x = Strings::EqualsCI(name, "Position.X");
    const bool y = Strings::EqualsCI(name, "Position.Y");
    const bool w = Strings::EqualsCI(name, "Position.Width");
    const bool h = Strings::EqualsCI(name, "Position.Height");
    if (x || y || w || h) {
        // What the user typed is the row's value ("+30", "[SWIDTH]-10"); the rectangle follows
        // the number it gives, never the other way round.
        PictureSelection& selection = *mSkinCanvas->Selection();
        int left = selection.RealX();
        int top = selection.RealY();
        int width = std::abs(selection.Width());
        int height = std::abs(selection.Height());
        const int n = ElementRectangle::NumberOf(v);
        // A sum over the skin's placeholders has its number only where the skin is read: the
        // row holds it as typed and the rectangle stays where it is.
        if (AttrGridModule::IsPlaceholderSum(v)) {
            mElementRectangle.typed(x ? 0 : y ? 1 : w ? 2 : 3, v);
            return;
        }
        if ((w || h) && !v.trimmed().isEmpty() && n < 1) {
            // No element is less than a pixel wide or high: the row goes back to what it held.
            QString previous = QString::number(w ? width : height);
            if (mLoadedGrid.selection == mSkinEditField->SelText())
                for (const auto& line : mLoadedGrid.lines)
                    if (line && !line->isHeader && line->FullName().compare(name, Qt::CaseInsensitive) == 0)
                        previous = line->Value;
            grid.setCellValue(name, false, previous);
            showRefusal(0, Language::Lng(QStringLiteral("SizeAtLeastOnePixel")));
            return;
        }
        if (v.trimmed().isEmpty())
            return;
        (x ? left : y ? top : w ? width : height) = n;
        // A new element's rows lay its rectangle on the picture as soon as all four give a number
        // (a size of at least a pixel), as a rectangle drawn for it would: the user sees where the
        // element goes before Apply writes it, and the rectangle follows the rows from then on.
        const std::optional<ElementRectangle::Numbers> laid = rowsRectangle();
        if (laid) {
            left = laid->at(0);
            top = laid->at(1);
            width = laid->at(2);
            height = laid->at(3);
        }
        placeRectangle(selection, left, top, width, height);
        mElementRectangle.shown(rectangleNumbers());
        mElementRectangle.typed(x ? 0 : y ? 1 : w ? 2 : 3, v);
        if (laid) {
            mSkinCanvas->Selected = true;
            mSkinCanvas->SaveSelection();
        }
        mSkinCanvas->setSelectionChange(true);
        mSkinCanvas->update();
        return;
    }

    if (Strings::EqualsCI(name, "Position.Pannel") &&
        grid.CellValue(name, false) == Language::Lng(QStringLiteral("NoPannels")))
        grid.setCellValue(name, false, QString());

    if (Strings::EqualsCI(name, "Type.Type")) {
        if (!knownElementType(value)) {
            // A word that names no element type would turn the element into one of the grid's
            // own making: the row keeps the type it had.
            grid.setCellValue(name, false, typeShown());
            showRefusal(0, Language::Lng(QStringLiteral("UnknownElementType")));
            return;
        }
        // The type the grid shows already: the Type list closed without a choice (which commits
        // the row unchanged), or the same type chosen again. Nothing changes, neither the rows
        // nor the text.
        if (!mShownGridType.isEmpty() && value.trimmed().compare(mShownGridType, Qt::CaseInsensitive) == 0) {
            if (grid.CellValue(name, false) != mShownGridType)
                grid.setCellValue(name, false, mShownGridType);
            return;
        }
        // The element's own type again is the element as the text holds it: no rule of the
        // type (a logo's ratio) reshapes what was just read.
        if (changeElementType(value))
            return;
    }

    const QString type = grid.CellValue(QStringLiteral("type.type"), false);
    const QString own = ownName(name);
    if (Strings::EqualsCI(type, "Skin")) {
        RebuildSkinHeader();
    } else if (Strings::EqualsCI(type, "logo")) {
        const std::optional<float> ratio = logoRatio(own);
        if (ratio)
            document().logo_width = *ratio;
        PictureSelection& selection = *mSkinCanvas->Selection();
        const int height = std::abs(selection.Height());
        const int width = static_cast<int>(static_cast<float>(height) * document().logo_width);
        placeRectangle(selection, selection.RealX(), selection.RealY(), width, height);
        // The type or the application chosen gives the logo its width by the ratio: the Width row
        // then says what the rectangle shows.
        const QString widthRow = QStringLiteral("Position.Width");
        if ((ratio || Strings::EqualsCI(name, "Type.Type")) &&
            ElementRectangle::NumberOf(grid.CellValue(widthRow, false)) != std::abs(selection.Width()))
            grid.setCellValue(widthRow, false, QString::number(std::abs(selection.Width())));
        mSkinCanvas->setSelectionChange(true);
        mPropertyTimer->start();
        mSkinCanvas->update();
    } else if (Strings::EqualsCI(type, "button")) {
        if (Strings::EqualsCI(group, "Button Text"))
            textRowTyped(v);
        if (Strings::EqualsCI(own, "action")) {
            if (setShown(grid, QStringLiteral("standby"), Strings::EqualsCI(v, "menu")))
                grid.Reload();
        } else if (Strings::EqualsCI(own, "Text")) {
            setShown(grid, QStringLiteral("Button Text"),
                     !v.contains(QLatin1String("false"), Qt::CaseInsensitive));
            grid.Reload();
        }
    } else if (Strings::EqualsCI(type, "multibutton")) {
        if (Strings::EqualsCI(group, "multibutton Text"))
            textRowTyped(v);
        if (Strings::EqualsCI(own, "Text")) {
            setShown(grid, QStringLiteral("multibutton Text"),
                     !v.contains(QLatin1String("false"), Qt::CaseInsensitive));
            grid.Reload();
        }
    } else if (Strings::EqualsCI(type, "rhythmzone")) {
        if (Strings::EqualsCI(name, "Parameters.Mirror"))
            grid.setCellValue(QStringLiteral("Upsidedown"), false, QString());
        else if (Strings::EqualsCI(name, "Parameters.Upsidedown"))
            grid.setCellValue(QStringLiteral("Mirror"), false, QStringLiteral("False"));
    } else if (Strings::EqualsCI(type, "slider")) {
        if (Strings::EqualsCI(name, "Parameters.Orientation")) {
            GridElementValues rows(grid);
            ElementReader::ShowDependentRows(rows);
            grid.Reload();
        }
    } else if (Strings::EqualsCI(type, "songpos")) {
        if (Strings::EqualsCI(own, "Cues")) {
            setShown(grid, QStringLiteral("SongPos Cues"),
                     !v.contains(QLatin1String("false"), Qt::CaseInsensitive));
            grid.Reload();
        }
    } else if (Strings::EqualsCI(type, "visual")) {
        if (Strings::EqualsCI(name, "Parameters.Type")) {
            GridElementValues rows(grid);
            ElementReader::ShowDependentRows(rows);
            grid.Reload();
        }
    }

    // A state's box shows or hides the rows of its place ("Selected X", "Over Y").
    if (!group.isEmpty() &&
        (grid.GetLine(name + QStringLiteral(" X")) || grid.GetLine(name + QStringLiteral(" Y")))) {
        const bool on = INI_Read_Write::Str2Bool(v);
        setShown(grid, name + QStringLiteral(" X"), on);
        setShown(grid, name + QStringLiteral(" Y"), on);
        grid.Reload();
    }
}

std::optional<ElementRectangle::Numbers> MainWindow::rowsRectangle()
{
    // Only a new element's, only on a picture, and only where no rectangle is shown: an element
    // read from the text shows its own place, and a rectangle shown already follows the rows.
    if (mSkinCanvas->Selected || mEditedElement || mSkinCanvas->BackGround().isNull())
        return std::nullopt;
    AttrGridBox& grid = GetAttrGrid();
    static const char* const names[] = {"Position.X", "Position.Y", "Position.Width", "Position.Height"};
    ElementRectangle::Numbers numbers{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        const QString row = grid.CellValue(QLatin1String(names[i]), false);
        // A sum over the skin's placeholders has its number only where the skin is read.
        if (row.trimmed().isEmpty() || AttrGridModule::IsPlaceholderSum(row))
            return std::nullopt;
        numbers.at(i) = ElementRectangle::NumberOf(row);
    }
    if (numbers.at(2) < 1 || numbers.at(3) < 1)
        return std::nullopt;
    return numbers;
}

// A value typed into a row of the element's text while the element has no text: the text is
// what the user asks for, so the Text box is ticked and Apply writes the text with that value.
void MainWindow::textRowTyped(const QString& value)
{
    AttrGridBox& grid = GetAttrGrid();
    const QString box = QStringLiteral("Definitions.Text");
    if (value.isEmpty() || !grid.GetLine(box) || Strings::EqualsCI(grid.CellValue(box, false), "True"))
        return;
    grid.setCellValue(box, false, QStringLiteral("True"));
    if (mEditedElement)
        mEditedElement->touch(box);
}

QString MainWindow::typeShown() const
{
    const bool loadedHere =
        !mLoadedGrid.lines.empty() && (mLoadedGrid.selection == mSkinEditField->SelText() || mEditedElement);
    return loadedHere ? mLoadedGrid.type : mShownGridType;
}

bool MainWindow::knownElementType(const QString& type)
{
    const QString word = type.trimmed();
    // An empty row is the writer's button, as before; the element's own type is always its own.
    if (word.isEmpty() || word.compare(typeShown(), Qt::CaseInsensitive) == 0)
        return true;
    if (Strings::EqualsCI(word, "Generic"))
        return false;
    if (Strings::EqualsCI(word, "Skin") || Strings::EqualsCI(word, "panel") ||
        PropertyByName(word) != PPTListModule::GenericElement)
        return true;
    return AttrGrid_LoadingValueList(QStringLiteral("element_list")).contains(word, Qt::CaseInsensitive);
}

bool MainWindow::changeElementType(const QString& type)
{
    AttrGridBox& grid = GetAttrGrid();
    // The element read from the selection becomes one of the new type where it stands: its
    // position, size and the rows both types have go with it, nothing of another element.
    const bool loadedHere =
        !mLoadedGrid.lines.empty() && (mLoadedGrid.selection == mSkinEditField->SelText() || mEditedElement);
    const bool converting = loadedHere && mLoadedGrid.type.compare(type, Qt::CaseInsensitive) != 0;
    QList<QPair<QString, QString>> carried;
    if (converting) {
        for (int i = 0; i < grid.LineCount(); ++i) {
            const AttrGridBox::LinePtr line = grid.GetLine(i);
            if (line && !line->isHeader && !line->Value.isEmpty() &&
                !Strings::EqualsCI(line->FullName(), "Type.Type"))
                carried.append({line->FullName(), line->Value});
        }
    }
    if (!loadedHere && Strings::EqualsCI(type, "Skin")) {
        // The skin grid shows the text's own header.
        startNewElement();
        LoadAttrGrid(type);
        return false;
    }
    if (!loadedHere) {
        // No element is converted: the grid is a new element's of that type, placed by the
        // rectangle, with nothing of the element that type last showed.
        LoadNewElementGrid(type);
        return false;
    }
    if (!converting && mEditedElement) {
        // The element's own type again: the grid shows what the text holds, and what the user
        // typed since.
        readSelectedElementAgain(true);
        return true;
    }
    LoadAttrGrid(type);
    if (!converting)
        return false;
    GridElementValues rows(grid);
    ElementReader::Read(QLatin1Char('<') + type + QStringLiteral("/>"), rows);
    for (const auto& [row, value] : carried)
        if (rows.hasRow(row))
            grid.setCellValue(row, false, value);
    mElementRectangle.shown(rectangleNumbers());
    return false;
}

void MainWindow::showSkinHeaderRows(const QString& version)
{
    AttrGridBox& grid = GetAttrGrid();
    const bool remote = Strings::EqualsCI(grid.CellValue(QStringLiteral("iRemote"), false), "true");
    bool changed = false;
    if (remote) {
        changed |= setShown(grid, QStringLiteral("nbdecks"), false);
        changed |= setShown(grid, QStringLiteral("Tooltip"), false);
        changed |= setShown(grid, QStringLiteral("Init"), false);
    } else {
        const bool seven = !version.isEmpty() && SkinDocument::VersionMajor(version) >= 7;
        changed |= setShown(grid, QStringLiteral("nbdecks"), seven);
        changed |= setShown(grid, QStringLiteral("Init"), seven);
        changed |= setShown(grid, QStringLiteral("Tooltip"), true);
    }
    if (changed)
        grid.Reload();
}

void MainWindow::RebuildSkinHeader()
{
    AttrGridBox& grid = GetAttrGrid();
    showSkinHeaderRows(document().SkinVersion);
    document().SkinVersion = grid.CellValue(QStringLiteral("version"), false);

    // The skin element and its header children as the rows give them.
    const auto header = [this, &grid] {
        const bool remoteSet = Strings::EqualsCI(grid.CellValue(QStringLiteral("iRemote"), false), "true");
        auto skin = XmlNode::element(QStringLiteral("skin"));
        AppendToNode(QStringLiteral("name"), *skin, true);
        AppendToNode(QStringLiteral("version"), *skin, false);
        AppendToNode(QStringLiteral("width"), *skin, true);
        AppendToNode(QStringLiteral("height"), *skin, true);
        const AttrGridBox::LinePtr decks = grid.GetLine(QStringLiteral("nbdecks"));
        if (decks && decks->Visible)
            AppendToNode(QStringLiteral("nbdecks"), *skin, false);
        if (remoteSet)
            AppendToNode(QStringLiteral("iremote"), *skin, false);

        const QString copyright = grid.CellValue(QStringLiteral("copyright"), false);
        auto child = XmlNode::element(QStringLiteral("copyright"));
        child->appendChild(XmlNode::text(copyright.isEmpty() ? QStringLiteral(" ") : copyright));
        skin->appendChild(std::move(child));
        const QString copyright2 = grid.CellValue(QStringLiteral("copyright2"), false);
        if (!copyright2.isEmpty()) {
            child = XmlNode::element(QStringLiteral("copyright2"));
            child->appendChild(XmlNode::text(copyright2));
            skin->appendChild(std::move(child));
        }
        if (!remoteSet) {
            child = XmlNode::element(QStringLiteral("tooltip"));
            for (const char* attribute : {"font", "size", "color", "back", "shortcut"})
                AppendToNode(QLatin1String(attribute), *child, true);
            skin->appendChild(std::move(child));
            if (!grid.CellValue(QStringLiteral("action"), false).isEmpty()) {
                child = XmlNode::element(QStringLiteral("init"));
                AppendToNode(QStringLiteral("action"), *child, false);
                skin->appendChild(std::move(child));
            }
        }
        return skin;
    };
    const std::unique_ptr<XmlNode> skin = header();

    CodeEditField& editor = *mSkinEditField;
    const QString text = editor.Text();
    const SkinHeaderText::Span span = SkinHeaderText::Find(text);
    // The selections made to write the header must not load the grid again meanwhile.
    const bool writing = WritingXML;
    WritingXML = true;
    if (span.tagLength <= 0) {
        // No skin start tag at all (an empty text): the skeleton of a new skin.
        QString skeleton = SkinTextFile::UnescapeAmpersands(skin->toString(-1));
        skeleton.replace(QLatin1String("><"), QLatin1Char('>') + Module1::RC + QLatin1Char('<'));
        const int end = skeleton.indexOf(QLatin1String("</skin"));
        if (end >= 0)
            skeleton.insert(end, Module1::RC.repeated(4));
        editor.SelectAll();
        editor.setSelText(skeleton);
        WritingXML = writing;
        rememberSkinRows();
        return;
    }
    // A skin keeps its elements, and its header keeps the author's bytes, a text that is
    // nothing but a header too: only the values the user changed since the rows were read are
    // written (whatever else the text holds now), and an empty row never empties a value the
    // text has (nor adds an empty header child) unless the user emptied it.
    const int headerEnd = span.start + span.length;
    // The header is read up to the end of its last line, so that a header child taken away
    // goes with its line and one added takes a line of its own.
    int lineEnd = headerEnd;
    while (lineEnd < text.size() &&
           (text.at(lineEnd) == QLatin1Char(' ') || text.at(lineEnd) == QLatin1Char('\t')))
        ++lineEnd;
    if (text.mid(lineEnd, 2) == QLatin1String("\r\n"))
        lineEnd += 2;
    else if (lineEnd < text.size() &&
             (text.at(lineEnd) == QLatin1Char('\n') || text.at(lineEnd) == QLatin1Char('\r')))
        ++lineEnd;
    else
        lineEnd = headerEnd;
    QString headerText = text.left(lineEnd) + QStringLiteral("</skin>");
    // Stray text between the header's children is none of the root's own text: a child is added
    // beside it as beside blanks.
    for (const auto& [offset, length] : span.strays)
        headerText.replace(offset, length, QString(length, QLatin1Char(' ')));
    const std::optional<ElementText::Node> old = ElementText::Read(headerText, span.start);
    if (!old) {
        WritingXML = writing;
        return;
    }
    // The header as the rows were read, their lines shown or hidden as now: it differs from
    // the one the rows give now by the user's changes alone.
    std::unique_ptr<XmlNode> before;
    if (!mSkinRowsRead.isEmpty()) {
        std::vector<std::pair<AttrGridBox::LinePtr, QString>> shown;
        QList<QPair<QString, QString>> read = mSkinRowsRead;
        for (int i = 0; i < grid.LineCount(); ++i) {
            const AttrGridBox::LinePtr line = grid.GetLine(i);
            if (!line || line->isHeader)
                continue;
            const QString name = line->FullName();
            const auto at = std::find_if(read.begin(), read.end(),
                                         [&name](const auto& row) { return row.first == name; });
            if (at == read.end())
                continue;
            shown.emplace_back(line, line->Value);
            line->Value = at->second;
            read.erase(at);
        }
        before = header();
        for (const auto& [line, value] : shown)
            line->Value = value;
    }
    ElementTextEdit::Options options;
    options.indentation = SelectionIndent::NewStep(text);
    options.lineEnd = Module1::RC;
    options.childrenEnd = headerEnd;
    QList<TextReplacement> edits = ElementTextEdit::Edits(headerText, *old, before.get(), *skin, options);
    if (span.selfClosing) {
        // A root that closes its own tag is opened for a child as for a first element: the "/"
        // goes with the blanks that set it apart on its line.
        const TextReplacement opened = SkinHeaderText::OpenRoot(text, span);
        for (TextReplacement& edit : edits)
            if (edit.offset == old->closeAt && edit.text.startsWith(QLatin1Char('>'))) {
                edit.length += edit.offset - opened.offset;
                edit.offset = opened.offset;
            }
    }
    // The root's end tag after the header on the header's last line ("<skin ...><copyright>me
    // </copyright></skin>"): a child added there takes a line of its own, and so does the end tag,
    // under the root's start tag, as for a first element.
    int endTag = headerEnd;
    while (endTag < text.size() &&
           (text.at(endTag) == QLatin1Char(' ') || text.at(endTag) == QLatin1Char('\t')))
        ++endTag;
    if (lineEnd == headerEnd &&
        QStringView(text).mid(endTag).startsWith(QLatin1String("</skin"), Qt::CaseInsensitive)) {
        int rootLine = span.start;
        while (rootLine > 0 && text.at(rootLine - 1) != QLatin1Char('\n') &&
               text.at(rootLine - 1) != QLatin1Char('\r'))
            --rootLine;
        const QString ahead = text.mid(rootLine, span.start - rootLine);
        const QString rootIndent = ahead.trimmed().isEmpty() ? ahead : QString();
        for (TextReplacement& edit : edits) {
            const QString lastLine = edit.text.mid(edit.text.lastIndexOf(Module1::RC) + Module1::RC.size());
            if (edit.offset == headerEnd && edit.length == 0 && edit.text.startsWith(Module1::RC) &&
                !lastLine.trimmed().isEmpty()) {
                edit.length = endTag - headerEnd;
                edit.text += Module1::RC + rootIndent;
            }
        }
    }
    if (!edits.isEmpty()) {
        const TextReplacement joined = ElementTextEdit::Joined(text, edits);
        editor.setSelStart(joined.offset);
        editor.setSelLength(joined.length);
        editor.setSelText(joined.text);
    }
    WritingXML = writing;
    rememberSkinRows();
}

void MainWindow::headerTakesPictureSize(const Picture& picture)
{
    if (picture.isNull())
        return;
    AttrGridBox& grid = GetAttrGrid();
    CodeEditField& editor = *mSkinEditField;
    const QString text = editor.Text();
    const bool skinGrid = Strings::EqualsCI(grid.CellValue(QStringLiteral("type.type"), false), "Skin");
    // A skin still without a header takes the picture's size in the skin grid.
    if (skinGrid && !SkinHeaderText::Find(text).found)
        NewSkinRows::Start(grid, picture, true);
    // A header written before its picture came (its size the one of a rectangle never drawn)
    // takes the picture's size in the text too; a size of the author's stays.
    const QList<TextReplacement> edits = SkinHeaderText::PictureSize(text, picture.width(), picture.height());
    if (edits.isEmpty())
        return;
    const TextReplacement joined = ElementTextEdit::Joined(text, edits);
    const int to = joined.offset + joined.length;
    const int grown = static_cast<int>(joined.text.size()) - joined.length;
    const int selStart = editor.SelStart();
    const int selLength = editor.SelLength();
    const bool writing = WritingXML;
    WritingXML = true;
    editor.setSelStart(joined.offset);
    editor.setSelLength(joined.length);
    editor.setSelText(joined.text);
    editor.setSelStart(selStart >= to ? selStart + grown : selStart);
    editor.setSelLength(selLength);
    WritingXML = writing;
    if (skinGrid) {
        NewSkinRows::Start(grid, picture, true);
        // The rows hold what the header now holds.
        rememberSkinRows();
    }
}
