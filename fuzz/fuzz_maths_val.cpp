// Arithmetic in attribute values ("x=\"10+2*3\""): any text gives a value without crashing,
// and a sum of two plain numbers gives their sum.

#include "FuzzSupport.h"

#include "skin/Module1.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::Text(data, size);
    Module1::MathsVal(text);
    Module1::XMLIntValue(QStringLiteral("<pos x=\"") + text + QStringLiteral("\" />"), QStringLiteral("x"));

    if (size >= 4) {
        // Two numbers below 2^15 taken from the first bytes: the result is exact.
        const int a = (data[0] << 8 | data[1]) & 0x7FFF;
        const int b = (data[2] << 8 | data[3]) & 0x7FFF;
        const QString sum = QString::number(a) + QLatin1Char('+') + QString::number(b);
        FUZZ_CHECK(Module1::MathsVal(sum) == a + b, sum);
        const QString product = QString::number(a) + QLatin1Char('*') + QString::number(b) +
                                QLatin1Char('-') + QString::number(a);
        FUZZ_CHECK(Module1::MathsVal(product) == double(a) * b - a, product);
    }
    return 0;
}
