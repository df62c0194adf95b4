#pragma once

#include <QString>

namespace AttrGridModule {

// The value of the arithmetic (+ - * / ^) in expression as text, with a "+" in front when the
// expression starts with one; trailing operators are ignored. An expression that cannot be
// evaluated gives fallback unchanged.
QString MathsEvaluate(const QString& expression, const QString& fallback);

} // namespace AttrGridModule
