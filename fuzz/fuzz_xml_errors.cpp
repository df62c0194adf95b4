// The error check of a skin text, which reads tags whole across lines, and the reader of a tag's
// extent that the picture highlighter uses. Besides not crashing on any text, the check must
// never report "no findings" for a text whose first line opens an element that nothing closes,
// and a tag's end must be a ">" of the text.

#include "FuzzSupport.h"

#include "skin/TagExtent.h"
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

    const QString blanked = TagExtent::BlankComments(text);
    FUZZ_CHECK(blanked.size() == text.size() &&
                   blanked.count(QLatin1Char('\n')) == text.count(QLatin1Char('\n')),
               QStringLiteral("blanking comments moved the lines"));
    const QStringList lines = blanked.split(QLatin1Char('\n'));
    // A few lines are enough: each look-up may read to the end of the text.
    for (int i = 0; i < lines.size() && i < 64; ++i) {
        const qsizetype open = lines.at(i).indexOf(QLatin1Char('<'));
        if (open < 0)
            continue;
        if (const auto end = TagExtent::Find(lines, i, open)) {
            FUZZ_CHECK(end->line >= i && end->line < lines.size() &&
                           end->column < lines.at(end->line).size() &&
                           lines.at(end->line).at(end->column) == QLatin1Char('>'),
                       QStringLiteral("a tag's end that is no \">\""));
        }
    }
    return 0;
}
