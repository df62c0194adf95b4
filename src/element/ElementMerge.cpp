// The element the grid built, completed from the element it replaces: empty values take the
// old ones, parts the grid does not show stay.
#include "element/ElementMerge.h"
#include "platform/Strings.h"

#include "document/RelativePosition.h"
#include "platform/XmlNode.h"

#include <QHash>
#include <QRegularExpression>

namespace {

using Pairs = QList<QPair<QString, QString>>;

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
        if (Strings::EqualsCI(name, part))
            return true;
    return name.startsWith(QLatin1String("text"), Qt::CaseInsensitive);
}

// The choice of a multi-button that the grid shows: the last with a name, else the last.
const XmlNode* shownChoiceOf(const XmlNode& old)
{
    const XmlNode* shown = nullptr;
    for (const XmlNode* child : old.elements(QStringLiteral("choice")))
        if (!shown || shown->attribute(QStringLiteral("name")).isEmpty() ||
            !child->attribute(QStringLiteral("name")).isEmpty())
            shown = child;
    return shown;
}

const QPair<QString, QString>* findAttribute(const XmlNode& node, const char* name)
{
    for (const auto& attribute : node.attributes())
        if (Strings::EqualsCI(attribute.first, name))
            return &attribute;
    return nullptr;
}

// Values the author keeps in another form than the writer's stay in that form: a tooltip given
// as the element's attribute stays one (the row shows that attribute), and a button that names
// its deck in an attribute of its own keeps its action without the writer's "deck N " in front.
void keepAuthorsForms(const XmlNode& old, XmlNode& element)
{
    // An element converted to another type is written as the new type writes it.
    if (!Strings::EqualsCI(old.name(), element.name()))
        return;
    if (const QPair<QString, QString>* tooltip = findAttribute(old, "tooltip")) {
        for (XmlNode* child : element.elements()) {
            if (!Strings::EqualsCI(child->name(), "tooltip"))
                continue;
            element.setAttribute(tooltip->first, child->innerText());
            element.removeChild(child);
            break;
        }
    }
    const QPair<QString, QString>* deck = findAttribute(old, "deck");
    if (!deck)
        deck = findAttribute(old, "chan");
    const QPair<QString, QString>* action = findAttribute(old, "action");
    if (Strings::EqualsCI(element.name(), "button") && deck &&
        !(action && action->second.startsWith(QLatin1String("deck "), Qt::CaseInsensitive))) {
        static const QRegularExpression deckAction(QStringLiteral("^deck (\\S+) (.*)$"),
                                                   QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = deckAction.match(element.attribute(QStringLiteral("action")));
        if (match.hasMatch()) {
            element.setAttribute(QStringLiteral("action"), match.captured(2));
            element.setAttribute(deck->first, match.captured(1));
        }
    }
    // A multi-button that gives its action or deck itself, for choices that do not: the rows
    // show the multi-button's own, and write them there.
    if (Strings::EqualsCI(element.name(), "multibutton")) {
        for (XmlNode* choice : element.elements(QStringLiteral("choice"))) {
            const QString name = choice->attribute(QStringLiteral("name"));
            // The old choice of its name, else the one the grid showed, renamed.
            const XmlNode* was = shownChoiceOf(old);
            for (const XmlNode* child : old.elements(QStringLiteral("choice")))
                if (child->attribute(QStringLiteral("name")) == name)
                    was = child;
            for (const char* own : {"action", "deck", "chan"}) {
                const QPair<QString, QString>* given = findAttribute(old, own);
                if (!given || !was || findAttribute(*was, own) || !findAttribute(*choice, own))
                    continue;
                element.setAttribute(given->first, choice->attribute(QLatin1String(own)));
                choice->removeAttribute(QLatin1String(own));
            }
        }
    }
}

// A button that names its deck in an attribute and in its action both: the Deck row shows the
// attribute and writes there, and the action stays as it is.
void keepOwnDeck(const XmlNode& old, XmlNode& element, const ElementValues& values)
{
    if (!Strings::EqualsCI(old.name(), "button") || !Strings::EqualsCI(element.name(), "button"))
        return;
    const QPair<QString, QString>* deck = findAttribute(old, "deck");
    if (!deck)
        deck = findAttribute(old, "chan");
    const QString row = values.cell(QStringLiteral("deck"));
    if (deck && !row.isEmpty() && !findAttribute(element, deck->first.toLatin1().constData()))
        element.setAttribute(deck->first, row);
}

// Fixed goes onto the element's own place, size and states: a place or size the old element
// does not have, which would be written for its fixed value alone, is not one of them. A deck
// block has neither, so its Fixed goes nowhere; a place or size the user gave a value makes one.
void noFixedOnNewPlaces(const XmlNode& old, XmlNode& element)
{
    for (XmlNode* child : element.children()) {
        if (!child->isElement() ||
            !(Strings::EqualsCI(child->name(), "pos") || Strings::EqualsCI(child->name(), "size")))
            continue;
        bool had = false;
        for (const XmlNode* was : old.children())
            had = had || (was->isElement() && Strings::EqualsCI(was->name(), child->name()));
        if (had)
            continue;
        QStringList fixed;
        bool valued = false;
        for (const auto& [name, value] : child->attributes()) {
            if (Strings::EqualsCI(name, "fixed"))
                fixed << name;
            else
                valued = valued || !value.trimmed().isEmpty();
        }
        if (!valued)
            for (const QString& name : std::as_const(fixed))
                child->removeAttribute(name);
    }
}

} // namespace

