#pragma once

#include <QString>

class XmlNode;

// Small readings shared by the grid's definition readers.
namespace AttrGridDefinitionText {

// Element names are compared without regard to letter case; text and comment nodes never match.
bool IsElement(const XmlNode* node, const char* name);
// The value of the node's first child node: the text inside an element. Elements have no value.
QString FirstChildValue(const XmlNode& node);
// Appends an element holding text; text that is only white space is marked xml:space="preserve"
// so that the reader, which drops such text elsewhere, keeps it.
XmlNode* AppendText(XmlNode* parent, const QString& name, const QString& text);
// The whole-number part of a text's leading number, 0 when there is none.
int WholeNumber(const QString& text);

// Multi-line values are stored with each line end written as "\n"; a backslash is doubled so
// that a literal backslash followed by n survives the round trip.
QString MultilineEncode(const QString& text);
QString MultilineDecode(const QString& text);

} // namespace AttrGridDefinitionText
