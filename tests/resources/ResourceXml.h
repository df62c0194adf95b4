#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

// A small element tree for checking the shipped resource texts, read with the program's own
// XML reader: element names, attributes in document order and the text of each element;
// comments and white-space-only text are dropped, as the program's readers drop them.
struct ResourceNode
{
    QString name;
    QList<QPair<QString, QString>> attributes;
    QString text;
    std::vector<std::unique_ptr<ResourceNode>> children;

    QString attribute(const QString& attributeName) const;
    bool hasAttribute(const QString& attributeName) const;
    // Element children whose name equals name without regard to letter case; all when empty.
    std::vector<const ResourceNode*> elements(const QString& childName = QString()) const;
    const ResourceNode* firstChild(const QString& childName) const;
    // Text of the first child element of that name, empty when there is none.
    QString childText(const QString& childName) const;
};

// Parses a whole document with XmlNode; on failure returns null and sets error to
// "line:column: message".
std::unique_ptr<ResourceNode> parseResourceXml(const QString& xml, QString* error);

// Reads a file of the Resources/Text folder as UTF-8 (empty when missing).
QString readResourceText(const QString& fileName);
