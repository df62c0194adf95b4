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
    // The grid template the element is edited with, by the name of its file in the resources'
    // "Text" folder; none for a name edited as "Generic".
    const char* grid = nullptr;
    // The rectangle a new element of the type is laid with, in picture pixels; a width of -1
    // stands for the picture's width less `less`.
    int width = 0;
    int height = 0;
    int less = 0;
};

constexpr unsigned kElement = Type | Placed | Highlighted;

const Row kRows[] = {
    {"browser", kElement, "browser", 800, 250},
    {"button", kElement, "button", 70, 30},
    {"dropzone", kElement, "Dropzone", 390, 290},
    {"grabzone", kElement, "Grabzone", -1, 15},
    {"logo", kElement, "Logo", 177, 43},
    {"multibutton", kElement, "Multibutton", 70, 30},
    {"pannel", kElement | Holder, "Pannel", 100, 100},
    {"panel", Type | Placed | Holder, "Pannel", 100, 100},
    {"rhythm", kElement, "Rhythm", -1, 50, 80},
    {"rhythmzone", Type | Placed, "RhythmZone", -1, 50, 80},
    {"scratch", kElement, "Scratch", 100, 100},
    {"scratchwave", kElement, "Scratchwave", 50, 100},
    {"slider", kElement, "Slider", 65, 20},
    {"songpos", kElement, "Songpos", 350, 24},
    {"textzone", kElement, "Textzone", 65, 13},
    {"video", kElement, "Video", 88, 66},
    {"visual", kElement, "Visual", 100, 100},
    // The root is no element type, but has a grid template of its own.
    {"skin", 0, "Skin"},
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

const Row* rowOf(QStringView name)
{
    const auto row =
        std::find_if(std::begin(kRows), std::end(kRows), [&](const Row& r) { return same(name, r.name); });
    return row == std::end(kRows) ? nullptr : row;
}

unsigned kindsOf(QStringView name)
{
    const Row* row = rowOf(name);
    return row ? row->kinds : 0u;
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

QStringList ElementTypes()
{
    QStringList types;
    for (const Row& row : kRows)
        if (row.kinds & Type)
            types << QString::fromLatin1(row.name);
    return types;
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

QString TemplateName(QStringView name)
{
    const Row* row = rowOf(name);
    return row && row->grid ? QString::fromLatin1(row->grid) : QString();
}

QSize DefaultSize(QStringView name, int pictureWidth)
{
    const Row* row = rowOf(name);
    if (!row || !(row->kinds & Type))
        return QSize();
    return QSize(row->width < 0 ? pictureWidth - row->less : row->width, row->height);
}

namespace {

// Whether a child named name of an element named parent (not the root) is an element of its own.
bool standsIn(QStringView parent, QStringView name)
{
    if (HoldsElements(parent))
        return !IsPlaceOrState(name);
    for (const auto& child : kChildren)
        if (same(parent, child.parent) && same(name, child.child))
            return child.element;
    return IsElementType(name);
}

} // namespace

bool StandsAsElement(const QList<QStringView>& around, QStringView name)
{
    // The root, and whatever the root holds.
    if (around.size() <= 1)
        return true;
    return standsIn(around.last(), name);
}

bool StandsAsElementInBlock(const QList<QStringView>& around, QStringView name)
{
    if (IsPlaceOrState(name))
        return false;
    // The block's outermost elements stand in the holder they were cut from (or in the root).
    if (around.isEmpty() || (around.size() == 1 && same(around.first(), "skin")))
        return true;
    return standsIn(around.last(), name);
}

} // namespace ElementKinds
