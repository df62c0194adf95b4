/*
 * Copies the program's XmlNode tree into plain ResourceNode objects that tests can query.
 * parseResourceXml runs the parser and hands the root to fromXmlNode, which recurses through the
 * element children; the query methods then search that copy. Child names are matched without
 * regard to letter case, attribute names exactly. Each child is owned by its parent, so the
 * pointers the queries return last only as long as the tree.
 */
#include "ResourceXml.h"

#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "platform/XmlNode.h"

QString ResourceNode::attribute(const QString& attributeName) const
{
    for (const auto& [key, value] : attributes)
        if (key == attributeName)
            return value;
    return QString();
}

// Tells a missing attribute from one given with an empty value; attribute() returns empty text for
// both.
bool ResourceNode::hasAttribute(const QString& attributeName) const
{
    for (const auto& pair : attributes)
        if (pair.first == attributeName)
            return true;
    return false;
}

std::vector<const ResourceNode*> ResourceNode::elements(const QString& childName) const
{
    std::vector<const ResourceNode*> result;
    for (const auto& child : children)
        if (childName.isEmpty() || child->name.compare(childName, Qt::CaseInsensitive) == 0)
            result.push_back(child.get());
    return result;
}

const ResourceNode* ResourceNode::firstChild(const QString& childName) const
{
    const auto found = elements(childName);
    return found.empty() ? nullptr : found.front();
}

QString ResourceNode::childText(const QString& childName) const
{
    const ResourceNode* child = firstChild(childName);
    return child ? child->text : QString();
}

namespace {

// Nodes that are neither element nor text are left out. Text around child elements is joined
// without its position: text "a", a child, then text "c" gives "ac".
std::unique_ptr<ResourceNode> fromXmlNode(const XmlNode& node)
{
    auto result = std::make_unique<ResourceNode>();
    result->name = node.name();
    result->attributes = node.attributes();
    for (const XmlNode* child : node.children()) {
        if (child->isElement())
            result->children.push_back(fromXmlNode(*child));
        else if (child->isText())
            result->text += child->value();
    }
    return result;
}

} // namespace

std::unique_ptr<ResourceNode> parseResourceXml(const QString& xml, QString* error)
{
    XmlNode::ParseError parseError;
    const std::unique_ptr<XmlNode> root = XmlNode::parse(xml, &parseError);
    if (!root) {
        if (error)
            *error = QStringLiteral("%1:%2: %3")
                         .arg(parseError.line)
                         .arg(parseError.column)
                         .arg(parseError.message);
        return nullptr;
    }
    return fromXmlNode(*root);
}

QString readResourceText(const QString& fileName)
{
    QString text;
    TextFile::ReadText(Folders::resources() + QStringLiteral("/Text/") + fileName, text);
    return text;
}
