// The element the grid built, completed from the element it replaces and written over the
// editor's selection as one undoable edit.
#include "main_window/MainWindow.h"
#include "platform/Strings.h"

#include "document/SkinDocument.h"
#include "document/SkinTextFile.h"
#include "editor/CodeEditField.h"
#include "element/ElementMerge.h"
#include "element/ElementText.h"
#include "element/ElementTextEdit.h"
#include "element/ElementWriter.h"
#include "element/NewElementPlace.h"
#include "element/RootExtent.h"
#include "element/SkinHeaderText.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "language/Language.h"
#include "main_window/GridElementValues.h"
#include "platform/Host.h"
#include "platform/XmlNode.h"
#include "skin/Indent.h"
#include "skin/Module1.h"
#include "skintext/SelectionIndent.h"

#include <optional>

namespace {

// True when the text starts with an element of that type; the writer spells a panel "pannel",
// which a skin may spell either way.
bool isElementOf(const QString& text, const QString& type)
{
    const QString trimmed = text.trimmed();
    if (trimmed.indexOf(type, 0, Qt::CaseInsensitive) == 1)
        return true;
    const bool panel = Strings::EqualsCI(type, "pannel") || Strings::EqualsCI(type, "panel");
    return panel && (trimmed.startsWith(QLatin1String("<panel"), Qt::CaseInsensitive) ||
                     trimmed.startsWith(QLatin1String("<pannel"), Qt::CaseInsensitive));
}

} // namespace

bool MainWindow::MergeWithSelection(XmlNode& element, bool generic)
{
    const QString type = element.name();
    const QString selected = mSkinEditField->SelText();
    std::unique_ptr<XmlNode> old;
    // The element the grid was read from is the one written, whatever type the user chose; a
    // grid laid for a new element is one more element, whatever the selection holds.
    const bool loadedHere = !mLoadedGrid.lines.empty() && mLoadedGrid.selection == selected;
    const bool replaces = loadedHere || (!mLoadedGrid.newElement && isElementOf(selected, type));
    if (replaces) {
        // Bare ampersands of published skins ("R&B", "a & b") are characters, not references.
        old = XmlNode::parse(SkinTextFile::EscapeBareAmpersands(selected));
        // What cannot be read is kept: the new element goes in front of it.
        if (!old)
            mSkinEditField->setSelLength(0);
    } else {
        mSkinEditField->setSelLength(0);
    }
    MergeWithOld(element, old.get(), generic);
    return !old && replaces;
}

void MainWindow::MergeWithOld(XmlNode& element, const XmlNode* old, bool generic)
{
    ElementMerge::Merge(element, old, generic, document().RelativePos, GridElementValues(GetAttrGrid()));
}

std::unique_ptr<XmlNode> MainWindow::BuildLoadedElementXML(bool generic)
{
    AttrGridBox& grid = GetAttrGrid();
    LoadedGrid& loaded = mLoadedGrid;
    if (loaded.lines.empty() || loaded.selection != mSkinEditField->SelText() ||
        loaded.type.compare(grid.CellValue(QStringLiteral("Type.Type"), false), Qt::CaseInsensitive) != 0)
        return nullptr;
    const std::unique_ptr<XmlNode> old = XmlNode::parse(SkinTextFile::EscapeBareAmpersands(loaded.selection));
    if (!old)
        return nullptr;
    // The writer reads the rows as they were loaded, then the grid gets the user's rows back.
    std::vector<std::shared_ptr<AttrGridLine>> lines;
    for (const auto& line : loaded.lines)
        lines.push_back(std::make_shared<AttrGridLine>(*line));
    std::swap(grid.Lines, lines);
    QString syntax = loaded.syntaxComment;
    std::swap(grid.SyntaxComment, syntax);
    std::unique_ptr<XmlNode> before = BuildElementXML();
    // Merged with the rows as they were loaded too: what the merge reads of them (a button's own
    // deck) is then compared with what the user's rows give.
    MergeWithOld(*before, old.get(), generic);
    std::swap(grid.Lines, lines);
    std::swap(grid.SyntaxComment, syntax);
    return before;
}

void MainWindow::KeepUnknownParts(const XmlNode& old, XmlNode& element)
{
    ElementMerge::KeepUnknownParts(old, element, GridElementValues(GetAttrGrid()));
}

