#pragma once

#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "support/QtPrinters.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The corpus of real-shaped skins (tests/data/corpus) and a reference reading of them that the
// sweeps take their elements from. The reading is the test's own and deliberately plain: tags
// and comments found by their brackets and quotes, and a short table of what an element is. It
// shares nothing with the program's rules, so that it can judge them.
namespace SkinCorpus {

// The corpus skins' paths relative to tests/data, in a fixed order.
inline QStringList Skins()
{
    QStringList skins;
    const QDir folder(TestFolders::dataFile(QStringLiteral("corpus")));
    for (const QString& name : folder.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        skins << QStringLiteral("corpus/") + name;
    return skins;
}

// Every skin of tests/data (the files whose root is a skin, the program's own resources left
// out), by its path there, in a fixed order.
inline QStringList EverySkin()
{
    QStringList found;
    const QString root = TestFolders::dataFile(QString());
    QDirIterator it(root, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(root).relativeFilePath(it.next());
        if (!relative.startsWith(QLatin1String("resources/")) &&
            TestFolders::readFile(root + QLatin1Char('/') + relative).contains(QLatin1String("<skin ")))
            found << relative;
    }
    found.sort();
    return found;
}

struct Attribute
{
    QString name;
    QString value;
    int valueStart = 0; // offset of the value's first character in the whole text
};

struct Node
{
    QString name;
    int start = 0;  // offset of its "<"
    int tagEnd = 0; // just past its start tag's ">"
    int end = 0;    // just past its end tag (its start tag when self-closing)
    int parent = -1;
    QList<Attribute> attributes;

    std::optional<Attribute> attribute(const QString& wanted) const
    {
        for (const Attribute& a : attributes)
            if (a.name.compare(wanted, Qt::CaseInsensitive) == 0)
                return a;
        return std::nullopt;
    }
};

// The markup's end from the "<" at at: past the ">" that no quote holds, or past a comment's
// "-->"; the text's end when there is none.
inline int MarkupEnd(const QString& text, int at)
{
    if (QStringView(text).mid(at).startsWith(QLatin1String("<!--"))) {
        const qsizetype close = text.indexOf(QLatin1String("-->"), at + 4);
        return close < 0 ? int(text.size()) : int(close) + 3;
    }
    QChar quote;
    for (int i = at + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            return i + 1;
        }
    }
    return int(text.size());
}

inline QList<Attribute> Attributes(const QString& text, int from, int to)
{
    QList<Attribute> attributes;
    int i = from;
    while (i < to) {
        while (i < to && !text.at(i).isLetter())
            ++i;
        const int nameStart = i;
        while (i < to && (text.at(i).isLetterOrNumber() || text.at(i) == QLatin1Char('_') ||
                          text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char(':')))
            ++i;
        const QString name = text.mid(nameStart, i - nameStart);
        while (i < to && text.at(i).isSpace())
            ++i;
        if (i >= to || text.at(i) != QLatin1Char('='))
            continue;
        ++i;
        while (i < to && text.at(i).isSpace())
            ++i;
        if (i >= to || (text.at(i) != QLatin1Char('"') && text.at(i) != QLatin1Char('\'')))
            continue;
        const QChar quote = text.at(i++);
        const int valueStart = i;
        while (i < to && text.at(i) != quote)
            ++i;
        attributes.append({name, text.mid(valueStart, i - valueStart), valueStart});
        ++i;
    }
    return attributes;
}

// Every element of the text in the order its start tags come, with its span and its parent;
// commented-out markup is no element.
inline QList<Node> Read(const QString& text)
{
    QList<Node> nodes;
    QList<int> open;
    int at = 0;
    for (;;) {
        at = int(text.indexOf(QLatin1Char('<'), at));
        if (at < 0 || at + 1 >= text.size())
            break;
        const int end = MarkupEnd(text, at);
        const QChar first = text.at(at + 1);
        if (first == QLatin1Char('/')) {
            int n = at + 2;
            while (n < end && !text.at(n).isSpace() && text.at(n) != QLatin1Char('>'))
                ++n;
            const QString name = text.mid(at + 2, n - at - 2);
            // The end tag closes the innermost element of its name.
            for (qsizetype k = open.size() - 1; k >= 0; --k) {
                if (nodes.at(open.at(k)).name.compare(name, Qt::CaseInsensitive) == 0) {
                    nodes[open.at(k)].end = end;
                    open.resize(k);
                    break;
                }
            }
        } else if (first.isLetter()) {
            int n = at + 1;
            while (n < end && !text.at(n).isSpace() && text.at(n) != QLatin1Char('>') &&
                   text.at(n) != QLatin1Char('/'))
                ++n;
            Node node;
            node.name = text.mid(at + 1, n - at - 1);
            node.start = at;
            node.tagEnd = end;
            node.end = end;
            node.parent = open.isEmpty() ? -1 : open.last();
            node.attributes = Attributes(text, n, end - 1);
            nodes.append(node);
            if (text.at(end - 2) != QLatin1Char('/'))
                open.append(int(nodes.size()) - 1);
        }
        at = end;
    }
    return nodes;
}

// The element types a skin places, and the generic elements the corpus uses besides them (the
// led of a vumeter, and a group).
inline bool IsElementName(const QString& name)
{
    static const QStringList names = {
        QStringLiteral("browser"),    QStringLiteral("button"),  QStringLiteral("dropzone"),
        QStringLiteral("grabzone"),   QStringLiteral("logo"),    QStringLiteral("multibutton"),
        QStringLiteral("panel"),      QStringLiteral("pannel"),  QStringLiteral("rhythm"),
        QStringLiteral("rhythmzone"), QStringLiteral("scratch"), QStringLiteral("scratchwave"),
        QStringLiteral("slider"),     QStringLiteral("songpos"), QStringLiteral("textzone"),
        QStringLiteral("video"),      QStringLiteral("visual"),  QStringLiteral("group"),
        QStringLiteral("led")};
    return names.contains(name, Qt::CaseInsensitive);
}

// What an element of a type writes as its own part although the name is a type's: a rhythm
// zone's rhythm row.
inline bool OwnPartOf(const QString& holder, const QString& name)
{
    return holder.compare(QLatin1String("rhythmzone"), Qt::CaseInsensitive) == 0 &&
           name.compare(QLatin1String("rhythm"), Qt::CaseInsensitive) == 0;
}

// An element wherever it stands: named by a type, and no own part of the element around it.
inline bool IsElement(const QList<Node>& nodes, int index)
{
    const Node& node = nodes.at(index);
    if (!IsElementName(node.name))
        return false;
    return node.parent < 0 || !OwnPartOf(nodes.at(node.parent).name, node.name);
}

// The element a node is a part of: the nearest element around it; -1 when it stands in none (the
// root, a template, a deck block, the copyright).
inline int PartOf(const QList<Node>& nodes, int index)
{
    if (IsElement(nodes, index))
        return -1;
    for (int p = nodes.at(index).parent; p >= 0; p = nodes.at(p).parent)
        if (IsElement(nodes, p))
            return p;
    return -1;
}

// The place the element gives itself: its own pos and size children, else its start tag.
struct Place
{
    std::optional<Attribute> x, y, width, height;
};

// The grid rows that show the place, each with the value the element gives it.
inline QList<std::pair<QString, std::optional<Attribute>>> PlaceRows(const Place& place)
{
    return {{QStringLiteral("Position.X"), place.x},
            {QStringLiteral("Position.Y"), place.y},
            {QStringLiteral("Position.Width"), place.width},
            {QStringLiteral("Position.Height"), place.height}};
}

// The grid's type names the element (the panel grid's "Pannel" a "<panel" too).
inline bool SameType(const QString& shown, const QString& name)
{
    const auto panel = [](const QString& n) {
        return n.compare(QLatin1String("panel"), Qt::CaseInsensitive) == 0 ||
               n.compare(QLatin1String("pannel"), Qt::CaseInsensitive) == 0;
    };
    return shown.compare(name, Qt::CaseInsensitive) == 0 || (panel(shown) && panel(name));
}

// The grid's rows as its list shows them: caption, value and tick.
inline QStringList RowsShown(const AttrGridBox& grid)
{
    QStringList rows;
    for (int row = 0; row < grid.ListCount(); ++row)
        rows << grid.CellText(row, 0) + QStringLiteral(" = ") + grid.CellText(row, 1) +
                    (grid.CellCheck(row, 1) ? QStringLiteral(" [x]") : QString());
    return rows;
}

// The rows of the grid that hold a value of an element (the type row aside).
inline QStringList ValuesShown(const AttrGridBox& grid)
{
    QStringList shown;
    for (int i = 0; i < grid.LineCount(); ++i) {
        const AttrGridBox::LinePtr line = grid.GetLine(i);
        if (line && !line->isHeader && line->Visible &&
            !line->FullName().startsWith(QLatin1String("Type.")) && !line->Value.isEmpty() &&
            line->Value != QLatin1String("False"))
            shown << line->FullName() + QStringLiteral("=") + line->Value;
    }
    return shown;
}

inline Place OwnPlace(const QList<Node>& nodes, int index)
{
    std::optional<int> pos, size;
    for (int i = index + 1; i < nodes.size() && nodes.at(i).start < nodes.at(index).end; ++i) {
        if (nodes.at(i).parent != index)
            continue;
        if (!pos && nodes.at(i).name.compare(QLatin1String("pos"), Qt::CaseInsensitive) == 0)
            pos = i;
        if (!size && nodes.at(i).name.compare(QLatin1String("size"), Qt::CaseInsensitive) == 0)
            size = i;
    }
    const Node& own = nodes.at(index);
    const auto of = [&](std::optional<int> child, const char* name) {
        std::optional<Attribute> found;
        if (child)
            found = nodes.at(*child).attribute(QLatin1String(name));
        return found ? found : own.attribute(QLatin1String(name));
    };
    return {of(pos, "x"), of(pos, "y"), of(size, "width"), of(size, "height")};
}

// The span a user selects for the node: its whole lines when nothing else stands on them, else
// the node itself, as a drag over it selects it.
inline std::pair<int, int> Selection(const QString& text, const Node& node)
{
    const int lineStart = node.start == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), node.start - 1)) + 1;
    qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), node.end);
    lineEnd = lineEnd < 0 ? text.size() : lineEnd + 1;
    if (text.mid(lineStart, node.start - lineStart).trimmed().isEmpty() &&
        text.mid(node.end, lineEnd - node.end).trimmed().isEmpty())
        return {lineStart, int(lineEnd)};
    return {node.start, node.end};
}

} // namespace SkinCorpus
