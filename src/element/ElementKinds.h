#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringView>

// What the names of a skin text stand for: which elements there are, which hold other
// elements, and which are a part of the element they stand in (its place, its state pictures,
// a button's text). Every scanner that decides what an element is asks this one table. Names
// are compared as whole names without regard to letter case.
namespace ElementKinds {

// The element types the grid has a template of its own for: "browser", "button", "dropzone",
// "grabzone", "logo", "multibutton", "pannel" (and "panel"), "rhythm", "rhythmzone",
// "scratch", "scratchwave", "slider", "songpos", "textzone", "video" and "visual". The root
// "skin" is none of them.
bool IsElementType(QStringView name);

// Those element types by name, in that order.
QStringList ElementTypes();

// The elements Find Element looks for on the picture: the element types and a text.
bool IsPlacedType(QStringView name);

// The elements the picture highlighter marks: the element types but the rhythm zone and a
// panel written "panel".
bool IsHighlighted(QStringView name);

// An element that holds elements of every kind: a group, a panel, a template definition
// (`<define class="..." placeholders="...">`) and a deck block (`<deck deck="N">`). The root
// holds elements too, by standing where it stands.
bool HoldsElements(QStringView name);

// A template definition: what it holds stands on no picture until a panel uses it.
bool IsDefinition(QStringView name);

// The names of an element's place and state pictures ("pos", "size", "off", "over", "down",
// "selected", ...): a part of every element they stand in, a group or a panel too.
bool IsPlaceOrState(QStringView name);

// True when an element named name whose outer elements are around (outermost, the root,
// first; empty for the root itself) is an element of its own rather than a part of the one it
// stands in. An element type is an element wherever it stands; the root holds whatever it
// holds; a group, a panel, a definition or a deck block holds elements but its own place and
// states; a vumeter visual holds its leds; every other child of an element is its own part (a
// button's pos, states and text, a slider's fader, a rhythm zone's rhythm row).
bool StandsAsElement(const QList<QStringView>& around, QStringView name);

// The grid template an element named name is edited with, by the name of its file in the
// resources' "Text" folder: the type's own ("Pannel" for a panel too, "RhythmZone" for a rhythm
// zone) and "Skin" for the root; an empty text for any other name, which is edited as "Generic".
QString TemplateName(QStringView name);

// The rectangle a new element of the type is laid with, in picture pixels, on a picture
// pictureWidth pixels wide: a grab zone is as wide as the picture, a rhythm and a rhythm zone
// 80 pixels narrower. An empty size for a name that is no element type.
QSize DefaultSize(QStringView name, int pictureWidth);

// As StandsAsElement, for a block of elements cut from a skin (the text Clone Elements is
// given), whose holder is not in the block: around holds the block's elements that are open
// around name (outermost first), empty for the block's outermost elements, which stand as
// elements of the holder they were cut from. A place or a state is never an element.
bool StandsAsElementInBlock(const QList<QStringView>& around, QStringView name);

} // namespace ElementKinds
