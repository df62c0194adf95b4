#pragma once

#include <QString>

class XmlNode;

// Small readings shared by the grid's definition readers.
namespace AttrGridDefinitionText {

// Element names are compared without regard to letter case; text and comment nodes never match.
bool IsElement(const XmlNode* node, const char* name);
// The value of the node's first child node: the text inside an element. Elements have no value.
QString FirstChildValue(const XmlNode& node);
// The whole-number part of a text's leading number, 0 when there is none.
int WholeNumber(const QString& text);

} // namespace AttrGridDefinitionText
