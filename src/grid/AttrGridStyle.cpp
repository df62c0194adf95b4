/*
 * Holds the look of one kind of cell and writes it out as XML. The constructors set the colours,
 * and appendToXMLNode turns the members into text under an element of their own.
 */
#include "grid/AttrGridStyle.h"

#include "grid/AttrGridDefinitionText.h"
#include "platform/XmlNode.h"

#include <QPalette>

namespace {

QString styleBoolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

AttrGridStyle::AttrGridStyle(const QString& name, const QColor& backColor, bool bold, int textAlign)
    : TextHighlightColor(QColor(0xFF, 0xFF, 0xFF)), BackColor(backColor), Bold(bold),
      TextFont(QStringLiteral("System")), Name(name), TextAlign(textAlign)
{
    // The grid's backgrounds are fixed light colours, so its text is fixed too: a dark
    // system palette must not put near-white text on them. The selection keeps the
    // platform's highlight, drawn under the fixed white of TextHighlightColor.
    const QPalette palette;
    HighlightColor = palette.color(QPalette::Active, QPalette::Highlight);
    TextColor = QColor(0, 0, 0);
}

// Delegates with a white background and no bold, so the fixed text colour and the highlight are
// set in one place.
AttrGridStyle::AttrGridStyle(const QString& name, int textAlign)
    : AttrGridStyle(name, QColor(0xFF, 0xFF, 0xFF), false, textAlign)
{
}

// Two padded hex digits a channel, so 212, 208, 200 gives "#D4D0C8" and black keeps its zeros as
// "#000000". Alpha is dropped.
QString AttrGridStyle::FormatColor(const QColor& colour)
{
    return QStringLiteral("#%1%2%3")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

void AttrGridStyle::appendToXMLNode(XmlNode* node) const
{
    // Name becomes the element's tag, so it has to be a valid XML name.
    XmlNode* entry = node->appendElement(Name);
    entry->setAttribute(QStringLiteral("UpdateStyle"), styleBoolText(false));
    const auto property = [entry](const char* name, const QString& text) {
        AttrGridDefinitionText::AppendText(entry, QString::fromLatin1(name), text);
    };
    // These names are separate from the members' names: backColor has a capital and the others are
    // all lower case, so renaming a member must not change them.
    property("backColor", FormatColor(BackColor));
    property("bold", styleBoolText(Bold));
    property("highlightcolor", FormatColor(HighlightColor));
    property("italic", styleBoolText(Italic));
    property("textalign", QString::number(TextAlign));
    property("textcolor", FormatColor(TextColor));
    property("textfont", TextFont);
    property("texthighlightcolor", FormatColor(TextHighlightColor));
    property("textsize", QString::number(TextSize));
    property("underline", styleBoolText(Underline));
}
