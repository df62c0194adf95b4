/*
 * Locates the encoding name inside a text's XML declaration, supplies the name to declare for a
 * file encoding, and judges whether a declared name fits the encoding a text is written in. Names
 * and encodings are both reduced to a family first, so spelling variants and byte order play no
 * part in the comparison. The search reports positions within the text it was given.
 */
#include "document/XmlDeclaration.h"

#include <algorithm>

namespace XmlDeclaration {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

enum class Family { Utf8, Utf16, Utf32, Windows1252, Other };

// Letter case, hyphens, underscores and spaces are dropped before comparing, so "ISO-10646-UCS-2"
// becomes "iso10646ucs2". The prefix tests also take in names with a byte order, such as
// "UTF-16LE". An empty or unlisted name is Other.
Family familyOf(QStringView name)
{
    QString key;
    for (QChar c : name)
        if (c != u'-' && c != u'_' && c != u' ')
            key += c.toLower();
    if (key == QLatin1String("utf8"))
        return Family::Utf8;
    if (key.startsWith(QLatin1String("utf16")) || key == QLatin1String("ucs2") ||
        key == QLatin1String("iso10646ucs2") || key == QLatin1String("unicode"))
        return Family::Utf16;
    if (key.startsWith(QLatin1String("utf32")) || key == QLatin1String("ucs4") ||
        key == QLatin1String("iso10646ucs4"))
        return Family::Utf32;
    if (key == QLatin1String("windows1252") || key == QLatin1String("cp1252") ||
        key == QLatin1String("xcp1252"))
        return Family::Windows1252;
    return Family::Other;
}

Family familyOf(TextFile::Encoding encoding)
{
    switch (encoding) {
    case TextFile::Encoding::Utf8:
        return Family::Utf8;
    case TextFile::Encoding::Utf16LE:
    case TextFile::Encoding::Utf16BE:
        return Family::Utf16;
    case TextFile::Encoding::Utf32LE:
    case TextFile::Encoding::Utf32BE:
        return Family::Utf32;
    case TextFile::Encoding::Windows1252:
        return Family::Windows1252;
    }
    return Family::Other;
}

} // namespace

EncodingName Find(QStringView text)
{
    EncodingName found;
    // The blank required at index 5 keeps out "<?xml-stylesheet". The match is at the very start,
    // so a text with anything before the declaration yields an empty result.
    if (!text.startsWith(QLatin1String("<?xml")) || text.size() < 6 || !isBlank(text.at(5)))
        return found;
    // The declaration ends at "?>"; a text cut short in it (or a stray "<" or ">") ends the
    // search too.
    qsizetype i = 5;
    QChar quote;
    while (i < text.size()) {
        const QChar c = text.at(i);
        // Quoted values are skipped whole, so neither "encoding" nor "?>" inside one is taken for
        // markup.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            ++i;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            ++i;
            continue;
        }
        if (c == u'<' || c == u'>' || (c == u'?' && i + 1 < text.size() && text.at(i + 1) == u'>'))
            return found;
        // The blank before the word rejects longer names that merely end in "encoding". The first
        // match settles the search, even when no well-formed value follows it.
        if (isBlank(text.at(i - 1)) && text.mid(i).startsWith(QLatin1String("encoding"))) {
            qsizetype k = i + 8;
            while (k < text.size() && isBlank(text.at(k)))
                ++k;
            if (k < text.size() && text.at(k) == u'=') {
                ++k;
                while (k < text.size() && isBlank(text.at(k)))
                    ++k;
                if (k < text.size() && (text.at(k) == u'"' || text.at(k) == u'\'')) {
                    const QChar q = text.at(k);
                    const qsizetype start = k + 1;
                    qsizetype end = start;
                    while (end < text.size() && text.at(end) != q && text.at(end) != u'<' &&
                           text.at(end) != u'>')
                        ++end;
                    // Only the matching quote completes the value; otherwise the result stays
                    // empty. In <?xml version="1.0" encoding="UTF-8"?> start is 30 and length 5.
                    if (end < text.size() && text.at(end) == q) {
                        found.start = start;
                        found.length = end - start;
                        found.name = text.mid(start, end - start).toString();
                    }
                }
            }
            return found;
        }
        ++i;
    }
    return found;
}

QString NameOf(TextFile::Encoding encoding)
{
    switch (familyOf(encoding)) {
    case Family::Utf16:
        return QStringLiteral("UTF-16");
    case Family::Utf32:
        return QStringLiteral("UTF-32");
    case Family::Windows1252:
        return QStringLiteral("windows-1252");
    case Family::Utf8:
    case Family::Other:
        break;
    }
    return QStringLiteral("UTF-8");
}

bool Describes(QStringView declared, TextFile::Encoding written, QStringView text)
{
    const Family named = familyOf(declared);
    const Family is = familyOf(written);
    if (named == is)
        return true;
    // A windows-1252 file accepts any name outside the known families, such as "ISO-8859-1",
    // whatever characters the text holds.
    if (is == Family::Windows1252 && named == Family::Other)
        return true;
    // UTF-8 and windows-1252 write characters below 0x80 as the same single bytes, so for such a
    // text either name fits, and an unlisted name is taken to fit too. One "é" (0xE9) is enough to
    // make a UTF-8 file declared as windows-1252 fail.
    const bool asciiWriter = is == Family::Utf8 || is == Family::Windows1252;
    const bool asciiReader = named == Family::Utf8 || named == Family::Windows1252 || named == Family::Other;
    return asciiWriter && asciiReader &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace XmlDeclaration
