// One element's XML shown in the property grid: the attributes of the element, of its
// children and of their children go into the rows the element writer reads back.
#include "element/ElementReader.h"

#include "document/SkinTextFile.h"
#include "element/ElementKinds.h"
#include "platform/Strings.h"
#include "platform/XmlNode.h"

#include <QRegularExpression>

namespace {

// The node's name as the loader compares it: text nodes are "#text".
QString nodeName(const XmlNode& node)
{
    return node.isText() ? QStringLiteral("#text") : node.name();
}

// The named part of an element that places no state picture of its own.
bool isNoState(const QString& name)
{
    for (const char* other : {"size", "pos", "fader", "tooltip", "#text"})
        if (Strings::EqualsCI(name, other))
            return true;
    return false;
}

// A state's place ("<over x=.. y=..>") into the state's own rows, where the template has them.
void readPlace(ElementRows& grid, const QString& group, const QString& state, const XmlNode& node)
{
    for (const char* axis : {"X", "Y"}) {
        const QString row = group + QLatin1Char('.') + state + QLatin1Char(' ') + QLatin1String(axis);
        if (!grid.hasRow(row))
            continue;
        for (const auto& [name, value] : node.attributes())
            if (Strings::EqualsCI(name, axis))
                grid.set(row, value);
    }
}

// A state's place rows are shown while its box is ticked.
bool showPlaces(ElementRows& grid, const QString& group)
{
    bool changed = false;
    for (const auto& [state, value] : grid.header(group, false)) {
        const QString row = group + QLatin1Char('.') + state;
        if (!grid.hasRow(row + QStringLiteral(" X")))
            continue;
        const bool shown = Strings::EqualsCI(value, "true");
        for (const char* axis : {" X", " Y"}) {
            if (grid.hasRow(row + QLatin1String(axis)) &&
                grid.isVisible(row + QLatin1String(axis)) != shown) {
                grid.setVisible(row + QLatin1String(axis), shown);
                changed = true;
            }
        }
    }
    return changed;
}

// The rows that only some forms of an element write, shown for those forms alone, or all of
// them (so that the element's values can be read into them first).
bool showDependentRows(ElementRows& grid, bool all);

// The row a plain name finds lies in a part's group: a definition's box, a group of the element's
// part ("Button Text", "Slider Fader"), or a text zone's text ("Text", "Text2").
bool partRow(const ElementRows& grid, const QString& elementName, const QString& name)
{
    const QString group = grid.groupOf(name);
    static const QRegularExpression zoneText(QStringLiteral("^text\\d*$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return Strings::EqualsCI(group, "Definitions") ||
           group.startsWith(elementName + QLatin1Char(' '), Qt::CaseInsensitive) ||
           (Strings::EqualsCI(elementName, "textzone") && zoneText.match(group).hasMatch());
}

// The skins name an element's panel in either spelling, "pannel" or "panel": both are the Panel
// row's ("pannel"), unless the element has the row's own spelling too, which then stands there.
QString panelRow(const XmlNode& element, const QString& name)
{
    if (!Strings::EqualsCI(name, "panel"))
        return name;
    for (const auto& attribute : element.attributes())
        if (Strings::EqualsCI(attribute.first, "pannel"))
            return name;
    return QStringLiteral("pannel");
}

// The fixed value of a child that is a part of the element named elementName (its place or a
// state), a null text for one without it or for an element of its own.
QString ownFixed(const QString& elementName, const XmlNode& child)
{
    if (!child.isElement() ||
        ElementKinds::StandsAsElement({QStringView(u"skin"), QStringView(elementName)}, child.name()))
        return QString();
    for (const auto& [name, value] : child.attributes())
        if (Strings::EqualsCI(name, "fixed"))
            return value.isNull() ? QStringLiteral("") : value;
    return QString();
}

} // namespace

bool ElementReader::Read(const QString& text, ElementRows& grid)
{
    const auto fail = [] { return false; };
    // Values go in as the skin writes them: a named colour stays a name, a number keeps its
    // form, so that applying the grid gives back what was loaded.
    const auto set = [&grid](const QString& name, const QString& value) {
        // The templates show a text's weight as a "bold" check box, which the writer reads.
        const int dot = static_cast<int>(name.lastIndexOf(QLatin1Char('.')));
        if (Strings::EqualsCI(name.mid(dot + 1), "weight")) {
            grid.set(name.left(dot + 1) + QStringLiteral("Bold"),
                     Strings::EqualsCI(value, "bold") ? QStringLiteral("True") : QStringLiteral("False"));
            return;
        }
        grid.set(name, value);
    };

    const bool generic = Strings::EqualsCI(grid.cell(QStringLiteral("Type.Type")), "Generic");
    // Published skins hold bare ampersands ("R&B", "a & b"); those that start no reference are
    // read as the characters they are.
    const std::unique_ptr<XmlNode> root = XmlNode::parse(SkinTextFile::EscapeBareAmpersands(text));
    if (!root)
        return fail();

    for (const QString& group : grid.groups()) {
        if (Strings::EqualsCI(group, "Type"))
            continue;
        for (const auto& [property, value] : grid.header(group, false))
            set(group + QLatin1Char('.') + property, QString());
    }

    // The rows that depend on a value (a slider's orientation) are all filled, then shown as
    // the element's values say.
    const bool allShown = showDependentRows(grid, true);

    const XmlNode& element = *root;
    const QString elementName = element.name();
    const QList<XmlNode*> children = element.children();
    if (generic)
        set(QStringLiteral("Type.Type"), Strings::TitleCase(elementName));

    if (grid.hasRow(QStringLiteral("Definitions"))) {
        // One box per state the element has: a state written twice is one picture's, and the
        // elements a block holds (a deck block's panels, a definition's buttons) are no state
        // of it, so the block's boxes never stand for them.
        QStringList states;
        for (const XmlNode* child : children) {
            if (child->isComment())
                continue;
            const QString name = nodeName(*child);
            if (isNoState(name)) {
                if (Strings::EqualsCI(name, "tooltip") && child->childCount() > 0)
                    set(QStringLiteral("tooltip"), child->child(0)->value());
                continue;
            }
            if (child->isElement() &&
                ElementKinds::StandsAsElement({QStringView(u"skin"), QStringView(elementName)}, name))
                continue;
            if (!generic) {
                set(QStringLiteral("Definitions.") + name, QStringLiteral("True"));
                readPlace(grid, QStringLiteral("Definitions"), name, *child);
                continue;
            }
            if (states.contains(name, Qt::CaseInsensitive))
                continue;
            states.append(name);
            grid.setVisible(QStringLiteral("Definitions"), true);
            grid.addState(name);
        }
    }

    const auto& attributes = element.attributes();
    int parameters = 0;
    for (int i = 0; i < attributes.size(); ++i) {
        const QString name = panelRow(element, attributes.at(i).first);
        const QString& value = attributes.at(i).second;
        if (Strings::EqualsCI(elementName, "visual") && Strings::EqualsCI(name, "Type")) {
            set(QStringLiteral("Parameters.") + name, value);
        } else if (generic) {
            // A place or size on the start tag (a led's x="..." width="...") is shown in the
            // position rows, and written back from them; a second row of it would be a second
            // value for one attribute.
            if (name == QLatin1String("x") || name == QLatin1String("y") || name == QLatin1String("width") ||
                name == QLatin1String("height"))
                continue;
            // So are the panel and the system: the writer puts their rows on the start tag, and a
            // parameter row of the same name would write the attribute a second time.
            if ((Strings::EqualsCI(name, "pannel") || Strings::EqualsCI(name, "os")) &&
                grid.hasRow(QStringLiteral("Position.") + name)) {
                set(QStringLiteral("Position.") + name, value);
                continue;
            }
            if (parameters == 0) {
                if (!grid.hasRow(QStringLiteral("Parameters")))
                    return fail();
                grid.setVisible(QStringLiteral("Parameters"), true);
            }
            grid.setParameter(parameters++, name, value);
        } else if (Strings::EqualsCI(elementName, "Video") && Strings::EqualsCI(name, "source")) {
            set(QStringLiteral("source"),
                Strings::EqualsCI(value, "channel") ? element.attribute(QStringLiteral("chan")) : value);
        } else if (partRow(grid, elementName, name)) {
            // The row of that name is a part's (a text's format, a definition's box): the
            // element's own value is none of that part's.
            continue;
        } else {
            set(name, value);
            // "chan" and "deck" name one thing in two skin versions: each fills both rows.
            const QString both = QStringLiteral("chandeck");
            const int at = static_cast<int>(both.indexOf(name, 0, Qt::CaseInsensitive));
            if (at >= 0)
                set(QString(both).remove(at, name.size()), value);
        }
    }

    if (Strings::EqualsCI(elementName, "Button") && grid.hasRow(QStringLiteral("Parameters.Deck")) &&
        grid.cell(QStringLiteral("Parameters.Deck")).isEmpty()) {
        // A button names its deck in its action ("deck 1 automix"): the Deck row shows it and
        // the Action row the rest, which the writer joins again as they were.
        static const QRegularExpression deckAction(QStringLiteral("^deck ([^ ]+) ([^ ].*)$"),
                                                   QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match =
            deckAction.match(grid.cell(QStringLiteral("Parameters.action")));
        if (match.hasMatch()) {
            set(QStringLiteral("Parameters.Deck"), match.captured(1));
            set(QStringLiteral("Parameters.action"), match.captured(2));
        }
    }

    if (Strings::EqualsCI(elementName, "skin") && grid.hasRow(QStringLiteral("Skin"))) {
        // The skin's own header: rows shown only for some versions (the deck count) and the
        // copyright texts are filled too, so that a change of one header row writes the
        // others back as they were.
        for (const auto& [name, value] : attributes)
            set(QStringLiteral("Skin.") + name, value);
        // A second line of the same name is left to the text: the row shows the first, the one a
        // change of the row is written over.
        QStringList read;
        for (const XmlNode* child : children)
            if (child->isElement() &&
                (Strings::EqualsCI(child->name(), "copyright") ||
                 Strings::EqualsCI(child->name(), "copyright2")) &&
                !read.contains(child->name().toLower())) {
                read.append(child->name().toLower());
                set(child->name(), child->innerText());
            }
    }

    if (Strings::EqualsCI(elementName, "Browser")) {
        for (const auto& [name, value] : attributes)
            set(name, value);
        for (const XmlNode* child : children) {
            // Its place and size are the position rows, as for every type.
            const bool place =
                Strings::EqualsCI(child->name(), "pos") || Strings::EqualsCI(child->name(), "size");
            for (const auto& [name, value] : child->attributes())
                set((place ? QStringLiteral("Position") : child->name()) + QLatin1Char('.') + name, value);
        }
        return true;
    }

    if (Strings::EqualsCI(elementName, "Button") || Strings::EqualsCI(elementName, "Multibutton")) {
        // The text's rows show while the element has a text: they write nothing without one.
        const QString textRows = elementName + QStringLiteral(" Text");
        if (!grid.hasRow(textRows) && Strings::EqualsCI(elementName, "Button"))
            return fail();
        const bool wanted = text.contains(QLatin1String("<text"), Qt::CaseInsensitive);
        if (grid.hasRow(textRows) && grid.isVisible(textRows) != wanted) {
            grid.setVisible(textRows, wanted);
            grid.reload();
        }
    } else if (generic) {
        // The position rows come from the element's own pos and size, as for every type, and
        // from its start tag where it is placed or sized there (a led's width="5").
        for (const QString& name :
             {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Width"), QStringLiteral("Height")})
            if (element.hasAttribute(name.toLower()))
                set(QStringLiteral("Position.") + name, element.attribute(name.toLower()));
        for (const XmlNode* child : children) {
            if (!child->isElement())
                continue;
            const bool pos = Strings::EqualsCI(child->name(), "pos");
            if (!pos && !Strings::EqualsCI(child->name(), "size"))
                continue;
            const QStringList names = pos ? QStringList{QStringLiteral("X"), QStringLiteral("Y")}
                                          : QStringList{QStringLiteral("Width"), QStringLiteral("Height")};
            for (const QString& name : names)
                if (child->hasAttribute(name.toLower()))
                    set(QStringLiteral("Position.") + name, child->attribute(name.toLower()));
        }
        // Fixed is the element's own place's and states', where the writer puts it: never that of
        // an element it holds (a deck block's buttons).
        if (grid.hasRow(QStringLiteral("Position.Fixed")))
            for (const XmlNode* child : children)
                if (const QString fixed = ownFixed(elementName, *child); !fixed.isNull()) {
                    set(QStringLiteral("Position.Fixed"), fixed);
                    break;
                }
        grid.reload();
        return true;
    }

    // Rows the element's own attributes filled: a child's attribute of the same name (a text's
    // action, a state's deck) is the child's, not the element's.
    QStringList ownRows;
    for (const auto& attribute : attributes)
        ownRows.append(attribute.first.toLower());
    const QString textGroup = elementName + QStringLiteral(" Text");

    const auto boldText = [](const QString& weight) {
        return Strings::EqualsCI(weight, "bold") ? QStringLiteral("True") : QStringLiteral("False");
    };
    // The choice rows show one choice whole: the last with a name (the one Apply pairs them
    // with by its name), else the last, never the values of two mixed.
    const XmlNode* shownChoice = nullptr;
    for (const XmlNode* child : children)
        if (child->isElement() && Strings::EqualsCI(child->name(), "choice") &&
            (!shownChoice || shownChoice->attribute(QStringLiteral("name")).isEmpty() ||
             !child->attribute(QStringLiteral("name")).isEmpty()))
            shownChoice = child;
    // A panel's children are elements of their own: only its pos and size are the panel's.
    const bool panel = Strings::EqualsCI(elementName, "panel") || Strings::EqualsCI(elementName, "pannel");
    // So are the skin's: only its header's children (its copyright lines, tooltip and init) are
    // the skin's own, never a button's action read as the init's.
    const bool skin = Strings::EqualsCI(elementName, "skin");
    for (const XmlNode* child : children) {
        if (!child->isElement())
            continue;
        const QString childName = child->name();
        if (Strings::EqualsCI(childName, "choice") && child != shownChoice)
            continue;
        if (panel && !Strings::EqualsCI(childName, "pos") && !Strings::EqualsCI(childName, "size"))
            continue;
        if (skin && !Strings::EqualsCI(childName, "copyright") &&
            !Strings::EqualsCI(childName, "copyright2") && !Strings::EqualsCI(childName, "tooltip") &&
            !Strings::EqualsCI(childName, "init"))
            continue;
        const QString childGroup = elementName + QLatin1Char(' ') + childName;
        const bool isText = Strings::EqualsCI(childName, "text") && grid.hasRow(textGroup);
        const bool ownGroup = !isText && child->childCount() == 0 && grid.hasRow(childGroup) &&
                              !Strings::EqualsCI(elementName, "textzone") &&
                              !Strings::EqualsCI(elementName, "rhythmzone");
        for (const auto& [name, value] : child->attributes()) {
            if (isText) {
                // A button's text: its rows are the text group's; "fontsize" is its size.
                if (Strings::EqualsCI(name, "weight"))
                    set(textGroup + QStringLiteral(".Bold"), boldText(value));
                else if (Strings::EqualsCI(name, "fontsize") ||
                         grid.hasRow(textGroup + QLatin1Char('.') + name))
                    set(textGroup + QLatin1Char('.') +
                            (Strings::EqualsCI(name, "fontsize") ? QStringLiteral("size") : name),
                        value);
            } else if (ownGroup) {
                // A part with rows of its own (a slider's fader): its sizes are not the element's.
                if (grid.hasRow(childGroup + QLatin1Char('.') + name))
                    set(childGroup + QLatin1Char('.') + name, value);
                else if (!Strings::EqualsCI(name, "width") && !Strings::EqualsCI(name, "height") &&
                         !Strings::EqualsCI(name, "x") && !Strings::EqualsCI(name, "y"))
                    set(name, value);
            } else if (Strings::EqualsCI(elementName, "textzone") && Strings::EqualsCI(name, "weight")) {
                set(childName + QStringLiteral(".Bold"), boldText(value));
            } else if (Strings::EqualsCI(elementName, "textzone") &&
                       childName.left(4).compare(QLatin1String("text"), Qt::CaseInsensitive) == 0) {
                // A text's "fontsize" is its Size row, as a button's text's is.
                set(childName + QLatin1Char('.') +
                        (Strings::EqualsCI(name, "fontsize") ? QStringLiteral("size") : name),
                    value);
            } else if (Strings::EqualsCI(elementName, "rhythmzone") &&
                       QStringLiteral("rhythm grid cue mask").contains(childName, Qt::CaseInsensitive)) {
                set(childName + QLatin1Char('.') + name, value);
            } else if (Strings::EqualsCI(childName, "pos") &&
                       (Strings::EqualsCI(name, "x") || Strings::EqualsCI(name, "y"))) {
                set(name, value);
            } else if (Strings::EqualsCI(childName, "size") &&
                       (Strings::EqualsCI(name, "width") || Strings::EqualsCI(name, "height"))) {
                set(name, value);
            } else if (Strings::EqualsCI(childName, "text") && Strings::EqualsCI(name, "width")) {
                set(elementName + QLatin1Char(' ') + childName + QStringLiteral(".width"), value);
            } else if (!Strings::EqualsCI(name, "x") && !Strings::EqualsCI(name, "y") &&
                       !Strings::EqualsCI(name, "width") && !Strings::EqualsCI(name, "height") &&
                       !ownRows.contains(name.toLower()) &&
                       !Strings::EqualsCI(grid.groupOf(name), textGroup) &&
                       !Strings::EqualsCI(grid.groupOf(name), "Definitions")) {
                // A state's other values (a colour of "on", a selected text's "text") are not the
                // text's, nor the element's; and a definition's box says whether the element has
                // that part, never what another part holds.
                set(name, value);
            }
        }
        if (child->childCount() == 0)
            continue;
        const QString group = elementName + QLatin1Char(' ') + childName;
        if (grid.hasRow(group)) {
            for (const auto& [name, value] : child->attributes())
                set(group + QLatin1Char('.') + name, value);
            for (const XmlNode* grandchild : child->children()) {
                if (!grandchild->isElement())
                    continue;
                const QString grandName = grandchild->name();
                bool isPart = false;
                for (const char* part : {"size", "pos", "text", "fader", "tooltip"})
                    isPart = isPart || Strings::EqualsCI(grandName, part);
                if (!isPart) {
                    set(group + QLatin1Char('.') + grandName, QStringLiteral("True"));
                    readPlace(grid, group, grandName, *grandchild);
                }
                for (const auto& [name, value] : grandchild->attributes()) {
                    if ((Strings::EqualsCI(name, "x") || Strings::EqualsCI(name, "y")) &&
                        !Strings::EqualsCI(grandName, "pos"))
                        continue;
                    if (Strings::EqualsCI(name, "weight"))
                        set(group + QStringLiteral(".Bold"), boldText(value));
                    else if (Strings::EqualsCI(name, "width") && Strings::EqualsCI(elementName, "rhythm"))
                        continue;
                    else
                        set(group + QLatin1Char('.') + name, value);
                }
            }
        } else if (Strings::EqualsCI(elementName, "rhythmzone")) {
            for (const XmlNode* grandchild : child->children()) {
                if (!grandchild->isElement())
                    continue;
                if (Strings::EqualsCI(grandchild->name(), "mask")) {
                    set(QStringLiteral("Cue.Mask"), QStringLiteral("True"));
                    continue;
                }
                for (const auto& [name, value] : grandchild->attributes())
                    set(childName + QLatin1Char('.') + name, value);
            }
        }
    }
    bool shown = showPlaces(grid, QStringLiteral("Definitions"));
    shown = showPlaces(grid, elementName + QStringLiteral(" Fader")) || shown;
    shown = ShowDependentRows(grid) || allShown || shown;
    if (shown)
        grid.reload();
    return true;
}

QStringList ElementReader::AttributeNames(const QString& row)
{
    if (Strings::EqualsCI(row, "pannel"))
        return {QStringLiteral("pannel"), QStringLiteral("panel")};
    if (Strings::EqualsCI(row, "deck") || Strings::EqualsCI(row, "chan"))
        return {QStringLiteral("deck"), QStringLiteral("chan")};
    return {row};
}

bool ElementReader::ShowDependentRows(ElementRows& grid)
{
    return showDependentRows(grid, false);
}

namespace {

bool showDependentRows(ElementRows& grid, bool all)
{
    bool changed = false;
    const auto show = [&grid, &changed, all](const QString& row, bool visible) {
        visible = visible || all;
        if (grid.hasRow(row) && grid.isVisible(row) != visible) {
            grid.setVisible(row, visible);
            changed = true;
        }
    };
    const QString type = grid.cell(QStringLiteral("Type.Type"));
    if (Strings::EqualsCI(type, "slider")) {
        const QString orientation = grid.cell(QStringLiteral("Parameters.Orientation"));
        const bool circle = Strings::EqualsCI(orientation, "circle");
        const bool round = Strings::EqualsCI(orientation, "round");
        // Round faders turn like circles: the writer gives both the sensibility and the angles,
        // so both show them; only a round fader is written with its steps and its move.
        show(QStringLiteral("Slider Circle"), circle || round);
        show(QStringLiteral("Slider Fader"), !circle);
        show(QStringLiteral("Parameters.direction"),
             Strings::EqualsCI(orientation, "horizontal") || Strings::EqualsCI(orientation, "vertical"));
        for (const char* row : {"nb", "nbx", "move"})
            show(QStringLiteral("Slider Fader.") + QLatin1String(row), round);
    } else if (Strings::EqualsCI(type, "visual")) {
        const QString kind = grid.cell(QStringLiteral("Parameters.Type"));
        const bool custom = Strings::EqualsCI(kind, "custom");
        const bool linear = Strings::EqualsCI(kind, "linear");
        show(QStringLiteral("Parameters.Orientation"), linear);
        show(QStringLiteral("Parameters.Direction"), linear);
        show(QStringLiteral("Parameters.Nb"), custom);
        show(QStringLiteral("Parameters.Nbx"), custom);
    }
    return changed;
}

} // namespace
