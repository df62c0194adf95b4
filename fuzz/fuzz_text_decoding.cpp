// The decoding of skin and project files in whatever encoding they come (UTF-8, UTF-16 and
// UTF-32 by their marks, anything else as Windows-1252). A file read without a warning must
// write back as exactly its own bytes: a silent change would destroy the user's text.

#include "FuzzSupport.h"

#include "platform/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TextFile::Decoded decoded = TextFile::DecodeDocument(bytes);
    if (decoded.binary) {
        FUZZ_CHECK(decoded.text.isEmpty(), QStringLiteral("a binary file gave a text"));
        FUZZ_CHECK(bytes.left(TextFile::BinaryProbeSize).contains('\0'),
                   QStringLiteral("binary without a NUL"));
        return 0;
    }
    FUZZ_CHECK(TextFile::CanEncode(decoded.text, decoded.encoding) || decoded.lossy,
               QStringLiteral("the file's own encoding cannot hold what was read from it"));
    const std::optional<QByteArray> again =
        TextFile::Encode(decoded.text, decoded.encoding, decoded.byteOrderMark);
    if (!decoded.lossy) {
        FUZZ_CHECK(again.has_value(), QStringLiteral("no bytes for a text read without a warning"));
        FUZZ_CHECK(*again == bytes, QStringLiteral("decode then encode changed the bytes (%1 encoding)")
                                        .arg(TextFile::EncodingName(decoded.encoding)));
    }
    // Whatever was read, its bytes read back as the same text.
    if (again) {
        const TextFile::Decoded back = TextFile::DecodeDocument(*again);
        if (!back.binary)
            FUZZ_CHECK(back.text == decoded.text || decoded.lossy,
                       QStringLiteral("the written bytes read back as another text"));
    }
    return 0;
}
