// The element the grid built, completed from the element it replaces and written over the
// editor's selection as one undoable edit.
#include "main_window/MainWindow.h"

#include "document/SkinDocument.h"
#include "document/SkinTextFile.h"
#include "editor/CodeEditField.h"
#include "element/ElementText.h"
#include "element/ElementTextEdit.h"
#include "grid/AttrGridLine.h"
#include "grid/AttrGridBox.h"
#include "platform/XmlNode.h"
#include "skin/Indent.h"
#include "skin/Module1.h"

#include <QHash>

namespace {

using Pairs = QList<QPair<QString, QString>>;

bool same(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Keys compare without regard to letter case.
class CarryOver
{
public:
    void store(const QString& key, const Pairs& pairs) { mMap.insert(key.toLower(), pairs); }
    bool has(const QString& key) const { return mMap.contains(key.toLower()); }
    const Pairs* find(const QString& key) const
    {
        auto it = mMap.constFind(key.toLower());
        return it == mMap.cend() ? nullptr : &it.value();
    }
    bool isEmpty() const { return mMap.isEmpty(); }

    // Missing and empty attributes take the stored values; set ones stay.
    void fill(XmlNode& node, const QString& key) const
    {
        if (const Pairs* pairs = find(key))
            for (const auto& [name, value] : *pairs)
                if (node.attribute(name).isEmpty())
                    node.setAttribute(name, value);
    }

private:
    QHash<QString, Pairs> mMap;
};

Pairs lowerPairs(const XmlNode& node, bool keepEmpty)
{
    Pairs pairs;
    for (const auto& [name, value] : node.attributes())
        if (keepEmpty || !value.isEmpty())
            pairs.append({name.toLower(), value});
    return pairs;
}

bool findPair(const Pairs& pairs, const QString& name)
{
    for (const auto& pair : pairs)
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int indexOfName(const Pairs& pairs, const QString& name)
{
    for (int i = 0; i < pairs.size(); ++i)
        if (pairs.at(i).first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Children every type writer makes or leaves out on purpose: an old child of one of these
// names that the new element lacks was taken away in the grid.
bool isWrittenPart(const QString& name)
{
    static const char* const parts[] = {"size",    "pos",     "tooltip",     "cues",         "fader",
                                        "choice",  "colors",  "mask",        "rhythm",       "grid",
                                        "cue",     "grid1",   "grid2",       "cue1",         "cue2",
                                        "options", "widgets", "customicons", "custombuttons"};
    for (const char* part : parts)
        if (same(name, part))
            return true;
    return name.startsWith(QLatin1String("text"), Qt::CaseInsensitive);
}

// The whole text of the editor convention: ampersands stand bare there, and ">" needs no
// escape; "<" and quotes stay escaped, or the saved skin would not be XML.
QString editorForm(QString text)
{
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    return text;
}

// From the first "facecolor" on, each attribute of the browser's widgets on a line of its own;
// blanks inside values stay.
QString browserLayout(const QString& text)
{
    const int start = static_cast<int>(text.indexOf(QLatin1String("facecolor")));
    if (start < 0)
        return text;
    QString out = text.left(start) + Module1::RC;
    bool quoted = false;
    for (int i = start; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char(' ') && !quoted)
            out += Module1::RC;
        else
            out += c;
    }
    return out;
}

// The deck colour attributes ("chan1", "chan2_left" ...) each start a line; the deck attribute
// "chan" and longer names stay where they are.
QString rhythmZoneLayout(QString text)
{
    text.replace(QLatin1String("chan"), Module1::RC + QStringLiteral("chan"));
    QStringList lines = text.split(Module1::RC);
    for (int i = static_cast<int>(lines.size()) - 1; i >= 1; --i) {
        const QString& line = lines.at(i);
        if (line.startsWith(QLatin1String("chan")) && (line.size() < 6 || line.at(5) != QLatin1Char('='))) {
            lines[i - 1] += line;
            lines.removeAt(i);
        }
    }
    return lines.join(Module1::RC);
}

// True when the text starts with an element of that type; the writer spells a panel "pannel",
// which a skin may spell either way.
bool isElementOf(const QString& text, const QString& type)
{
    const QString trimmed = text.trimmed();
    if (trimmed.indexOf(type, 0, Qt::CaseInsensitive) == 1)
        return true;
    const bool panel = same(type, "pannel") || same(type, "panel");
    return panel && (trimmed.startsWith(QLatin1String("<panel"), Qt::CaseInsensitive) ||
                     trimmed.startsWith(QLatin1String("<pannel"), Qt::CaseInsensitive));
}

} // namespace

bool MainWindow::MergeWithSelection(XmlNode& element, bool generic)
{
    const QString type = element.name();
    const QString selected = mSkinEditField->SelText();
    std::unique_ptr<XmlNode> old;
    if (isElementOf(selected, type)) {
        // Bare ampersands of published skins ("R&B", "a & b") are characters, not references.
        old = XmlNode::parse(SkinTextFile::EscapeBareAmpersands(selected));
        // What cannot be read is kept: the new element goes in front of it.
        if (!old)
            mSkinEditField->setSelLength(0);
    } else {
        mSkinEditField->setSelLength(0);
    }
    MergeWithOld(element, old.get(), generic);
    return !old && isElementOf(selected, type);
}

void MainWindow::MergeWithOld(XmlNode& element, const XmlNode* old, bool generic)
{
    CarryOver carry;
    if (old) {
        for (const XmlNode* child : old->children()) {
            if (!child->isElement())
                continue;
            if (!generic && child->name().startsWith(QLatin1String("text"), Qt::CaseInsensitive))
                continue;
            const Pairs pairs = lowerPairs(*child, false);
            if (!pairs.isEmpty())
                carry.store(child->name(), pairs);
            for (const XmlNode* grandchild : child->children())
                if (grandchild->isElement())
                    carry.store(child->name() + QLatin1Char('|') + grandchild->name(),
                                lowerPairs(*grandchild, true));
        }
    }

    for (const RelativePosition& position : document().RelativePos)
        if (position.Enabled && !carry.has(position.Name))
            carry.store(position.Name,
                        {{QStringLiteral("x"), position.X}, {QStringLiteral("y"), position.Y}});

    if (!carry.isEmpty()) {
        for (XmlNode* child : element.children()) {
            if (!child->isElement())
                continue;
            carry.fill(*child, child->name());
            for (XmlNode* grandchild : child->children())
                if (grandchild->isElement())
                    carry.fill(*grandchild, child->name() + QLatin1Char('|') + grandchild->name());
        }
    }

    if (old)
        KeepUnknownParts(*old, element);
}

std::unique_ptr<XmlNode> MainWindow::BuildLoadedElementXML(bool generic)
{
    AttrGridBox& grid = GetAttrGrid();
    LoadedGrid& loaded = mLoadedGrid;
    if (loaded.lines.empty() || loaded.selection != mSkinEditField->SelText() ||
        loaded.type.compare(grid.CellValue(QStringLiteral("Type.Type"), false), Qt::CaseInsensitive) != 0)
        return nullptr;
    const std::unique_ptr<XmlNode> old =
        XmlNode::parse(SkinTextFile::EscapeBareAmpersands(loaded.selection));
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
    std::swap(grid.Lines, lines);
    std::swap(grid.SyntaxComment, syntax);
    MergeWithOld(*before, old.get(), generic);
    return before;
}

void MainWindow::KeepUnknownParts(const XmlNode& old, XmlNode& element)
{
    AttrGridBox& grid = GetAttrGrid();
    const QString type = element.name();

    // The element's own attributes that no row shows stay where they stood.
    // A row of the position group is written into pos and size, never onto the element: the
    // element's own x, y or deck (a video's) is the author's when its type writes none.
    const auto knownAttribute = [&grid, &element](const QString& name) {
        for (const char* position : {"x", "y", "width", "height"})
            if (same(name, position))
                return false;
        if (grid.GetLine(name))
            return true;
        for (const char* written : {"chan", "deck", "action", "source", "orientation"})
            if (same(name, written))
                return findPair(element.attributes(), name);
        return false;
    };
    Pairs merged = element.attributes();
    int at = 0;
    for (const auto& [name, value] : old.attributes()) {
        const int found = indexOfName(merged, name);
        if (found >= 0) {
            at = std::max(at, found + 1);
        } else if (!knownAttribute(name)) {
            merged.insert(at, {name, value});
            ++at;
        }
    }
    if (merged != element.attributes()) {
        for (const auto& attribute : Pairs(element.attributes()))
            element.removeAttribute(attribute.first);
        for (const auto& [name, value] : merged)
            element.setAttribute(name, value);
    }

    // Children: an old child that the grid does not know stays in its place; of repeated
    // children (a multi-button's choices) the grid shows the last, so the earlier ones stay.
    const auto knownChild = [&](const QString& name) {
        return isWrittenPart(name) || grid.GetLine(QStringLiteral("Definitions.") + name) ||
               grid.GetLine(type + QLatin1Char(' ') + name);
    };
    const auto countOf = [](const QList<XmlNode*>& nodes, const QString& name) {
        int count = 0;
        for (const XmlNode* node : nodes)
            if (node->isElement() && node->name().compare(name, Qt::CaseInsensitive) == 0)
                ++count;
        return count;
    };
    // A multi-button's choice is one per name: an old choice of the grid's choice's name is
    // that choice, whose other values it fills.
    QList<const XmlNode*> mergedChoices;
    for (XmlNode* choice : element.elements(QStringLiteral("choice"))) {
        const QString name = choice->attribute(QStringLiteral("name"));
        if (name.isEmpty())
            continue;
        for (const XmlNode* child : old.elements(QStringLiteral("choice"))) {
            if (child->attribute(QStringLiteral("name")) != name)
                continue;
            for (const auto& [key, value] : child->attributes())
                if (choice->attribute(key).isEmpty() && !value.isEmpty())
                    choice->setAttribute(key, value);
            mergedChoices.append(child);
        }
    }
    const QList<XmlNode*> oldChildren = old.children();
    const QList<XmlNode*> newChildren = element.children();
    QHash<QString, int> seen;
    XmlNode* after = nullptr; // the new child the next kept one follows
    for (const XmlNode* child : oldChildren) {
        if (child->isText() || mergedChoices.contains(child))
            continue;
        bool keep = child->isComment();
        if (child->isElement()) {
            const QString key = child->name().toLower();
            const int occurrence = seen[key]++;
            const int oldCount = countOf(oldChildren, key);
            const int newCount = countOf(newChildren, key);
            if (newCount == 0) {
                keep = !knownChild(child->name());
            } else if (occurrence < oldCount - newCount) {
                keep = true;
            } else {
                int match = occurrence - (oldCount - newCount);
                for (XmlNode* node : newChildren) {
                    if (node->isElement() && node->name().compare(key, Qt::CaseInsensitive) == 0 &&
                        match-- == 0) {
                        if (!after || node->indexInParent() > after->indexInParent())
                            after = node;
                        break;
                    }
                }
            }
        }
        if (!keep)
            continue;
        const int index = after ? after->indexInParent() + 1 : 0;
        after = element.insertChild(index, child->clone());
    }
}

void MainWindow::WriteElementXML(const XmlNode& node, const XmlNode* before)
{
    WritingXML = true;
    // Cleared on every way out, or the editor's selection would stop reaching the canvas.
    struct Clear
    {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{WritingXML};

    CodeEditField& editor = *mSkinEditField;
    const int start = editor.SelStart();
    const int length = editor.SelLength();
    if (length > 0) {
        // The selected element is the author's text: it is edited where the values changed.
        const QString whole = editor.Text();
        const std::optional<ElementText::Node> old = ElementText::Read(whole, start);
        if (old && QStringView(whole).mid(start, old->start - start).trimmed().isEmpty() &&
            old->end <= start + length && QStringView(whole).mid(old->end, start + length - old->end).trimmed().isEmpty()) {
            ElementTextEdit::Options options;
            options.indentation = Indent::indentation.isEmpty() ? QStringLiteral("  ") : Indent::indentation;
            options.lineEnd = Module1::RC;
            const QList<TextReplacement> edits = ElementTextEdit::Edits(whole, *old, before, node, options);
            if (edits.isEmpty())
                return;
            const int from = edits.first().offset;
            int to = from;
            int grown = 0;
            for (const TextReplacement& edit : edits) {
                to = std::max(to, edit.offset + edit.length);
                grown += static_cast<int>(edit.text.size()) - edit.length;
            }
            QList<TextReplacement> local = edits;
            for (TextReplacement& edit : local)
                edit.offset -= from;
            // One replacement from the first change to the last: one undo step.
            editor.setSelStart(from);
            editor.setSelLength(to - from);
            editor.setSelText(ElementTextEdit::Apply(whole.mid(from, to - from), local));
            editor.setSelStart(start);
            editor.setSelLength(length + grown);
            return;
        }
    }

    QString text = node.toString(-1);
    if (text.isEmpty())
        return;
    text.replace(QLatin1String("><"), QLatin1Char('>') + Module1::RC + QLatin1Char('<'));
    const QString name = node.name();
    if (same(name, "Browser")) {
        if (!text.contains(QLatin1String("custom")))
            text = Indent::FixIndention(browserLayout(text));
    } else if (same(name, "Rhythmzone")) {
        text = Indent::FixIndention(rhythmZoneLayout(text));
    } else {
        text = Indent::FixIndention(text);
    }
    text = editorForm(text);

    editor.setSelText(text);
    editor.setSelStart(start);
    editor.setSelLength(static_cast<int>(text.size()));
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
    for (XmlNode* child : element->children()) {
        if (!child->isElement() || child->name().compare(childName, Qt::CaseInsensitive) != 0)
            continue;
        child->removeAttribute(QStringLiteral("X"));
        child->removeAttribute(QStringLiteral("Y"));
        child->setAttribute(QStringLiteral("x"), QString::number(x));
        child->setAttribute(QStringLiteral("y"), QString::number(y));
        break;
    }
    WriteElementXML(*element, before.get());
}
