/*
 * Builds the two kinds of grid line, headers and properties, and writes either kind as an XML
 * element. The constructor used fixes the kind through isHeader, and appendToXMLNode branches on
 * it. A property points to its header through Parent, from which ParentName makes the prefix of a
 * qualified name. The element doesn't record that link.
 */
#include "grid/AttrGridLine.h"

#include "grid/AttrGridDefinitionText.h"
#include "platform/XmlNode.h"

using AttrGridDefinitionText::AppendText;

namespace {

constexpr int MultilineType = 4;

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

AttrGridLine::AttrGridLine(const QString& name, const QString& caption, bool visible, bool hasButton,
                           int buttonID)
    : isHeader(true), Name(name), Visible(visible), hasButton(hasButton), ButtonID(buttonID),
      Caption(caption.isEmpty() ? name : caption)
{
}

// An int as the fourth argument selects this constructor, and the line is a property. An empty
// caption falls back to the name, as it does for headers.
AttrGridLine::AttrGridLine(const QString& name, const QString& caption, bool visible, int type)
    : Name(name), Type(type), Visible(visible), Caption(caption.isEmpty() ? name : caption)
{
}

// The dot is included so that a property name can follow directly: a parent named Font gives
// "Font.". Without a parent the prefix is empty.
QString AttrGridLine::ParentName() const
{
    if (!Parent)
        return QString();
    return Parent->Name + QLatin1Char('.');
}

// A limit that isn't set doesn't apply. With a maximum of 10, stepping 9 by 5 gives 10. The
// minimum is tested last, so it wins if the two limits contradict each other.
double AttrGridLine::Stepped(double value, int step) const
{
    double stepped = value + step;
    if (Maximum && stepped > *Maximum)
        stepped = *Maximum;
    if (Minimum && stepped < *Minimum)
        stepped = *Minimum;
    return stepped;
}

// Optional parts are written only when they are set, which keeps the definition short. With
// withValues false the current value is left out but the default value stays.
XmlNode* AttrGridLine::appendToXMLNode(XmlNode* parent, bool withValues) const
{
    XmlNode* node = parent->appendElement(isHeader ? QStringLiteral("header") : QStringLiteral("param"));
    if (isHeader) {
        node->setAttribute(QStringLiteral("visible"), boolText(Visible));
        node->setAttribute(QStringLiteral("expanded"), boolText(expanded));
        if (hasButton)
            node->setAttribute(QStringLiteral("button"), QString::number(ButtonID));
        AppendText(node, QStringLiteral("name"), Name);
        AppendText(node, QStringLiteral("caption"), Caption);
    } else {
        node->setAttribute(QStringLiteral("type"), QString::number(Type));
        node->setAttribute(QStringLiteral("visible"), boolText(Visible));
        if (!Mask.isEmpty())
            node->setAttribute(QStringLiteral("mask"), Mask);
        if (LimitText > 0)
            node->setAttribute(QStringLiteral("limittext"), QString::number(LimitText));
        if (Minimum)
            node->setAttribute(QStringLiteral("minimum"), QString::number(*Minimum));
        if (Maximum)
            node->setAttribute(QStringLiteral("maximum"), QString::number(*Maximum));
        // A flag that is false leaves no attribute at all, unlike visible and expanded, which are
        // written either way.
        const auto flag = [node](const char* name, bool value) {
            if (value)
                node->setAttribute(QString::fromLatin1(name), boolText(true));
        };
        flag("required", Required);
        flag("autocomplete", AutoComplete);
        flag("transparent", Transparent);
        flag("fontfromcell", FontFromCell);
        flag("numeric", Numeric);
        if (!Format.isEmpty())
            node->setAttribute(QStringLiteral("format"), Format);
        if (!defaultvalue.isEmpty())
            node->setAttribute(QStringLiteral("defaultvalue"), defaultvalue);
        flag("colornegativenum", ColorNegativeNum);
        flag("folder", Folder);

        // Only type 4 is encoded; in other types a backslash must stay single.
        const auto multiline = [this](const QString& text) {
            return Type == MultilineType ? AttrGridDefinitionText::MultilineEncode(text) : text;
        };
        AppendText(node, QStringLiteral("name"), Name);
        AppendText(node, QStringLiteral("caption"), Caption);
        if (!Value.isEmpty() && withValues)
            AppendText(node, QStringLiteral("value"), multiline(Value));
        if (!defaultvalue.isEmpty())
            AppendText(node, QStringLiteral("defaultvalue"), multiline(defaultvalue));
        // A named list takes precedence, and the fixed entries are then not written. Otherwise the
        // entries are joined, so a, b and c become a|b|c.
        if (!SpecialList.isEmpty()) {
            XmlNode* list = AppendText(node, QStringLiteral("valuelist"), SpecialList);
            if (dynamicList)
                list->setAttribute(QStringLiteral("dynamic"), boolText(true));
        } else if (!ValueList.isEmpty()) {
            AppendText(node, QStringLiteral("valuelist"), ValueList.join(QLatin1Char('|')));
        }
    }
    if (!HelpTag.isEmpty())
        AppendText(node, QStringLiteral("helptag"), HelpTag);
    if (!Comment.isEmpty())
        AppendText(node, QStringLiteral("comment"), Comment);
    return node;
}
