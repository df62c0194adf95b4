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

int WholeNumber(const QString& text)
{
    return Strings::ToInt(Strings::Val(text));
}

} // namespace AttrGridDefinitionText
