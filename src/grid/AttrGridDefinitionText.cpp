#include "grid/AttrGridDefinitionText.h"

#include "platform/Strings.h"
#include "platform/XmlNode.h"

namespace AttrGridDefinitionText {

bool IsElement(const XmlNode* node, const char* name)
{
    return node && node->isElement() && node->name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

QString FirstChildValue(const XmlNode& node)
{
    const XmlNode* first = node.child(0);
    if (!first || first->isElement())
        return QString();
    return first->value();
}

XmlNode* AppendText(XmlNode* parent, const QString& name, const QString& text)
{
    XmlNode* element = parent->appendElement(name);
    if (text.isEmpty())
        return element;
    bool blank = true;
    for (const QChar c : text)
        blank = blank && c.isSpace();
    if (blank)
        element->setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    element->appendChild(XmlNode::text(text));
    return element;
}

int WholeNumber(const QString& text)
{
    return Strings::ToInt(Strings::Val(text));
}

} // namespace AttrGridDefinitionText
