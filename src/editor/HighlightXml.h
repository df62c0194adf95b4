#pragma once

#include <QColor>
#include <QString>

class XmlNode;

// The value rules and the layout shared by the readers and writers of the syntax definition
// file: its contexts, its symbols and the definition itself.
namespace HighlightXml {

// "#" and the 24-bit RGB value in upper-case hexadecimal without leading zeros ("#8000").
QString ColorText(const QColor& color);
// One leading "#" is dropped; the hexadecimal digits that follow give the colour (empty: black).
QColor ReadColor(const QString& text);
// "true" in any letter case is true, any other text false.
bool ReadFlag(const QString& text);
// A whole number without leading zeros or grouping.
QString NumberText(double value);
// The text an element holds: the value of its first child node, empty when it has none.
QString ElementText(const XmlNode& node);
// Puts a line end and depth tabs before the node and, when closing, before its closing tag.
void IndentNode(XmlNode& node, int depth, bool closing);
// Whether a colour stands for "none": black.
bool IsBlack(const QColor& color);

} // namespace HighlightXml
