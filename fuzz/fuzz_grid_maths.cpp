// The text typed into a numeric grid cell, as the cell's commit evaluates it. Whatever the
// bytes, the answer is the fallback or a finite number, with at most the user's own "+" before it.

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
    QString digits = result;
    if (digits.startsWith(QLatin1Char('+'))) {
        digits.remove(0, 1);
        if (!text.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-'))) {
            std::fprintf(stderr, "a plus the text did not start with, or before a sign\n");
            std::abort();
        }
    }
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        std::fprintf(stderr, "the result is no finite number\n");
        std::abort();
    }
    return 0;
}
