#include "platform/TextFile.h"

#include "platform/XmlDeclaration.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstring>

namespace TextFile {

namespace {

// The offset of the first byte sequence that is not UTF-8, or -1. Runs of plain ASCII, the
// bulk of any skin, are skipped eight bytes at a time.
qsizetype firstInvalidUtf8(const unsigned char* p, qsizetype n)
{
    qsizetype i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            quint64 word;
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = p[i];
        int extra = 0;
        unsigned int code = 0;
        unsigned int minimum = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
            minimum = 0x10000;
        } else {
            return i;
        }
        if (i + extra >= n)
            return i;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = p[i + k];
            if ((cc & 0xC0) != 0x80)
                return i;
            code = (code << 6) | (cc & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return i;
        i += extra + 1;
    }
    return -1;
}

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. The five bytes it leaves undefined
// map to the control characters of the same value, as Windows itself does, so every byte
// reads as a character and writes back unchanged.
constexpr char16_t Windows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                          0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decodeWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        out[i] = b >= 0x80 && b < 0xA0 ? Windows1252High[b - 0x80] : char16_t(b);
    }
    return text;
}

std::optional<QByteArray> encodeWindows1252(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes[i] = static_cast<char>(c);
            continue;
        }
        int found = -1;
        for (int k = 0; k < 32; ++k) {
            if (Windows1252High[k] == c) {
                found = k;
                break;
            }
        }
        if (found < 0)
            return std::nullopt;
        bytes[i] = static_cast<char>(0x80 + found);
    }
    return bytes;
}

// UTF-16 code units are taken as they stand, unpaired surrogates too, so that they write back
// as the same bytes.
QString decodeUtf16(const QByteArray& bytes, qsizetype from, bool bigEndian, QByteArray& trailing)
{
    const qsizetype units = (bytes.size() - from) / 2;
    QString text(units, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + from;
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned a = p[2 * i];
        const unsigned b = p[2 * i + 1];
        out[i] = static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    }
    trailing = bytes.sliced(from + 2 * units);
    return text;
}

QString decodeUtf32(const QByteArray& bytes, qsizetype from, bool bigEndian, bool& lossy,
                    QByteArray& trailing)
{
    QString text;
    text.reserve((bytes.size() - from) / 4);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + from;
    const qsizetype units = (bytes.size() - from) / 4;
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned char* q = p + 4 * i;
        const char32_t code =
            bigEndian
                ? (char32_t(q[0]) << 24) | (char32_t(q[1]) << 16) | (char32_t(q[2]) << 8) | char32_t(q[3])
                : (char32_t(q[3]) << 24) | (char32_t(q[2]) << 16) | (char32_t(q[1]) << 8) | char32_t(q[0]);
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            lossy = true;
            text.append(QChar::ReplacementCharacter);
        } else {
            text.append(QChar::fromUcs4(code));
        }
    }
    trailing = bytes.sliced(from + 4 * units);
    return text;
}

// Reads the bytes by a converter Qt knows by that name; false when none does, or when the text
// it reads does not declare that name where the bytes did. Qt's converters put U+001A
// (SUBSTITUTE) where the bytes hold no character of the encoding; XML allows no such control
// in a text, so once the converter found a fault every one is a fault.
bool decodeNamed(const QByteArray& bytes, const QString& name, DeclarationAt declaration, Decoded& d)
{
    QStringDecoder decoder(qPrintable(name));
    if (!decoder.isValid())
        return false;
    QString text = decoder(bytes);
    if (XmlDeclaration::DeclaredIn(text, declaration == DeclarationAt::ALine) != name)
        return false;
    d.encoding = Encoding::Named;
    d.encodingName = name;
    d.text = std::move(text);
    if (decoder.hasError()) {
        d.lossy = true;
        d.text.replace(QChar(0x1A), QChar::ReplacementCharacter);
    } else {
        // Bytes that read as a character the converter writes otherwise would not come back.
        QStringEncoder encoder(qPrintable(name));
        d.lossy = d.rewritten = QByteArray(encoder(d.text)) != bytes;
    }
    return true;
}

