// The line-based check of a skin text. Besides not crashing on any text, it must never report
// "no findings" for a text whose first line opens an element that nothing closes.

#include "FuzzSupport.h"

#include "skin/XMLErrors.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::Text(data, size);
    const QStringList findings = XMLErrors::Check(text);
    for (const QString& finding : findings)
        FUZZ_CHECK(finding.contains(QLatin1String("on line ")),
                   QStringLiteral("finding without a line: ") + finding);

    // "zq" appears nowhere in the text, so no end tag in it can close this element.
    if (!text.contains(QLatin1String("zq"), Qt::CaseInsensitive)) {
        const QStringList unclosed = XMLErrors::Check(QStringLiteral("<zq>\n") + text);
        FUZZ_CHECK(!unclosed.isEmpty(), QStringLiteral("no findings for an unclosed element"));
    }
    return 0;
}
