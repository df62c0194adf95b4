#pragma once

#include "element/ElementValues.h"

#include <QString>

#include <memory>

class XmlNode;

// The element the grid's rows describe, type by type (a button's text child, a slider's fader,
// a text zone's text fields...), before it meets the element it replaces.
namespace ElementWriter {

// deck: the name of the deck attribute in the skin's format ("deck", or "chan" before 600).
std::unique_ptr<XmlNode> Build(const ElementValues& values, const QString& deck);

// Copies the row's raw text into the attribute named after the row (lower case, the part after
// the group); an empty text is written only when forced.
void AppendToNode(const ElementValues& values, const QString& row, XmlNode& node, bool force);

// A new element's text as the program lays it out: one tag per line, indented by the program's
// indentation, bare ampersands as the editor shows them (browsers and rhythm zones with their
// own line breaks). Only text the program creates is laid out this way.
QString NewElementText(const XmlNode& node);

} // namespace ElementWriter
