#include "element/PlacedElements.h"

#include "element/ElementKinds.h"
#include "element/ElementRectangle.h"
#include "element/SkinElementText.h"
#include "platform/Strings.h"
#include "skin/Module1.h"
#include "skin/TagExtent.h"

namespace PlacedElements {

namespace {

bool endsTagName(QChar c)
{
    return c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('>') || c == QLatin1Char('<');
}

int numberOf(const QString& tag, const char* name)
{
    const std::optional<QString> value = SkinElementText::Attribute(tag, QLatin1String(name));
    return value ? Strings::ToInt(Module1::MathsVal(*value)) : 0;
}

bool has(const QString& tag, const char* name)
{
    return SkinElementText::Attribute(tag, QLatin1String(name)).has_value();
}

// A place written relative to the enclosing group ("+30", "-2") is no place on the picture.
bool relative(const QString& tag)
{
    return ElementRectangle::IsRelative(
               SkinElementText::Attribute(tag, QLatin1String("x")).value_or(QString())) ||
           ElementRectangle::IsRelative(
               SkinElementText::Attribute(tag, QLatin1String("y")).value_or(QString()));
}

// One element met while reading, open or closed.
struct Node
{
    QString name;
    int start = 0;
    int end = -1; // past its last character once closed
    int parent = -1;
    bool inDefinition = false;
    bool placedType = false;
    bool placed = false;     // its own place on the picture was read
    bool positioned = false; // a position was read, placed or relative
    bool sized = false;
    int x = 0, y = 0, width = 0, height = 0;
};

} // namespace

bool IsPlacedType(const QString& name)
{
    return ElementKinds::IsPlacedType(name);
}

std::vector<Element> Scan(const QString& source)
{
    // Comments are blanked, so a commented-out element is no element; places stay where they are.
    const QString text = TagExtent::BlankComments(source);
    std::vector<Node> nodes;
    std::vector<int> open; // indices into nodes, innermost last
    const int size = int(text.size());
    int at = text.indexOf(QLatin1Char('<'));
    while (at >= 0 && at + 1 < size) {
        const QChar first = text.at(at + 1);
        const qsizetype close = TagExtent::CloseOf(text, at + 1);
        if (close < 0)
            break;
        const QString tag = text.mid(at, close - at + 1);
        // A tag that lost its ">" runs into the next one: it ends nothing and starts nothing.
        if (tag.indexOf(QLatin1Char('<'), 1) >= 0) {
            at = text.indexOf(QLatin1Char('<'), at + 1);
            continue;
        }
        const int next = int(close) + 1;
        if (first == QLatin1Char('?') || first == QLatin1Char('!')) {
            at = text.indexOf(QLatin1Char('<'), next);
            continue;
        }
        const bool endTag = first == QLatin1Char('/');
        int nameEnd = at + (endTag ? 2 : 1);
        while (nameEnd < next && !endsTagName(text.at(nameEnd)))
            ++nameEnd;
        const int nameStart = at + (endTag ? 2 : 1);
        const QString name = text.mid(nameStart, nameEnd - nameStart);
        if (name.isEmpty()) {
            at = text.indexOf(QLatin1Char('<'), next);
            continue;
        }
        if (endTag) {
            // The innermost open element of that name ends here; any left open inside it
            // never ended and is no whole element.
            for (int i = int(open.size()) - 1; i >= 0; --i) {
                Node& node = nodes[size_t(open[size_t(i)])];
                if (node.name.compare(name, Qt::CaseInsensitive) != 0)
                    continue;
                node.end = next;
                open.resize(size_t(i));
                break;
            }
            at = text.indexOf(QLatin1Char('<'), next);
            continue;
        }
        const bool selfClosing = tag.left(tag.size() - 1).trimmed().endsWith(QLatin1Char('/'));
        Node node;
        node.name = name;
        node.start = at;
        node.parent = open.empty() ? -1 : open.back();
        const Node* parent = node.parent < 0 ? nullptr : &nodes[size_t(node.parent)];
        node.inDefinition = (parent && parent->inDefinition) || ElementKinds::IsDefinition(name);
        node.placedType = IsPlacedType(name);
        if (node.placedType) {
            // A start tag may place and size its element itself.
            if (has(tag, "x") && has(tag, "y")) {
                node.positioned = true;
                node.placed = !relative(tag);
                node.x = numberOf(tag, "x");
                node.y = numberOf(tag, "y");
            }
            if (has(tag, "width") || has(tag, "height")) {
                node.sized = true;
                node.width = numberOf(tag, "width");
                node.height = numberOf(tag, "height");
            }
        }
        // A pos or size child places its parent, the first of each counting.
        if (parent && parent->placedType) {
            Node& owner = nodes[size_t(node.parent)];
            if (name.compare(QLatin1String("pos"), Qt::CaseInsensitive) == 0 && !owner.positioned) {
                owner.positioned = true;
                owner.placed = !relative(tag);
                owner.x = numberOf(tag, "x");
                owner.y = numberOf(tag, "y");
            } else if (name.compare(QLatin1String("size"), Qt::CaseInsensitive) == 0 && !owner.sized) {
                owner.sized = true;
                owner.width = numberOf(tag, "width");
                owner.height = numberOf(tag, "height");
            }
        }
        if (selfClosing)
            node.end = next;
        nodes.push_back(node);
        if (!selfClosing)
            open.push_back(int(nodes.size()) - 1);
        at = text.indexOf(QLatin1Char('<'), next);
    }

    const auto candidate = [&](const Node& node) {
        return node.placedType && node.placed && !node.inDefinition;
    };
    std::vector<Element> found;
    for (const Node& node : nodes) {
        if (node.end < 0 || !candidate(node))
            continue;
        // An element placed inside another placed element is part of that one.
        bool inside = false;
        for (int p = node.parent; p >= 0 && !inside; p = nodes[size_t(p)].parent)
            inside = candidate(nodes[size_t(p)]) && nodes[size_t(p)].end >= 0;
        if (inside)
            continue;
        found.push_back({node.start, node.end - node.start, node.x, node.y, node.width, node.height});
    }
    return found;
}

} // namespace PlacedElements
