/*
 * Turns XML nodes into plain values and back for the grid's definition, with free functions that
 * hold no state. When reading, IsElement recognises a node and FirstChildValue takes its text,
 * which WholeNumber can make a number. When writing, AppendText builds the element, and
 * MultilineDecode undoes what MultilineEncode did to a text.
 */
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
    // Empty text adds no text node, so the element has no children.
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

QString MultilineEncode(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else
            out += c;
    }
    return out;
}

// Works in one pass from the left, since separate replacements would misread a doubled backslash
// followed by n as a line end. A backslash before another character, or at the very end, is kept.
QString MultilineDecode(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            if (next == QLatin1Char('n')) {
                out += QLatin1Char('\n');
                ++i;
                continue;
            }
            if (next == QLatin1Char('\\')) {
                out += QLatin1Char('\\');
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace AttrGridDefinitionText
