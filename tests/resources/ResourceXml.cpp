#include "ResourceXml.h"

#include "platform/Folders.h"

#include <QFile>
#include <QXmlStreamReader>

QString ResourceNode::attribute(const QString& attributeName) const
{
    for (const auto& [key, value] : attributes)
        if (key == attributeName)
            return value;
    return QString();
}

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

std::unique_ptr<ResourceNode> parseResourceXml(const QString& xml, QString* error)
{
    QXmlStreamReader reader(xml);
    std::unique_ptr<ResourceNode> root;
    std::vector<ResourceNode*> open;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            auto node = std::make_unique<ResourceNode>();
            node->name = reader.name().toString();
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                node->attributes.append({attribute.name().toString(), attribute.value().toString()});
            ResourceNode* raw = node.get();
            if (open.empty()) {
                if (root) {
                    if (error)
                        *error = QStringLiteral("more than one root element");
                    return nullptr;
                }
                root = std::move(node);
            } else {
                open.back()->children.push_back(std::move(node));
            }
            open.push_back(raw);
        } else if (reader.isEndElement()) {
            open.pop_back();
        } else if (reader.isCharacters() && !reader.isWhitespace() && !open.empty()) {
            open.back()->text += reader.text();
        } else if (reader.isDTD()) {
            if (error)
                *error = QStringLiteral("a DTD is not expected");
            return nullptr;
        }
    }
    if (reader.hasError()) {
        if (error)
            *error = QStringLiteral("%1:%2: %3")
                         .arg(reader.lineNumber())
                         .arg(reader.columnNumber())
                         .arg(reader.errorString());
        return nullptr;
    }
    return root;
}

QString readResourceText(const QString& fileName)
{
    QFile file(Folders::resources() + QStringLiteral("/Text/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}
