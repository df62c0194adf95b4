#pragma once

#include "element/ElementValues.h"

#include <QList>

class RelativePosition;
class XmlNode;

// The element the writer built, completed from the element it replaces.
namespace ElementMerge {

// Fills the element's empty child attributes from the old element (or, for a part it lacks,
// from the enabled relative positions) and keeps what of the old element the rows do not show.
void Merge(XmlNode& element, const XmlNode* old, bool generic,
           const QList<RelativePosition>& relativePositions, const ElementValues& values);

// The old element's attributes and children that no row shows stay where they stood; of a
// multi-button's choices one per name is kept.
void KeepUnknownParts(const XmlNode& old, XmlNode& element, const ElementValues& values);

} // namespace ElementMerge