void appendUnit(QByteArray& out, quint32 value, int size, bool bigEndian)
{
    for (int k = 0; k < size; ++k) {
        const int shift = bigEndian ? 8 * (size - 1 - k) : 8 * k;
        out.append(static_cast<char>((value >> shift) & 0xFF));
    }
}

// Whether what follows a UTF-16 or UTF-32 mark of that many bytes reads as UTF-8 text.
bool utf8BehindMark(const QByteArray& bytes, qsizetype mark)
{
    const QByteArrayView rest = QByteArrayView(bytes).sliced(mark);
    return !rest.isEmpty() && !rest.first(std::min(rest.size(), BinaryProbeSize)).contains('\0') &&
           IsUtf8(rest);
}

} // namespace

Decoded DecodeDocument(const QByteArray& bytes, DeclarationAt declaration)
{
    Decoded d;
    const auto starts = [&bytes](const char* mark, qsizetype n) {
        return bytes.startsWith(QByteArrayView(mark, n));
    };
    // UTF-32LE's mark begins with UTF-16LE's: the longer one is tried first.
    if (starts("\xFF\xFE\0\0", 4)) {
        d.encoding = Encoding::Utf32LE;
        d.byteOrderMark = true;
        d.text = decodeUtf32(bytes, 4, false, d.lossy, d.trailingBytes);
        d.markDisagrees = utf8BehindMark(bytes, 4);
        return d;
    }
    if (starts("\0\0\xFE\xFF", 4)) {
        d.encoding = Encoding::Utf32BE;
        d.byteOrderMark = true;
        d.text = decodeUtf32(bytes, 4, true, d.lossy, d.trailingBytes);
        d.markDisagrees = utf8BehindMark(bytes, 4);
        return d;
    }
    if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2)) {
        const bool big = bytes.at(0) == '\xFE';
        d.encoding = big ? Encoding::Utf16BE : Encoding::Utf16LE;
        d.byteOrderMark = true;
        d.text = decodeUtf16(bytes, 2, big, d.trailingBytes);
        d.markDisagrees = utf8BehindMark(bytes, 2);
        return d;
    }
    if (bytes.left(BinaryProbeSize).contains('\0')) {
        d.binary = true;
        return d;
    }
    if (!bytes.startsWith("\xEF\xBB\xBF")) {
        const QString declared = XmlDeclaration::DeclaredIn(bytes, declaration == DeclarationAt::ALine);
        if (!declared.isEmpty() && !XmlDeclaration::ReadByOwnRules(declared)) {
            if (decodeNamed(bytes, declared, declaration, d))
                return d;
            d.unknownDeclaration = declared;
        }
    }
    if (IsUtf8(bytes)) {
        d.byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
        // The mark is taken off here: a second one belongs to the text and is kept.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        d.text = utf8(d.byteOrderMark ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes));
        return d;
    }
    d.encoding = Encoding::Windows1252;
    d.text = decodeWindows1252(bytes);
    return d;
}

bool ConverterKnows(const QString& name)
{
    return !name.isEmpty() && QStringEncoder(qPrintable(name)).isValid();
}

std::optional<QByteArray> Encode(QStringView text, Encoding encoding, bool byteOrderMark, const QString& name)
{
    QByteArray out;
    switch (encoding) {
    case Encoding::Named: {
        // Some converters put a stand-in for a character they cannot write without saying so:
        // the bytes must read back as the text.
        QStringEncoder encoder(qPrintable(name));
        QStringDecoder decoder(qPrintable(name));
        if (!encoder.isValid() || !decoder.isValid())
            return std::nullopt;
        out = encoder(text);
        if (encoder.hasError() || QString(decoder(out)) != text || decoder.hasError())
            return std::nullopt;
        return out;
    }
    case Encoding::Utf8:
        if (byteOrderMark)
            out = QByteArray("\xEF\xBB\xBF");
        out += text.toUtf8();
        return out;
    case Encoding::Windows1252:
        return encodeWindows1252(text);
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool big = encoding == Encoding::Utf16BE;
        out.reserve(2 * text.size() + 2);
        if (byteOrderMark)
            appendUnit(out, 0xFEFF, 2, big);
        for (QChar c : text)
            appendUnit(out, c.unicode(), 2, big);
        return out;
    }
    case Encoding::Utf32LE:
    case Encoding::Utf32BE: {
        const bool big = encoding == Encoding::Utf32BE;
        out.reserve(4 * text.size() + 4);
        if (byteOrderMark)
            appendUnit(out, 0xFEFF, 4, big);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            char32_t code = c.unicode();
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                code = QChar::surrogateToUcs4(c, text.at(i + 1));
                ++i;
            } else if (c.isSurrogate()) {
                return std::nullopt;
            }
            appendUnit(out, code, 4, big);
        }
        return out;
    }
    }
    return std::nullopt;
}

