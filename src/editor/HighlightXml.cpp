/*
 * Turns colours, flags and numbers into attribute text or back, and lays out the XML tree by
 * inserting text nodes. The functions keep no state, and reading is lenient: unreadable input
 * gives black, false or an empty text instead of an error.
 */
#include "editor/HighlightXml.h"

#include "platform/Strings.h"
#include "platform/XmlNode.h"
#include "skin/Module1.h"

#include <cmath>
#include <memory>

namespace HighlightXml {

QString ColorText(const QColor& color)
{
    return QLatin1Char('#') + QString::number(color.rgb() & 0xFFFFFFu, 16).toUpper();
}

QColor ReadColor(const QString& text)
{
    QStringView digits(text);
    if (digits.startsWith(QLatin1Char('#')))
        digits = digits.mid(1);
    // Reading stops at the first character that is not a hexadecimal digit; only the last
    // six digits of a longer run count.
    quint32 value = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        int d = -1;
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (u >= u'a' && u <= u'f')
            d = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            d = u - u'A' + 10;
        if (d < 0)
            break;
        // The mask drops the oldest digits: "11223344" gives 223344, while "#8000" gives 008000,
        // so the zeros ColorText omits do no harm.
        value = ((value << 4) | static_cast<quint32>(d)) & 0xFFFFFFu;
    }
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | value));
}

bool ReadFlag(const QString& text)
{
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString NumberText(double value)
{
    // Halves round away from zero, so 2.5 becomes 3.
    return QString::number(Strings::ToInt(std::round(value)));
}

QString ElementText(const XmlNode& node)
{
    if (node.childCount() == 0)
        return QString();
    const XmlNode* first = node.child(0);
    return first->isElement() ? QString() : first->value();
}

void IndentNode(XmlNode& node, int depth, bool closing)
{
    const QString indent = Module1::RC + QString(depth, QLatin1Char('\t'));
    if (XmlNode* parent = node.parent())
        parent->insertBefore(XmlNode::text(indent), &node);
    // Appended as the last child, so the node's children must already be in place.
    if (closing)
        node.appendChild(XmlNode::text(indent));
}

bool IsBlack(const QColor& color)
{
    // The alpha value is ignored, so a transparent black counts as well.
    return (color.rgb() & 0xFFFFFFu) == 0;
}

} // namespace HighlightXml
