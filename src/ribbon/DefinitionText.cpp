/*
 * Spells Booleans and help texts for the definition writers; only line feeds are escaped, existing
 * backslashes stay.
 */
#include "ribbon/DefinitionText.h"

namespace RibbonModule {

QString BoolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString EscapedHelpTag(const QString& helpTag)
{
    return QString(helpTag).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

} // namespace RibbonModule
