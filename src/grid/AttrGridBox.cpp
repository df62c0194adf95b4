#include "grid/AttrGridBox.h"

#include "grid/AttrGridPlainHooks.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cctype>

namespace {

// The colour of up to six leading hexadecimal digits; none reads as black.
QColor colourFromHex(QStringView digits)
{
    quint32 value = 0;
    int taken = 0;
    for (const QChar c : digits) {
        if (taken == 6)
            break;
        const int digit = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        if (digit < 0 || c.unicode() > 127)
            break;
        value = value * 16 + static_cast<quint32>(digit);
        ++taken;
    }
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | value));
}

// A colour text as the colour cells accept it: "&c", "&h" or "#" and hexadecimal digits, or
// the digits alone.
QColor colourFromText(const QString& text)
{
    if (text.startsWith(QLatin1String("&c"), Qt::CaseInsensitive) ||
        text.startsWith(QLatin1String("&h"), Qt::CaseInsensitive))
        return colourFromHex(QStringView(text).mid(2));
    if (text.startsWith(QLatin1Char('#')))
        return colourFromHex(QStringView(text).mid(1));
    return colourFromHex(text);
}

QString hex6(const QColor& colour)
{
    return QStringLiteral("%1%2%3")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace

AttrGridBox::AttrGridBox() = default;

AttrGridBox::~AttrGridBox() = default;

AttrGridViewHooks& AttrGridBox::hooks() const
{
    return mHooks ? *mHooks : AttrGridPlainHooks::instance();
}

void AttrGridBox::Event_Open()
{
    setMacOSStyle(true);
    AutoUpdate();
    SetColumnCount(2);
    SetColumnWidths(QStringLiteral("50% 50%"));
    setValueString(QStringLiteral("Value"));
    setPropertyString(QStringLiteral("Property"));
    if (HasHeading())
        SetHeadings(QStringLiteral("Property\tValue"));
    TransparentString = QStringLiteral("transparent");
    SetColumnAlignment(0, 3);
    LoadButtons(false);
    SelectionType = -1;
    headerStyle =
        std::make_unique<AttrGridStyle>(QStringLiteral("header"), QColor(0xDB, 0xDF, 0xFF), true, 0);
    nameStyle = std::make_unique<AttrGridStyle>(QStringLiteral("name"), 2);
    valueStyle = std::make_unique<AttrGridStyle>(QStringLiteral("value"), 0);
    defaultvalueStyle = std::make_unique<AttrGridStyle>(QStringLiteral("defaultvalue"), 0);
    DefaultHelpTag = HelpTag;
    if (Open)
        Open();
}

void AttrGridBox::setPropertyString(const QString& text)
{
    mPropertystring = text;
    if (HasHeading())
        SetHeadings(mPropertystring + QLatin1Char('\t') + mValuestring);
}

void AttrGridBox::setValueString(const QString& text)
{
    mValuestring = text;
    if (HasHeading())
        SetHeadings(mPropertystring + QLatin1Char('\t') + mValuestring);
}

void AttrGridBox::setMacOSStyle(bool on)
{
    if (mMacOSStyle == on)
        return;
    mMacOSStyle = on;
    LoadButtons(true);
    // The custom button pictures follow the look too; they are made while a definition
    // loads, so the grid reloads itself from its own definition.
    if (!CustomButtons.empty())
        LoadFromXML(toXML(true, false, false), false, false);
}

bool AttrGridBox::Str2Bool(const QString& text)
{
    return !(text.contains(QLatin1String("false"), Qt::CaseInsensitive) ||
             text.contains(QLatin1String("no"), Qt::CaseInsensitive));
}

bool AttrGridBox::Str2BoolWeak(const QString& text)
{
    return text.contains(QLatin1String("true"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("yes"), Qt::CaseInsensitive);
}

QColor AttrGridBox::Str2Color(const QString& text)
{
    if (text.startsWith(QLatin1String("&c")))
        return colourFromHex(QStringView(text).mid(2));
    if (text.startsWith(QLatin1Char('#')))
        return colourFromHex(QStringView(text).mid(1));
    return colourFromHex(text);
}

QString AttrGridBox::FormatColor(const QColor& colour)
{
    return QStringLiteral("&c") + hex6(colour);
}

QString AttrGridBox::handleCellColor(int row, int /*column*/, const QString& text)
{
    // The colours belong to the value cell, whichever cell the text came from.
    const int column = 1;
    const LinePtr line = GetLine(TrueRow(row, true));
    const QString trimmed = text.trimmed();
    if (line && line->Transparent &&
        (trimmed.isEmpty() || trimmed.compare(TransparentString, Qt::CaseInsensitive) == 0)) {
        SetCellTag(row, column, QStringLiteral("&c0,&cFFFFFF"));
        return TransparentString;
    }

    // Only a colour given as hexadecimal digits (after "&c", "&h" or "#", or bare) or by a
    // name of the colour set is a colour the grid knows. Any other text (a name the skin
    // defines, such as "textfxdark", or one the grid has never heard of) is kept as typed and
    // shown black on white: turning it into a number would lose it.
    QColor colour;
    bool named = false;
    QStringView digits = trimmed;
    if (trimmed.startsWith(QLatin1String("&c"), Qt::CaseInsensitive) ||
        trimmed.startsWith(QLatin1String("&h"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    else if (trimmed.startsWith(QLatin1Char('#')))
        digits = digits.mid(1);
    const bool hexadecimal = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return c.unicode() < 128 && std::isxdigit(c.unicode());
    });
    if (hexadecimal) {
        colour = colourFromHex(digits);
    } else if (ColorSet) {
        for (const auto& [name, value] : *ColorSet) {
            if (name.compare(trimmed, Qt::CaseInsensitive) == 0) {
                colour = colourFromText(value.trimmed());
                named = true;
                break;
            }
        }
    }
    if (!hexadecimal && !named) {
        SetCellTag(row, column, QStringLiteral("&c0,&cFFFFFF"));
        return trimmed;
    }

    QString shown;
    if (ColorValueDisplay)
        shown = QStringLiteral("&c") + hex6(colour);
    else if (named)
        shown = text;
    else
        shown = QLatin1Char('#') + hex6(colour);

    // Black text on light colours: the whole-number mean of the three channels 128 or more.
    const bool light = (colour.red() + colour.green() + colour.blue()) / 3 >= 128;
    SetCellTag(row, column,
               (light ? QStringLiteral("&c0,") : QStringLiteral("&cFFFFFF,")) + QStringLiteral("&c") +
                   hex6(colour));
    return shown;
}

void AttrGridBox::LoadButtons(bool force)
{
    hooks().LoadButtons(*this, force);
}

void AttrGridBox::CreateButton(const QString& caption, int id)
{
    CustomButtons.emplace_back(hooks().DrawCustomButton(*this, caption), caption, id);
}
