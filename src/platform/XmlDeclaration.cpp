#include "platform/XmlDeclaration.h"

#include <QStringDecoder>
#include <algorithm>

namespace XmlDeclaration {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

enum class Family { Utf8, Utf16, Utf32, Windows1252, Other };

// An encoding's name as the tables spell it: lower case, without separators.
QString keyOf(QStringView name)
{
    QString key;
    for (QChar c : name)
        if (c != u'-' && c != u'_' && c != u' ' && c != u':')
            key += c.toLower();
    return key;
}

Family familyOf(QStringView name)
{
    const QString key = keyOf(name);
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
    case TextFile::Encoding::Named:
        break;
    }
    return Family::Other;
}

// A single-byte encoding that a file read as Windows-1252 may declare: how it reads each byte
// from 0x80 (0: no character).
struct SingleByte
{
    const char* const* names; // the names it goes by, as familyOf's keys
    char16_t (*reads)(unsigned char byte);
};

char16_t readsLatin1(unsigned char byte)
{
    return byte;
}

char16_t readsAscii(unsigned char)
{
    return 0;
}

char16_t readsLatin9(unsigned char byte)
{
    switch (byte) {
    case 0xA4:
        return 0x20AC;
    case 0xA6:
        return 0x0160;
    case 0xA8:
        return 0x0161;
    case 0xB4:
        return 0x017D;
    case 0xB8:
        return 0x017E;
    case 0xBC:
        return 0x0152;
    case 0xBD:
        return 0x0153;
    case 0xBE:
        return 0x0178;
    default:
        return byte;
    }
}

const char* const kLatin1Names[] = {"iso88591", "iso885911987", "latin1",      "l1",   "cp819",
                                    "ibm819",   "isoir100",     "csisolatin1", nullptr};
const char* const kAsciiNames[] = {"usascii", "ascii",   "ansix3.41968", "iso646us", "cp367",
                                   "ibm367",  "csascii", "us",           nullptr};
const char* const kLatin9Names[] = {"iso885915", "latin9", "l9", "latin0", "csisolatin9", nullptr};

const SingleByte kSingleBytes[] = {
    {kLatin1Names, readsLatin1}, {kAsciiNames, readsAscii}, {kLatin9Names, readsLatin9}};

const SingleByte* singleByte(QStringView name)
{
    const QString key = keyOf(name);
    for (const SingleByte& encoding : kSingleBytes)
        for (const char* const* known = encoding.names; *known; ++known)
            if (key == QLatin1String(*known))
                return &encoding;
    return nullptr;
}

// The Windows-1252 byte of a character beyond ASCII; 0 when it has none.
unsigned char windows1252Byte(QChar c)
{
    if (c.unicode() >= 0xA0 && c.unicode() <= 0xFF)
        return static_cast<unsigned char>(c.unicode());
    const std::optional<QByteArray> bytes =
        TextFile::Encode(QStringView(&c, 1), TextFile::Encoding::Windows1252, false);
    return bytes && bytes->size() == 1 ? static_cast<unsigned char>(bytes->at(0)) : 0;
}

// Whether a reader that follows the declared single-byte encoding reads a text written as
// Windows-1252 as the same text, or as near as its bytes allow. A character whose byte it reads
// as no character or as a control (a euro sign under ISO-8859-1) is misread, and the declaration
// must say windows-1252; but a character whose byte it reads as another character of its own
// (Windows-1252's currency sign, which ISO-8859-15 reads as a euro sign) is the file's own byte
// of that encoding, read here as Windows-1252, and windows-1252 would make every reader misread
// it: then the declaration stays.
bool readsTheSame(const SingleByte& declared, QStringView text)
{
    bool misread = false;
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            continue;
        const unsigned char byte = windows1252Byte(c);
        if (byte == 0)
            continue;
        const char16_t read = declared.reads(byte);
        if (read == c.unicode())
            continue;
        if (read != 0 && (read < 0x80 || read > 0x9F))
            return true;
        misread = true;
    }
    return !misread;
}

} // namespace

EncodingName Find(QStringView text)
{
    EncodingName found;
    if (!text.startsWith(QLatin1String("<?xml")) || text.size() < 6 || !isBlank(text.at(5)))
        return found;
    // The declaration ends at "?>"; a text cut short in it (or a stray "<" or ">") ends the
    // search too.
    qsizetype i = 5;
    QChar quote;
    while (i < text.size()) {
        const QChar c = text.at(i);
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

QString NameOf(TextFile::Encoding encoding, const QString& name)
{
    if (encoding == TextFile::Encoding::Named)
        return name;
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

bool ReadByOwnRules(QStringView declared)
{
    if (familyOf(declared) != Family::Other)
        return true;
    const SingleByte* single = singleByte(declared);
    return single && single->reads != readsLatin9;
}

QString DeclaredIn(QStringView text, bool onALine)
{
    // A project's header is short: the skin text it holds begins within its first characters.
    constexpr qsizetype kHeader = 65536;
    qsizetype at = text.startsWith(QLatin1String("<?xml")) ? 0 : -1;
    if (at < 0 && onALine) {
        const QStringView head = text.left(kHeader);
        for (const char* lineStart : {"\n<?xml", "\r<?xml"}) {
            const qsizetype found = head.indexOf(QLatin1String(lineStart));
            if (found >= 0 && (at < 0 || found + 1 < at))
                at = found + 1;
        }
    }
    // A declaration is short: its name stands within its first characters.
    return at < 0 ? QString() : Find(text.mid(at, 1024)).name;
}

QString DeclaredIn(QByteArrayView bytes, bool onALine)
{
    const QByteArrayView head = bytes.first(std::min<qsizetype>(bytes.size(), 65536));
    if (head.startsWith("\x4C\x6F\xA7\x94")) {
        // The characters of a declaration are alike in every EBCDIC code page.
        QStringDecoder ebcdic("IBM037");
        if (ebcdic.isValid())
            return Find(QString(ebcdic(head.first(std::min<qsizetype>(head.size(), 1024))))).name;
    }
    return DeclaredIn(QString::fromLatin1(head), onALine);
}

bool Describes(QStringView declared, TextFile::Encoding written, QStringView text, const QString& writtenName)
{
    if (written == TextFile::Encoding::Named)
        return keyOf(declared) == keyOf(writtenName);
    const Family named = familyOf(declared);
    const Family is = familyOf(written);
    if (named == is)
        return true;
    if (is == Family::Windows1252 && named == Family::Other) {
        // Other encodings keep their name: the file's bytes are written as they were read.
        const SingleByte* declaredEncoding = singleByte(declared);
        return !declaredEncoding || readsTheSame(*declaredEncoding, text);
    }
    const bool asciiWriter = is == Family::Utf8 || is == Family::Windows1252;
    const bool asciiReader = named == Family::Utf8 || named == Family::Windows1252 || named == Family::Other;
    return asciiWriter && asciiReader &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace XmlDeclaration
