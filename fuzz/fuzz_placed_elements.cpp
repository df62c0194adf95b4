// The placed elements Find Element chooses from, in a skin text that need not be well-formed:
// each lies inside the text, in the text's order without overlapping, starts at the "<" of a
// placed element type and ends at a ">".

#include "FuzzSupport.h"

#include "element/PlacedElements.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::Text(data, size);
    int previousEnd = 0;
    for (const PlacedElements::Element& element : PlacedElements::Scan(text)) {
        FUZZ_CHECK(element.start >= previousEnd && element.length > 0 &&
                       element.start + element.length <= text.size(),
                   QStringLiteral("element %1+%2 outside a text of %3 or before %4")
                       .arg(element.start)
                       .arg(element.length)
                       .arg(text.size())
                       .arg(previousEnd));
        FUZZ_CHECK(text.at(element.start) == QLatin1Char('<') &&
                       text.at(element.start + element.length - 1) == QLatin1Char('>'),
                   QStringLiteral("element at %1 is not a whole tag run").arg(element.start));
        int nameEnd = element.start + 1;
        while (nameEnd < text.size() && text.at(nameEnd).isLetter())
            ++nameEnd;
        FUZZ_CHECK(PlacedElements::IsPlacedType(text.mid(element.start + 1, nameEnd - element.start - 1)),
                   QStringLiteral("element at %1 is of no placed type").arg(element.start));
        previousEnd = element.start + element.length;
    }
    return 0;
}
