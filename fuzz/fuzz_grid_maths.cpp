// The text typed into a numeric grid cell, as the cell's commit evaluates it. Whatever the
// bytes, the answer is the fallback or a finite number, with the user's own leading "+" before
// it exactly when the text starts with one.

#include "grid/AttrGridModule.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString fallback = QStringLiteral("previous");
    const QString result = AttrGridModule::MathsEvaluate(text, fallback);
    if (result == fallback)
        return 0;
    // A typed leading "+" marks the value as relative, so the result keeps it in front of the
    // number, whose own sign may follow ("+2-5" is "+-3"); no other "+" is added.
    QString digits = result;
    if (digits.startsWith(QLatin1Char('+')) != text.startsWith(QLatin1Char('+'))) {
        std::fprintf(stderr, "the result's leading plus differs from the text's\n");
        std::abort();
    }
    if (digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    if (digits.startsWith(QLatin1Char('+'))) {
        std::fprintf(stderr, "a second plus before the number\n");
        std::abort();
    }
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        std::fprintf(stderr, "the result is no finite number\n");
        std::abort();
    }
    return 0;
}
