// Finding a skin text's root element and the place a new element goes, in an editor text that
// need not be well-formed: the root starts at a "<" of the text, its end tag is an end tag after
// it, and a new element placed for any caret lands inside the root, never past its end tag.

#include "FuzzSupport.h"

#include "element/RootExtent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::Text(data, size);
    const RootExtent::Span root = RootExtent::Find(text);
    if (!root.found) {
        FUZZ_CHECK(!RootExtent::ForNewElement(text, 0, QStringLiteral("  ")).moved,
                   QStringLiteral("a place moved without a root"));
        return 0;
    }
    FUZZ_CHECK(root.start >= 0 && root.start < text.size() && text.at(root.start) == QLatin1Char('<'),
               QStringLiteral("the root does not start at a \"<\""));
    FUZZ_CHECK(root.endTag < 0 ||
                   (root.endTag > root.start && text.mid(root.endTag, 2) == QLatin1String("</")),
               QStringLiteral("the root's end tag is no end tag after its start"));
    // A few carets: the text's ends, the root's ends, and some between.
    const qsizetype carets[] = {0, root.start, root.start + 1, root.endTag, text.size(), text.size() / 2};
    for (const qsizetype caret : carets) {
        if (caret < 0 || caret > text.size())
            continue;
        const RootExtent::Place place = RootExtent::ForNewElement(text, caret, QStringLiteral("\t"));
        if (!place.moved)
            continue;
        FUZZ_CHECK(root.endTag >= 0 && place.offset > root.start && place.offset <= root.endTag,
                   QStringLiteral("a new element placed at %1, outside the root %2..%3")
                       .arg(place.offset)
                       .arg(root.start)
                       .arg(root.endTag));
        FUZZ_CHECK(place.indent.trimmed().isEmpty(), QStringLiteral("an indentation that is not blank"));
    }
    return 0;
}
