// The decoding of skin and project files in whatever encoding they come: UTF-8, UTF-16 and
// UTF-32 by their marks, the encoding an XML declaration names when one of Qt's converters knows
// it (the declaration in ASCII or in EBCDIC), anything else as Windows-1252. A file read without
// a warning must write back as exactly its own bytes: a silent change would destroy the user's
// text.

#include "FuzzSupport.h"

#include "platform/TextFile.h"
#include "platform/XmlDeclaration.h"

namespace {

// The bytes read as a document whose declaration stands at its start (a skin text) or at the
// start of a line (a project).
void decodeAs(const QByteArray& bytes, TextFile::DeclarationAt at);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    decodeAs(bytes, TextFile::DeclarationAt::Start);
    decodeAs(bytes, TextFile::DeclarationAt::ALine);
    return 0;
}

namespace {

void decodeAs(const QByteArray& bytes, TextFile::DeclarationAt at)
{
    const bool onALine = at == TextFile::DeclarationAt::ALine;
    const TextFile::Decoded decoded = TextFile::DecodeDocument(bytes, at);
    if (decoded.binary) {
        FUZZ_CHECK(decoded.text.isEmpty(), QStringLiteral("a binary file gave a text"));
        FUZZ_CHECK(bytes.left(TextFile::BinaryProbeSize).contains('\0'),
                   QStringLiteral("binary without a NUL"));
        return;
    }
    const QString& name = decoded.encodingName;
    if (decoded.encoding == TextFile::Encoding::Named) {
        // Only a declaration the converter reads back names the encoding.
        FUZZ_CHECK(!name.isEmpty() && name == XmlDeclaration::DeclaredIn(bytes, onALine) &&
                       name == XmlDeclaration::DeclaredIn(decoded.text, onALine),
                   QStringLiteral("read as \"%1\", which the bytes do not declare").arg(name));
        FUZZ_CHECK(!XmlDeclaration::ReadByOwnRules(name),
                   QStringLiteral("\"%1\" went to a converter though the program reads it itself").arg(name));
        FUZZ_CHECK(onALine || decoded.text.startsWith(QLatin1String("<?xml")),
                   QStringLiteral("read as \"%1\" into a text without its declaration").arg(name));
        FUZZ_CHECK(!decoded.byteOrderMark && !decoded.markDisagrees,
                   QStringLiteral("a byte-order mark on a named encoding"));
    } else {
        FUZZ_CHECK(name.isEmpty(), QStringLiteral("a name given to one of the program's own encodings"));
    }
    FUZZ_CHECK(!decoded.rewritten || (decoded.lossy && decoded.encoding == TextFile::Encoding::Named),
               QStringLiteral("bytes said to be written otherwise that are not"));
    FUZZ_CHECK(!decoded.markDisagrees || decoded.byteOrderMark,
               QStringLiteral("a mark said to disagree where there is none"));
    if (!decoded.unknownDeclaration.isEmpty())
        FUZZ_CHECK(!TextFile::ConverterKnows(decoded.unknownDeclaration) ||
                       decoded.encoding != TextFile::Encoding::Named,
                   QStringLiteral("a known declaration said to be unknown"));
    FUZZ_CHECK(TextFile::CanEncode(decoded.text, decoded.encoding, name) || decoded.lossy,
               QStringLiteral("the file's own encoding cannot hold what was read from it"));
    const std::optional<QByteArray> again =
        TextFile::Encode(decoded.text, decoded.encoding, decoded.byteOrderMark, name);
    if (!decoded.lossy) {
        FUZZ_CHECK(again.has_value(), QStringLiteral("no bytes for a text read without a warning"));
        // A cut last character is kept aside as its bytes, written back after the text.
        FUZZ_CHECK(*again + decoded.trailingBytes == bytes,
                   QStringLiteral("decode then encode changed the bytes (%1 encoding)")
                       .arg(TextFile::EncodingName(decoded.encoding, name)));
    }
    // Whatever was read, its bytes read back as the same text.
    if (again) {
        const TextFile::Decoded back = TextFile::DecodeDocument(*again, at);
        if (!back.binary)
            FUZZ_CHECK(back.text == decoded.text || decoded.lossy,
                       QStringLiteral("the written bytes read back as another text"));
    }
}

} // namespace
