#pragma once

#include <QString>

class XmlNode;

// One symbol pattern of a syntax definition and the kind of symbol its matches are.
class SymbolsDefinition
{
public:
    const QString& EntryRegex() const { return mRegex; }
    void setEntryRegex(const QString& pattern) { mRegex = pattern; }
    const QString& Type() const { return mType; }
    void setType(const QString& type) { mType = type; }

    // The syntax definition file form of one "symbol" element.
    void loadFromXmlNode(const XmlNode& node);
    void appendToXMLNode(XmlNode& parent, int depth) const;

private:
    QString mRegex;
    QString mType;
};