bool CanEncode(QStringView text, Encoding encoding, const QString& name)
{
    switch (encoding) {
    case Encoding::Utf8:
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        return true;
    case Encoding::Windows1252:
    case Encoding::Utf32LE:
    case Encoding::Utf32BE:
    case Encoding::Named:
        break;
    }
    return Encode(text, encoding, false, name).has_value();
}

QString EncodingName(Encoding encoding, const QString& name)
{
    switch (encoding) {
    case Encoding::Named:
        return name;
    case Encoding::Utf8:
        return QStringLiteral("UTF-8");
    case Encoding::Utf16LE:
        return QStringLiteral("UTF-16LE");
    case Encoding::Utf16BE:
        return QStringLiteral("UTF-16BE");
    case Encoding::Utf32LE:
        return QStringLiteral("UTF-32LE");
    case Encoding::Utf32BE:
        return QStringLiteral("UTF-32BE");
    case Encoding::Windows1252:
        return QStringLiteral("Windows-1252");
    }
    return QString();
}

bool IsUtf8(QByteArrayView bytes, int* line, int* column)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype bad = firstInvalidUtf8(p, bytes.size());
    if (bad < 0)
        return true;
    // Everything before the fault is UTF-8: count its lines and characters.
    int ln = 1;
    int col = 1;
    for (qsizetype i = 0; i < bad; ++i) {
        if (p[i] == '\n') {
            ++ln;
            col = 1;
        } else if ((p[i] & 0xC0) != 0x80) {
            ++col;
        }
    }
    if (line)
        *line = ln;
    if (column)
        *column = col;
    return false;
}

QByteArray WithoutByteOrderMark(const QByteArray& bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

namespace {

// The whole file's bytes; false, with the reason, for anything but a readable regular file.
bool readBytes(const QString& path, QByteArray& bytes, QString* error)
{
    // Opening a pipe or a device would wait for a writer, or read for ever.
    const QString notAFile = NotAFileReason(path);
    if (!notAFile.isEmpty()) {
        if (error)
            *error = notAFile;
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    bytes = file.readAll();
    return true;
}

} // namespace

bool ReadText(const QString& path, QString& text, QString* error)
{
    QByteArray bytes;
    if (!readBytes(path, bytes, error))
        return false;
    text = Decode(bytes);
    return true;
}

QString NotAFileReason(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("Is a folder");
    if (info.exists() && !info.isFile())
        return QStringLiteral("Not a regular file");
    if (!info.exists() && info.isSymLink()) {
        // A dangling link or a loop of links: the system tells which.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return file.errorString();
    }
    return QString();
}

bool ReadDocument(const QString& path, Decoded& decoded, QString* error, DeclarationAt declaration)
{
    QByteArray bytes;
    if (!readBytes(path, bytes, error))
        return false;
    decoded = DecodeDocument(bytes, declaration);
    decoded.stamp = FileStamp::Of(path, bytes);
    bytes.clear();
    if (decoded.binary) {
        if (error)
            *error = QStringLiteral("It is a binary file (it holds NUL bytes), not a text.");
        return false;
    }
    return true;
}

QString Decode(const QByteArray& bytes)
{
    // Qt's UTF-8 decoder skips one leading byte-order mark itself.
    return QString::fromUtf8(bytes);
}

QList<QStringView> SplitLineViews(QStringView text)
{
    QList<QStringView> lines;
    const QChar* data = text.data();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = data[i];
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < size && data[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    lines.append(text.mid(start));
    return lines;
}

QStringList SplitLines(const QString& text)
{
    const QList<QStringView> views = SplitLineViews(text);
    QStringList lines;
    lines.reserve(views.size());
    for (QStringView view : views)
        lines.append(view.toString());
    return lines;
}

} // namespace TextFile
