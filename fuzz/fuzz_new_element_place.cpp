// The place a new element goes in an editor text that need not be well-formed: never before the
// caret, never past the text's end, and when moved, just past a ">" (of a tag, a comment, a
// section or an instruction), at the start of a line, or before the "<" that ends a text.

#include "FuzzSupport.h"

#include "element/NewElementPlace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::Text(data, size);
    const qsizetype carets[] = {0, 1, text.size() / 3, text.size() / 2, text.size() - 1, text.size()};
    for (const qsizetype caret : carets) {
        if (caret < 0 || caret > text.size())
            continue;
        const qsizetype place = NewElementPlace::OutsideMarkup(text, caret);
        FUZZ_CHECK(place >= caret && place <= text.size(),
                   QStringLiteral("a caret at %1 placed at %2 of %3").arg(caret).arg(place).arg(text.size()));
        if (place == caret || place == text.size())
            continue;
        const QChar before = text.at(place - 1);
        FUZZ_CHECK(
            before == QLatin1Char('>') || before == QLatin1Char('\n') || before == QLatin1Char('\r') ||
                text.at(place) == QLatin1Char('<'),
            QStringLiteral("a caret at %1 placed at %2, after neither a tag nor a line end, nor before a tag")
                .arg(caret)
                .arg(place));
    }
    return 0;
}