void ElementMerge::Merge(XmlNode& element, const XmlNode* old, bool generic,
                         const QList<RelativePosition>& relativePositions, const ElementValues& values)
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

    for (const RelativePosition& position : relativePositions)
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

    if (old) {
        KeepUnknownParts(*old, element, values);
        keepAuthorsForms(*old, element);
        keepOwnDeck(*old, element, values);
        noFixedOnNewPlaces(*old, element);
    }
}

void ElementMerge::KeepUnknownParts(const XmlNode& old, XmlNode& element, const ElementValues& grid)
{
    const QString type = element.name();
    // An element converted to another type keeps its place and size and what the new type's rows
    // show; what only the old type had goes with it.
    const auto panel = [](const QString& name) {
        return Strings::EqualsCI(name, "panel") || Strings::EqualsCI(name, "pannel");
    };
    const bool converted = !Strings::EqualsCI(old.name(), type) && !(panel(old.name()) && panel(type));

    // The element's panel keeps the spelling its text has: the Panel row ("pannel") writes into
    // an old "panel", where it stood.
    const QPair<QString, QString>* oldPanel = findAttribute(old, "panel");
    const bool panelSpelled =
        oldPanel && !findAttribute(old, "pannel") && grid.hasRow(QStringLiteral("pannel"));
    if (panelSpelled && !converted) {
        if (const QPair<QString, QString>* given = findAttribute(element, "pannel")) {
            Pairs renamed = element.attributes();
            for (auto& attribute : renamed)
                if (attribute.first == given->first)
                    attribute.first = oldPanel->first;
            for (const auto& attribute : Pairs(element.attributes()))
                element.removeAttribute(attribute.first);
            for (const auto& [name, value] : renamed)
                element.setAttribute(name, value);
        }
    }

    // The element's own attributes that no row shows stay where they stood.
    // A row of the position group is written into pos and size, never onto the element: the
    // element's own x, y or deck (a video's) is the author's when its type writes none.
    const auto knownAttribute = [&grid, &element, converted, panelSpelled](const QString& name) {
        for (const char* position : {"x", "y", "width", "height"})
            if (Strings::EqualsCI(name, position))
                return false;
        if (converted)
            return true;
        if (grid.hasRow(name) || (panelSpelled && Strings::EqualsCI(name, "panel")))
            return true;
        for (const char* written : {"chan", "deck", "action", "source", "orientation"})
            if (Strings::EqualsCI(name, written))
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
        return isWrittenPart(name) || grid.hasRow(QStringLiteral("Definitions.") + name) ||
               grid.hasRow(type + QLatin1Char(' ') + name);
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
    // Choices are paired by identity: each keeps its place among the old ones.
    QList<QPair<const XmlNode*, XmlNode*>> mergedChoices;
    // The old choice the grid showed (the last with a name, else the last): a choice whose name
    // the user changed is that one renamed.
    const XmlNode* shownChoice = shownChoiceOf(old);
    for (XmlNode* choice : element.elements(QStringLiteral("choice"))) {
        const QString name = choice->attribute(QStringLiteral("name"));
        if (name.isEmpty())
            continue;
        bool named = false;
        for (const XmlNode* child : old.elements(QStringLiteral("choice")))
            named = named || child->attribute(QStringLiteral("name")) == name;
        for (const XmlNode* child : old.elements(QStringLiteral("choice"))) {
            if (child->attribute(QStringLiteral("name")) != name && (named || child != shownChoice))
                continue;
            for (const auto& [key, value] : child->attributes())
                if (choice->attribute(key).isEmpty() && !value.isEmpty())
                    choice->setAttribute(key, value);
            mergedChoices.append({child, choice});
            break;
        }
    }
    const auto mergedInto = [&mergedChoices](const XmlNode* child) -> XmlNode* {
        for (const auto& [oldChoice, newChoice] : mergedChoices)
            if (oldChoice == child)
                return newChoice;
        return nullptr;
    };
    const QList<XmlNode*> oldChildren = old.children();
    const QList<XmlNode*> newChildren = element.children();
    QHash<QString, int> seen;
    XmlNode* after = nullptr; // the new child the next kept one follows
    for (const XmlNode* child : oldChildren) {
        if (child->isText())
            continue;
        if (XmlNode* choice = mergedInto(child)) {
            // The grid's choice goes where the old one of its name stood.
            const int from = choice->indexInParent();
            std::unique_ptr<XmlNode> moved = element.takeChild(from);
            const int index = after ? after->indexInParent() + 1 : 0;
            after = element.insertChild(index, std::move(moved));
            continue;
        }
        bool keep = child->isComment();
        if (child->isElement()) {
            const QString key = child->name().toLower();
            const int occurrence = seen[key]++;
            const int oldCount = countOf(oldChildren, key);
            const int newCount = countOf(newChildren, key);
            if (!mergedChoices.isEmpty() && Strings::EqualsCI(key, "choice")) {
                // The other choices are not in the grid: they stay.
                keep = true;
            } else if (newCount == 0) {
                keep = !converted && !knownChild(child->name());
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
