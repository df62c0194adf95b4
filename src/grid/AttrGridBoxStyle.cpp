// The style element of the grid's definition: the four text styles and the grid settings.
#include "grid/AttrGridBox.h"

#include "grid/AttrGridDefinitionText.h"
#include "platform/XmlNode.h"

using AttrGridDefinitionText::FirstChildValue;
using AttrGridDefinitionText::IsElement;
using AttrGridDefinitionText::WholeNumber;

namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Changes just the one property named, whatever the case of its name, and leaves the style alone
// for an unknown name. That lets an updating entry keep the properties it doesn't mention.
void readStyleProperty(AttrGridStyle& style, const XmlNode& property)
{
    const QString name = property.name().toLower();
    // A property whose first child is an element reads as empty text, and that empty text is still
    // assigned: a TextFont of this kind clears the font name.
    const QString text = FirstChildValue(property);
    if (name == QLatin1String("backcolor"))
        style.BackColor = AttrGridBox::Str2Color(text);
    else if (name == QLatin1String("bold"))
        style.Bold = AttrGridBox::Str2BoolWeak(text);
    else if (name == QLatin1String("highlightcolor"))
        style.HighlightColor = AttrGridBox::Str2Color(text);
    else if (name == QLatin1String("italic"))
        style.Italic = AttrGridBox::Str2BoolWeak(text);
    else if (name == QLatin1String("textalign"))
        style.TextAlign = WholeNumber(text);
    else if (name == QLatin1String("textcolor"))
        style.TextColor = AttrGridBox::Str2Color(text);
    else if (name == QLatin1String("textfont"))
        style.TextFont = text;
    else if (name == QLatin1String("texthighlightcolor"))
        style.TextHighlightColor = AttrGridBox::Str2Color(text);
    else if (name == QLatin1String("textsize"))
        style.TextSize = WholeNumber(text);
    else if (name == QLatin1String("underline"))
        style.Underline = AttrGridBox::Str2BoolWeak(text);
}

} // namespace

// Walks the children in document order, so for a setting given twice the later one wins. Role
// entries fill one of the four styles; other elements go to applySetting as a name and a text. An
// element without children leaves its setting at the present value.
void AttrGridBox::ParseStyle(const XmlNode& node)
{
    for (int i = 0; i < node.childCount(); ++i) {
        const XmlNode* child = node.child(i);
        if (!child->isElement())
            continue;
        const bool update = Str2BoolWeak(child->attribute(QStringLiteral("updatestyle")));
        // Points at the owning member rather than at the style, so one piece of code below can
        // create or replace the style for whichever role matched.
        std::unique_ptr<AttrGridStyle>* role = nullptr;
        if (IsElement(child, "header"))
            role = &headerStyle;
        else if (IsElement(child, "name"))
            role = &nameStyle;
        else if (IsElement(child, "value"))
            role = &valueStyle;
        else if (IsElement(child, "defaultvalue"))
            role = &defaultvalueStyle;

        if (role) {
            // Without updatestyle the entry starts from a new style, and properties it leaves out
            // fall back to the constructor's values. With updatestyle an existing style is kept:
            // if it has Bold set and the entry gives only TextSize, Bold stays. A role that has no
            // style yet gets a new one in both cases, so the dereference below is valid.
            if (!update || !*role)
                *role = std::make_unique<AttrGridStyle>(child->name(), 0);
            // A setting read below may reload the grid, but it never replaces this style, so
            // the pointer stays good for the entry's properties.
            AttrGridStyle& style = **role;
            for (int k = 0; k < child->childCount(); ++k) {
                const XmlNode* property = child->child(k);
                // A property element with no content is skipped, so it keeps the style's value
                // instead of clearing it.
                if (property->isElement() && property->childCount() > 0)
                    readStyleProperty(style, *property);
            }
            continue;
        }
        // An element that is neither a style role nor a setting is passed over whole, even
        // when it holds elements named like style properties.
        if (child->childCount() == 0)
            continue;
        // Role names have been dealt with above, so a setting can't share a name with a role: it
        // would never arrive here.
        applySetting(child->name(), FirstChildValue(*child));
    }
}

