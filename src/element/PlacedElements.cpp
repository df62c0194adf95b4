#include "element/PlacedElements.h"

#include "element/ElementKinds.h"
#include "element/ElementRectangle.h"
#include "element/SkinMarkup.h"
#include "platform/Strings.h"
#include "skin/Module1.h"

namespace PlacedElements {

namespace {

int numberOf(const SkinMarkup& markup, const SkinMarkup::Markup& tag, const char* name)
{
    const std::optional<QString> value = markup.value(tag, QString::fromLatin1(name));
    return value ? Strings::ToInt(Module1::MathsVal(*value)) : 0;
}

bool has(const SkinMarkup& markup, const SkinMarkup::Markup& tag, const char* name)
{
    return markup.value(tag, QString::fromLatin1(name)).has_value();
}

// A place written relative to the enclosing group ("+30", "-2") is no place on the picture.
bool relative(const SkinMarkup& markup, const SkinMarkup::Markup& tag)
{
    return ElementRectangle::IsRelative(markup.value(tag, u"x").value_or(QString())) ||
           ElementRectangle::IsRelative(markup.value(tag, u"y").value_or(QString()));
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

std::vector<Element> Scan(const QString& text)
{
    // Comments are passed over, so a commented-out element is no element.
    const SkinMarkup markup(text);
    std::vector<Node> nodes;
    std::vector<int> open; // indices into nodes, innermost last
    for (std::optional<SkinMarkup::Markup> m = markup.next(0); m; m = markup.next(m->end)) {
        // A tag that lost its ">" ends nothing and starts nothing.
        if (!m->isTag() || !m->closed)
            continue;
        const QString name = markup.name(*m).toString();
        const int next = int(m->end);
        if (m->kind == SkinMarkup::Kind::EndTag) {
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
            continue;
        }
        const bool selfClosing = m->kind == SkinMarkup::Kind::EmptyTag;
        const SkinMarkup::Markup& tag = *m;
        Node node;
        node.name = name;
        node.start = int(m->start);
        node.parent = open.empty() ? -1 : open.back();
        const Node* parent = node.parent < 0 ? nullptr : &nodes[size_t(node.parent)];
        node.inDefinition = (parent && parent->inDefinition) || ElementKinds::IsDefinition(name);
        node.placedType = IsPlacedType(name);
        if (node.placedType) {
            // A start tag may place and size its element itself.
            if (has(markup, tag, "x") && has(markup, tag, "y")) {
                node.positioned = true;
                node.placed = !relative(markup, tag);
                node.x = numberOf(markup, tag, "x");
                node.y = numberOf(markup, tag, "y");
            }
            if (has(markup, tag, "width") || has(markup, tag, "height")) {
                node.sized = true;
                node.width = numberOf(markup, tag, "width");
                node.height = numberOf(markup, tag, "height");
            }
        }
        // A pos or size child places its parent, the first of each counting.
        if (parent && parent->placedType) {
            Node& owner = nodes[size_t(node.parent)];
            if (name.compare(QLatin1String("pos"), Qt::CaseInsensitive) == 0 && !owner.positioned) {
                owner.positioned = true;
                owner.placed = !relative(markup, tag);
                owner.x = numberOf(markup, tag, "x");
                owner.y = numberOf(markup, tag, "y");
            } else if (name.compare(QLatin1String("size"), Qt::CaseInsensitive) == 0 && !owner.sized) {
                owner.sized = true;
                owner.width = numberOf(markup, tag, "width");
                owner.height = numberOf(markup, tag, "height");
            }
        }
        if (selfClosing)
            node.end = next;
        nodes.push_back(node);
        if (!selfClosing)
            open.push_back(int(nodes.size()) - 1);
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
