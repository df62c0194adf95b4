#include "element/ElementKinds.h"

#include <algorithm>
#include <iterator>

namespace ElementKinds {

namespace {

enum Kind : unsigned {
    Type = 1u << 0,        // an element type with a grid template of its own
    Placed = 1u << 1,      // looked for on the picture by Find Element
    Highlighted = 1u << 2, // marked by the picture highlighter
    Holder = 1u << 3,      // holds elements of every kind
    Definition = 1u << 4,  // a template definition
    PlaceOrState = 1u << 5 // a part of the element it stands in
};

struct Row
{
    const char* name;
    unsigned kinds;
};

constexpr unsigned kElement = Type | Placed | Highlighted;

const Row kRows[] = {
    {"browser", kElement},
    {"button", kElement},
    {"dropzone", kElement},
    {"grabzone", kElement},
    {"logo", kElement},
    {"multibutton", kElement},
    {"pannel", kElement | Holder},
    {"panel", Type | Placed | Holder},
    {"rhythm", kElement},
    {"rhythmzone", Type | Placed},
    {"scratch", kElement},
    {"scratchwave", kElement},
    {"slider", kElement},
    {"songpos", kElement},
    {"textzone", kElement},
    {"video", kElement},
    {"visual", kElement},
    {"text", Placed},
    {"group", Holder},
    {"define", Holder | Definition},
    {"deck", Holder},
    // An element's place and its state pictures, in the order the relative positions keep the
    // states, then the rest.
    {"pos", PlaceOrState},
    {"size", PlaceOrState},
    {"selected", PlaceOrState},
    {"down", PlaceOrState},
    {"over", PlaceOrState},
    {"up", PlaceOrState},
    {"clipmask", PlaceOrState},
    {"mousemask", PlaceOrState},
    {"downselected", PlaceOrState},
    {"overselected", PlaceOrState},
    {"off", PlaceOrState},
    {"on", PlaceOrState},
    {"mouserect", PlaceOrState},
    {"mousecircle", PlaceOrState},
    {"standby", PlaceOrState},
    {"mask", PlaceOrState},
};

// The children of an element of a type whose standing is not told by their names alone: a
// vumeter visual's leds are elements of their own; a rhythm zone's rhythm row is its part,
// though it bears a type's name.
const struct
{
    const char* parent;
    const char* child;
    bool element;
} kChildren[] = {{"visual", "led", true}, {"rhythmzone", "rhythm", false}};

bool same(QStringView name, const char* known)
{
    return name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0;
}

unsigned kindsOf(QStringView name)
{
    const auto row =
        std::find_if(std::begin(kRows), std::end(kRows), [&](const Row& r) { return same(name, r.name); });
    return row == std::end(kRows) ? 0u : row->kinds;
}

bool is(QStringView name, unsigned kind)
{
    return (kindsOf(name) & kind) != 0;
}

} // namespace

bool IsElementType(QStringView name)
{
    return is(name, Type);
}

bool IsPlacedType(QStringView name)
{
    return is(name, Placed);
}

bool IsHighlighted(QStringView name)
{
    return is(name, Highlighted);
}

bool HoldsElements(QStringView name)
{
    return is(name, Holder);
}

bool IsDefinition(QStringView name)
{
    return is(name, Definition);
}

bool IsPlaceOrState(QStringView name)
{
    return is(name, PlaceOrState);
}

bool StandsAsElement(const QList<QStringView>& around, QStringView name)
{
    // The root, and whatever the root holds.
    if (around.size() <= 1)
        return true;
    const QStringView parent = around.last();
    if (HoldsElements(parent))
        return !IsPlaceOrState(name);
    for (const auto& child : kChildren)
        if (same(parent, child.parent) && same(name, child.child))
            return child.element;
    return IsElementType(name);
}

} // namespace ElementKinds
