#pragma once

#include <QString>

// How the ribbon's definition writers spell values: Booleans as "True"/"False", help texts on
// one line with each line end written as backslash and "n".
namespace RibbonModule {

QString BoolText(bool value);
QString EscapedHelpTag(const QString& helpTag);

} // namespace RibbonModule
