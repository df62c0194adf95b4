#pragma once

#include "platform/FileStamp.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// Reading text files and splitting texts into lines.
namespace TextFile {

// The program's one reading of UTF-8 bytes: a leading byte-order mark is dropped and a
// sequence that is not UTF-8 becomes U+FFFD. XML files, which must be exact, are refused by
// the XML reader instead.
QString Decode(const QByteArray& bytes);
// The bytes without a leading UTF-8 byte-order mark.
QByteArray WithoutByteOrderMark(const QByteArray& bytes);
// True when the bytes are well-formed UTF-8; otherwise the first bad sequence's 1-based line
// and column (counted in characters) go to line and column when given.
bool IsUtf8(QByteArrayView bytes, int* line = nullptr, int* column = nullptr);

// Reads a whole UTF-8 text file, dropping a byte-order mark. False when it cannot be opened
// (a folder cannot); the reason then goes to error when one is given.
bool ReadText(const QString& path, QString& text, QString* error = nullptr);

// ---- Documents in other encodings ----
// A document's bytes are kept as they were: its encoding is recognised on reading and used
// again on writing. Named is an encoding that one of Qt's converters knows by the name the
// text's XML declaration gives it (koi8-r, Shift_JIS, ISO-8859-5…).
enum class Encoding { Utf8, Utf16LE, Utf16BE, Utf32LE, Utf32BE, Windows1252, Named };

struct Decoded
{
    QString text;
    Encoding encoding = Encoding::Utf8;
    // The declared name of a Named encoding, as the converter is asked for it.
    QString encodingName;
    // A declared encoding no converter knows: the bytes were read as UTF-8 or Windows-1252.
    QString unknownDeclaration;
    // The file began with a byte-order mark (not part of text); writing puts it back.
    bool byteOrderMark = false;
    // A NUL byte in the first kilobytes: not a text file, text is empty.
    bool binary = false;
    // Bytes the encoding does not allow (a code point out of range, a sequence a named
    // encoding does not know) became U+FFFD: writing the text again would not give these bytes.
    bool lossy = false;
    // The bytes of a cut last character of UTF-16 or UTF-32: not part of the text, they are
    // written back after it as they were.
    QByteArray trailingBytes;
    // Lossy, though every byte read as a character: the converter writes some of those
    // characters with other bytes (a character with two codes, a shift left open at the end).
    bool rewritten = false;
    // The file begins with a UTF-16 or UTF-32 byte-order mark, but what follows is UTF-8 text
    // (valid UTF-8 without a NUL byte, which markup in UTF-16 or UTF-32 always holds): the
    // text was read as the mark says, and is misread.
    bool markDisagrees = false;
    // The file the bytes were read from, as it was then (ReadDocument only).
    FileStamp stamp;
};

// Where a document's XML declaration stands: at its very start (a skin text), or at the start of
// one of its lines (a project, whose header of its own comes before the skin text it holds).
enum class DeclarationAt { Start, ALine };

// How many leading bytes are looked at for a NUL.
inline constexpr qsizetype BinaryProbeSize = 8192;

// UTF-16 and UTF-32 by their byte-order marks; then the encoding the XML declaration names when
// a converter knows it and it is not one of the program's own; else UTF-8 (with or without a
// mark), and any other bytes as Windows-1252, which gives every byte a character, so nothing
// is lost.
Decoded DecodeDocument(const QByteArray& bytes, DeclarationAt declaration = DeclarationAt::Start);
// The bytes of a text in an encoding (a Named one by its name), with a leading byte-order mark
// when asked; nothing when the encoding cannot hold one of the text's characters.
std::optional<QByteArray> Encode(QStringView text, Encoding encoding, bool byteOrderMark,
                                 const QString& name = QString());
// True when one of Qt's converters knows the encoding by that name.
bool ConverterKnows(const QString& name);
// Reads a document's file in its own encoding. False when it cannot be opened or is binary;
// the reason (the system's, "Is a folder", "Not a regular file") then goes to error.
bool ReadDocument(const QString& path, Decoded& decoded, QString* error = nullptr,
                  DeclarationAt declaration = DeclarationAt::Start);
// Why a path cannot be read or written as a regular file: "Is a folder", "Not a regular
// file", or the system's reason for a loop of links; empty when nothing stands in the way.
QString NotAFileReason(const QString& path);
// True when the encoding can hold every character of the text.
bool CanEncode(QStringView text, Encoding encoding, const QString& name = QString());
// The encoding's usual name ("UTF-16LE", "Windows-1252"; a Named one's own).
QString EncodingName(Encoding encoding, const QString& name = QString());

// Splits a text at every line end (CR LF, CR or LF). A final line end gives a last, empty line.
QStringList SplitLines(const QString& text);
// The same lines as views into the text, which must outlive them; no line is copied.
QList<QStringView> SplitLineViews(QStringView text);

} // namespace TextFile