// Takes one setting by name and ignores names it doesn't know. Strings are stored as given,
// numbers go through WholeNumber and switches through Str2Bool. Settings that have a setter must
// go through it rather than straight to a field. A new setting needs a branch here and a matching
// line in appendStyleElement, or it is lost between saving and loading.
void AttrGridBox::applySetting(const QString& settingName, const QString& text)
{
    // The name is lowered once, so the literals below must be written in lower case; one with a
    // capital would never match.
    const QString name = settingName.toLower();
    if (name == QLatin1String("colonstring"))
        ColonString = text;
    else if (name == QLatin1String("propertystring"))
        setPropertyString(text);
    else if (name == QLatin1String("valuestring"))
        setValueString(text);
    else if (name == QLatin1String("transparentstring"))
        TransparentString = text;
    else if (name == QLatin1String("border"))
        Border = Str2Bool(text);
    else if (name == QLatin1String("colorgutter"))
        ColorGutter = Str2Bool(text);
    else if (name == QLatin1String("columnwidths"))
        SetColumnWidths(text);
    else if (name == QLatin1String("customgridlineshorizontal"))
        CustomGridLinesHorizontal = WholeNumber(text);
    else if (name == QLatin1String("customgridlinesvertical"))
        CustomGridLinesVertical = WholeNumber(text);
    else if (name == QLatin1String("customgridlinescolor"))
        CustomGridLinesColor = Str2Color(text);
    else if (name == QLatin1String("gridlineshorizontal"))
        GridLinesHorizontal = WholeNumber(text);
    else if (name == QLatin1String("gridlinesvertical"))
        GridLinesVertical = WholeNumber(text);
    else if (name == QLatin1String("hasheading"))
        SetHasHeading(Str2Bool(text));
    else if (name == QLatin1String("scrollbarhorizontal"))
        ScrollBarHorizontal = Str2Bool(text);
    else if (name == QLatin1String("scrollbarvertical"))
        ScrollBarVertical = Str2Bool(text);
    else if (name == QLatin1String("defaultrowheight"))
        DefaultRowHeight = WholeNumber(text);
    else if (name == QLatin1String("autohidescrollbars"))
        AutoHideScrollbars = Str2Bool(text);
    else if (name == QLatin1String("hierarchical"))
        Hierarchical = Str2Bool(text);
    else if (name == QLatin1String("macosstyle"))
        setMacOSStyle(Str2Bool(text));
}

// Writes the counterpart of what ParseStyle reads. The style element itself is appended even when
// both flags are false, and the two flags choose independently between the role entries and the
// settings.
void AttrGridBox::appendStyleElement(XmlNode* root, bool withStyles, bool withSettings) const
{
    XmlNode* style = root->appendElement(QStringLiteral("style"));
    if (withStyles) {
        for (const auto* entry : {&headerStyle, &nameStyle, &valueStyle}) {
            // A role without a style writes no entry, so reading the result back leaves that role
            // untouched.
            if (*entry)
                (*entry)->appendToXMLNode(style);
        }
    }
    if (!withSettings)
        return;
    // Each setting becomes a child element holding its text, the shape that ParseStyle hands to
    // applySetting. The mixed-case names below are matched there without regard to case.
    const auto setting = [style](const char* name, const QString& text) {
        AttrGridDefinitionText::AppendText(style, QString::fromLatin1(name), text);
    };
    setting("ColonString", ColonString);
    setting("PropertyString", PropertyString());
    setting("ValueString", ValueString());
    setting("TransparentString", TransparentString);
    setting("Border", boolText(Border));
    setting("ColorGutter", boolText(ColorGutter));
    setting("ColumnWidths", ColumnWidths());
    setting("CustomGridLinesHorizontal", QString::number(CustomGridLinesHorizontal));
    setting("CustomGridLinesVertical", QString::number(CustomGridLinesVertical));
    // The first two characters of FormatColor's text are cut off and a single # takes their place,
    // so a text of ten characters is written as nine.
    setting("CustomGridLinesColor", QLatin1Char('#') + FormatColor(CustomGridLinesColor).mid(2));
    setting("GridLinesHorizontal", QString::number(GridLinesHorizontal));
    setting("GridLinesVertical", QString::number(GridLinesVertical));
    setting("HasHeading", boolText(HasHeading()));
    setting("ScrollBarHorizontal", boolText(ScrollBarHorizontal));
    setting("ScrollBarVertical", boolText(ScrollBarVertical));
    setting("DefaultRowHeight", QString::number(DefaultRowHeight));
    setting("AutoHideScrollbars", boolText(AutoHideScrollbars));
    setting("Hierarchical", boolText(Hierarchical));
    setting("MacOSStyle", boolText(MacOSStyle()));
}
