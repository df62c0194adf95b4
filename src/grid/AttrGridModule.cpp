#include "grid/AttrGridModule.h"

#include "platform/Strings.h"
#include "skin/Module1.h"

#include <cmath>

namespace AttrGridModule {

QString MathsEvaluate(const QString& expression, const QString& fallback)
{
    QString text = expression.trimmed();
    while (!text.isEmpty() && QStringLiteral("+-*/^").contains(text.back()))
        text.chop(1);
    // Nothing to evaluate is no number: an empty value must not turn into "0".
    if (text.isEmpty())
        return fallback;
    bool mathsError = false;
    const double value = Module1::MathsParse(text, mathsError);
    if (mathsError || !std::isfinite(value))
        return fallback;
    QString result = Strings::Str(value);
    if (expression.trimmed().startsWith(QLatin1Char('+')))
        result.prepend(QLatin1Char('+'));
    return result;
}

} // namespace AttrGridModule
