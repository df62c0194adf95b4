/*
 * Converts one symbol pattern to and from XML, with its type as an attribute and its pattern as a
 * child element's text.
 */
#include "editor/SymbolsDefinition.h"

#include "editor/HighlightXml.h"
#include "platform/XmlNode.h"

void SymbolsDefinition::loadFromXmlNode(const XmlNode& node)
{
    mType = node.attribute(QStringLiteral("type"));
    // Of several entryRegEx children the last wins; with none, the pattern held before stays.
    for (int i = 0; i < node.childCount(); ++i) {
        const XmlNode& child = *node.child(i);
        if (child.isElement() && child.name().compare(QLatin1String("entryRegEx"), Qt::CaseInsensitive) == 0)
            mRegex = HighlightXml::ElementText(child);
    }
}

void SymbolsDefinition::appendToXMLNode(XmlNode& parent, int depth) const
{
    XmlNode* element = parent.appendElement(QStringLiteral("symbol"));
    element->setAttribute(QStringLiteral("type"), mType);
    // An empty pattern gets no child element, only the type is written.
    if (!mRegex.isEmpty()) {
        XmlNode* entry = element->appendElement(QStringLiteral("entryRegEx"));
        entry->setInnerText(mRegex);
        HighlightXml::IndentNode(*entry, depth + 1, false);
    }
    HighlightXml::IndentNode(*element, depth, true);
}