bool MainWindow::WriteElementXML(const XmlNode& node, const XmlNode* before)
{
    WritingXML = true;
    // Cleared on every way out, or the editor's selection would stop reaching the canvas.
    struct Clear
    {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{WritingXML};

    CodeEditField& editor = *mSkinEditField;
    int start = editor.SelStart();
    const int length = editor.SelLength();
    if (length > 0) {
        // The selected element is the author's text: it is edited where the values changed.
        const QString whole = editor.Text();
        const std::optional<ElementText::Node> old = ElementText::Read(whole, start);
        if (old && QStringView(whole).mid(start, old->start - start).trimmed().isEmpty() &&
            old->end <= start + length &&
            QStringView(whole).mid(old->end, start + length - old->end).trimmed().isEmpty()) {
            ElementTextEdit::Options options;
            options.indentation = SelectionIndent::NewStep(whole);
            options.lineEnd = Module1::RC;
            QString heldText;
            const QList<TextReplacement> edits =
                ElementTextEdit::Edits(whole, *old, before, node, options, &heldText);
            if (!heldText.isEmpty()) {
                // A place, a size or a state would stand in the element's text: the text stays
                // as the author wrote it, and the user is told why nothing was written.
                showRefusal(1, Language::Lng(QStringLiteral("ApplyKeepsElementText"))
                                   .replace(QLatin1String("%element"), heldText));
                Host::instance().beep();
                return false;
            }
            if (edits.isEmpty())
                return true;
            // One replacement from the first change to the last: one undo step.
            const TextReplacement joined = ElementTextEdit::Joined(whole, edits);
            editor.setSelStart(joined.offset);
            editor.setSelLength(joined.length);
            editor.setSelText(joined.text);
            editor.setSelStart(start);
            editor.setSelLength(length + static_cast<int>(joined.text.size()) - joined.length);
            return true;
        }
    }

    // A new element: no empty value is written but its action (as an element in the text keeps
    // an emptied action), and it takes the indentation of the lines around the place it goes
    // into, one step of the file's own per level.
    const std::unique_ptr<XmlNode> filled = node.clone();
    dropEmptyValues(*filled);
    const QString whole = editor.Text();
    const QString step = SelectionIndent::NewStep(whole);
    const QString saved = Indent::indentation;
    Indent::indentation = step;
    QString text = ElementWriter::NewElementText(*filled);
    Indent::indentation = saved;
    if (text.isEmpty())
        return true;
    // The first element of a text that is nothing but a skin's header goes inside the root,
    // after the header, wherever the caret stands outside the root's children: among the header's
    // children it would be taken for a header part, and after a root that closes its own tag for
    // no part of the skin.
    if (const SkinHeaderText::FirstElementPlace first =
            SkinHeaderText::FirstElement(whole, start, step, Module1::RC);
        first.found) {
        QStringList lines = text.split(Module1::RC);
        for (int i = 1; i < lines.size(); ++i)
            lines[i] = first.indent + lines.at(i);
        text = lines.join(Module1::RC);
        editor.setSelStart(first.offset);
        editor.setSelLength(first.length);
        editor.setSelText(first.before + text + first.after);
        editor.setSelStart(first.offset + static_cast<int>(first.before.size()));
        editor.setSelLength(static_cast<int>(text.size()));
        return true;
    }
    // A caret inside a tag, a value or an element's text would split it: the element goes
    // after it.
    if (const qsizetype outside = NewElementPlace::OutsideMarkup(whole, start); outside != start) {
        start = static_cast<int>(outside);
        editor.setSelStart(start);
        editor.setSelLength(0);
    }
    // Outside the root a new element would be no part of the skin: it goes before the root's
    // end tag, among its children.
    const RootExtent::Place place = RootExtent::ForNewElement(whole, start, step);
    if (place.moved) {
        start = static_cast<int>(place.offset);
        editor.setSelStart(start);
        editor.setSelLength(0);
    }
    int lineStart = start;
    while (lineStart > 0 && whole.at(lineStart - 1) != QLatin1Char('\n') &&
           whole.at(lineStart - 1) != QLatin1Char('\r'))
        --lineStart;
    const QString ahead = whole.mid(lineStart, start - lineStart);
    int lineEnd = start;
    while (lineEnd < whole.size() && whole.at(lineEnd) != QLatin1Char('\n') &&
           whole.at(lineEnd) != QLatin1Char('\r'))
        ++lineEnd;
    const QString after = whole.mid(start, lineEnd - start);
    const auto leading = [](const QString& line) {
        int n = 0;
        while (n < line.size() && (line.at(n) == QLatin1Char(' ') || line.at(n) == QLatin1Char('\t')))
            ++n;
        return line.left(n);
    };
    const bool blankBefore = ahead.trimmed().isEmpty();
    const bool blankLine = blankBefore && (ahead + after).trimmed().isEmpty();
    // The indentation of the line where the element before it among its siblings starts; empty
    // when there is none, or when it shares its line with other text.
    const auto siblingIndent = [&]() -> std::optional<QString> {
        const qsizetype sibling = NewElementPlace::PreviousSibling(whole, lineStart);
        if (sibling < 0)
            return std::nullopt;
        qsizetype from = sibling;
        while (from > 0 && whole.at(from - 1) != QLatin1Char('\n') && whole.at(from - 1) != QLatin1Char('\r'))
            --from;
        const QString before = whole.mid(from, sibling - from);
        if (!before.trimmed().isEmpty())
            return std::nullopt;
        return before;
    };
    // The line's own indentation; on an empty line, that of the line the element goes before.
    QString indent = leading(ahead + after);
    if (blankLine) {
        int next = lineEnd;
        while (next < whole.size()) {
            while (next < whole.size() &&
                   (whole.at(next) == QLatin1Char('\n') || whole.at(next) == QLatin1Char('\r')))
                ++next;
            int end = next;
            while (end < whole.size() && whole.at(end) != QLatin1Char('\n') &&
                   whole.at(end) != QLatin1Char('\r'))
                ++end;
            const QString line = whole.mid(next, end - next);
            if (!line.trimmed().isEmpty()) {
                indent = leading(line);
                // An end tag closes the level the element goes into: the element takes the
                // indentation of the siblings before it, or one step more than that tag.
                if (line.trimmed().startsWith(QLatin1String("</")))
                    indent = siblingIndent().value_or(indent + step);
                break;
            }
            next = end;
        }
    }
    // Before an end tag the element is one of the children that tag closes.
    if (blankBefore && after.trimmed().startsWith(QLatin1String("</")))
        indent = siblingIndent().value_or(indent + step);
    if (place.moved)
        indent = place.indent;
    QStringList lines = text.split(Module1::RC);
    for (int i = 1; i < lines.size(); ++i)
        lines[i] = indent + lines.at(i);
    text = lines.join(Module1::RC);
    if (blankLine && !place.moved && !ahead.isEmpty() && after.isEmpty() && indent.startsWith(ahead)) {
        // A line of blanks that the caret ends (as Return leaves a new line, indented) was made
        // for the element: the element takes that line, its blanks the start of its indentation.
        editor.setSelStart(start);
        editor.setSelLength(0);
        editor.setSelText(indent.mid(ahead.size()) + text);
        editor.setSelStart(lineStart + static_cast<int>(indent.size()));
        editor.setSelLength(static_cast<int>(text.size()));
        return true;
    }
    if (blankLine && lineEnd < whole.size()) {
        // On a blank line the element goes before it: the author's blank line stays.
        text = indent + text;
        editor.setSelStart(lineStart);
        editor.setSelLength(0);
        editor.setSelText(text + Module1::RC);
        editor.setSelStart(lineStart + static_cast<int>(indent.size()));
        editor.setSelLength(static_cast<int>(text.size() - indent.size()));
        return true;
    }
    QString prefix;
    QString suffix;
    if (blankBefore)
        prefix = indent.mid(std::min(ahead.size(), indent.size()));
    else
        prefix = Module1::RC + indent;
    if (!after.trimmed().isEmpty())
        suffix = Module1::RC + (blankBefore ? ahead : indent);
    editor.setSelText(prefix + text + suffix);
    editor.setSelStart(start + static_cast<int>(prefix.size()));
    editor.setSelLength(static_cast<int>(text.size()));
    return true;
}

void MainWindow::dropEmptyValues(XmlNode& node)
{
    for (const auto& attribute : QList<QPair<QString, QString>>(node.attributes()))
        if (attribute.second.isEmpty() && !Strings::EqualsCI(attribute.first, "action"))
            node.removeAttribute(attribute.first);
    for (XmlNode* child : node.children())
        if (child->isElement())
            dropEmptyValues(*child);
}

void MainWindow::ReplaceXML(const QString& childName, int x, int y)
{
    const std::unique_ptr<XmlNode> element =
        XmlNode::parse(SkinTextFile::EscapeBareAmpersands(mSkinEditField->SelText()));
    if (!element) {
        writeStatus(1, QStringLiteral("Invalid XML definition"), 0);
        return;
    }
    const std::unique_ptr<XmlNode> before = element->clone();
    // A state inside a part ("fader/down") is found through that part.
    XmlNode* parent = element.get();
    const QStringList path = childName.split(QLatin1Char('/'));
    for (int level = 0; parent && level < path.size(); ++level) {
        XmlNode* found = nullptr;
        for (XmlNode* child : parent->children()) {
            if (child->isElement() && child->name().compare(path.at(level), Qt::CaseInsensitive) == 0) {
                found = child;
                break;
            }
        }
        if (found && level + 1 == path.size()) {
            found->removeAttribute(QStringLiteral("X"));
            found->removeAttribute(QStringLiteral("Y"));
            found->setAttribute(QStringLiteral("x"), QString::number(x));
            found->setAttribute(QStringLiteral("y"), QString::number(y));
        }
        parent = found;
    }
    WriteElementXML(*element, before.get());
    // The rectangle placed the state: the element's own rows and place are read again from the
    // text, with the rows the user typed since.
    readSelectedElementAgain(true);
}
