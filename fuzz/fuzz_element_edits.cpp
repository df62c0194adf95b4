#include "skin/ElementEdits.h"
#include "skin/Module1.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

// Feeds arbitrary bytes, read as UTF-8, as a selection of skin text to the editor menu's
// element rewrites. A completed rhythm keeps no carriage return and loses no line, the
// transition button leaves the selection in front of its copy, and a colour offset points at
// a quoted "#" with six hexadecimal digits after it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Module1::RC = QStringLiteral("\n");
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    QString completed;
    if (ElementEdits::CompleteRhythm(text, completed)) {
        if (completed.contains(QLatin1Char('\r')) ||
            completed.size() < text.size() - text.count(QLatin1Char('\r')))
            std::abort();
    }

    if (!ElementEdits::TransitionButton(text).startsWith(text + Module1::RC))
        std::abort();

    const int at = ElementEdits::ColourValueOffset(text);
    if (at >= 0) {
        if (at < 1 || text.at(at - 1) != QLatin1Char('"') || text.at(at) != QLatin1Char('#') ||
            at + 6 >= text.size())
            std::abort();
        for (int i = at + 1; i <= at + 6; ++i)
            if (!isxdigit(text.at(i).toLatin1()))
                std::abort();
    }
    return 0;
}
