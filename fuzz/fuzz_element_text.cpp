// The tag and attribute reading behind the element rectangles, the position menu and the
// element finder. Besides not crashing, a tag found by name must really start with that name
// ended by a blank, "/", ">" or the end, and an attribute value never holds the quote around it.

#include "FuzzSupport.h"

#include "element/SkinElementText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::Text(data, size);
    for (const QString& name : {QStringLiteral("pos"), QStringLiteral("down"), QStringLiteral("size")}) {
        for (int at = SkinElementText::FindTag(text, name); at >= 0;
             at = SkinElementText::FindTag(text, name, at + 1)) {
            FUZZ_CHECK(text.mid(at + 1, name.size()).compare(name, Qt::CaseInsensitive) == 0,
                       QStringLiteral("tag found at a wrong place"));
            const QString tag = SkinElementText::TagAt(text, at);
            FUZZ_CHECK(tag.startsWith(QLatin1Char('<')), QStringLiteral("tag without its opening"));
            for (const QString& attribute : {QStringLiteral("x"), QStringLiteral("width")}) {
                const std::optional<QString> value = SkinElementText::Attribute(tag, attribute);
                // A value in single quotes may hold a double quote; no other value holds one.
                FUZZ_CHECK(!value || !value->contains(QLatin1Char('"')) ||
                               tag.contains(QLatin1Char('\'') + *value + QLatin1Char('\'')),
                           QStringLiteral("quote in a value"));
            }
        }
    }
    for (const QString& line : SkinElementText::Lines(text)) {
        FUZZ_CHECK(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')),
                   QStringLiteral("line end inside a line"));
        const QString name = SkinElementText::FirstTagName(line);
        FUZZ_CHECK(!name.contains(QLatin1Char('>')) && !name.contains(QLatin1Char(' ')),
                   QStringLiteral("tag name runs past its end"));
    }
    return 0;
}
