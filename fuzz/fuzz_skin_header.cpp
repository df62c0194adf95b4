// Finding the skin's start tag and header in an editor text that need not be well-formed: the
// span lies inside the text, starts at a skin start tag and holds that whole tag.

#include "FuzzSupport.h"

#include "element/SkinHeaderText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::Text(data, size);
    const SkinHeaderText::Span span = SkinHeaderText::Find(text);
    if (!span.found)
        return 0;
    FUZZ_CHECK(
        span.start >= 0 && span.length > 0 && span.start + span.length <= text.size(),
        QStringLiteral("span %1+%2 outside a text of %3").arg(span.start).arg(span.length).arg(text.size()));
    FUZZ_CHECK(span.tagLength > 0 && span.tagLength <= span.length,
               QStringLiteral("start tag outside the span"));
    FUZZ_CHECK(text.mid(span.start, 5).compare(QLatin1String("<skin"), Qt::CaseInsensitive) == 0,
               QStringLiteral("the span does not start at a skin tag"));
    FUZZ_CHECK(text.at(span.start + span.tagLength - 1) == QLatin1Char('>'),
               QStringLiteral("the tag is not closed"));
    return 0;
}
