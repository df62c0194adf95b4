/*
 * Checks how bytes become text and how text becomes bytes again. Plain decoding takes the bytes as
 * UTF-8 and replaces what is bad, while document decoding picks an encoding from a byte-order
 * mark, a declaration or the bytes themselves and returns it with the text. Encode needs those
 * returned values to give back the same bytes, which the table tests check. Other tests cover
 * input that cannot be read whole: binary files, impossible characters, a cut last character, and
 * paths that hold no readable text.
 */
#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {

struct DecodeCase
{
    const char* name;
    QByteArray bytes;
    QString text;
};

TEST(TextFileTest, DecodeDropsOneLeadingMarkAndReplacesBadBytes)
{
    // The mark is U+FEFF. Only one at the very start is dropped, so the second of two, or one
    // after an x, stays in the text as a character.
    const DecodeCase cases[] = {
        {"plain", QByteArray("a\nb"), QStringLiteral("a\nb")},
        {"mark dropped", QByteArray("\xEF\xBB\xBF<skin>"), QStringLiteral("<skin>")},
        {"only the first mark", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx"), QString(QChar(0xFEFF)) + u'x'},
        {"mark inside kept", QByteArray("x\xEF\xBB\xBF"), QStringLiteral("x") + QChar(0xFEFF)},
        {"bad byte replaced", QByteArray("a\xFFz"), QStringLiteral("a") + QChar(0xFFFD) + u'z'},
        {"empty", QByteArray(), QString()},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(TextFile::Decode(c.bytes), c.text) << c.name;
}

TEST(TextFileTest, ReadTextDecodesLikeDecodeAndRefusesAFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBFline\r\nnext");
    // Closing writes out the buffered bytes, which the read by path below depends on.
    file.close();

    QString text;
    ASSERT_TRUE(TextFile::ReadText(path, text));
    EXPECT_EQ(text, QStringLiteral("line\r\nnext"));
    // ReadText leaves the carriage return and line feed in place. SplitLines takes the two as one
    // line end, so no carriage return is left on the first line.
    EXPECT_EQ(TextFile::SplitLines(text), (QStringList{QStringLiteral("line"), QStringLiteral("next")}));

    QString error;
    EXPECT_FALSE(TextFile::ReadText(dir.path(), text, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

namespace {

TEST(TextFileTest, IsUtf8FindsTheFirstBadSequence)
{
    // Line and column count from 1, and the column counts characters, not bytes: after the
    // two-byte é the stray 0xC3 stands at column 2. Good input ends with 0 in both.
    const struct
    {
        QByteArray bytes;
        bool ok;
        int line;
        int column;
    } cases[] = {
        {QByteArray("plain ascii that runs past eight bytes"), true, 0, 0},
        {QByteArray("a\xC3\xA9z"), true, 0, 0},
        {QByteArray("ab\ncd\xFF"), false, 2, 3},
        {QByteArray("\xC3\xA9\xC3"), false, 1, 2},     // cut short
        {QByteArray("x\xC0\x80"), false, 1, 2},        // over-long
        {QByteArray("\xED\xA0\x80"), false, 1, 1},     // a surrogate
        {QByteArray("\xF4\x90\x80\x80"), false, 1, 1}, // past U+10FFFF
    };
    for (const auto& c : cases) {
        int line = 0;
        int column = 0;
        EXPECT_EQ(TextFile::IsUtf8(c.bytes, &line, &column), c.ok) << c.bytes.toHex().constData();
        EXPECT_EQ(line, c.line) << c.bytes.toHex().constData();
        EXPECT_EQ(column, c.column) << c.bytes.toHex().constData();
    }
    EXPECT_EQ(TextFile::WithoutByteOrderMark(QByteArray("\xEF\xBB\xBFx")), QByteArray("x"));
    EXPECT_EQ(TextFile::WithoutByteOrderMark(QByteArray("x")), QByteArray("x"));
}

} // namespace

namespace {

struct DocumentCase
{
    const char* name;
    QByteArray bytes;
    QString text;
    TextFile::Encoding encoding;
    bool mark;
};

// "é" and "€" in each encoding the documents may come in.
TEST(TextFileTest, DocumentsAreReadInTheirOwnEncodingAndWrittenBackByteForByte)
{
    const QString text = QStringLiteral("<a v=\"\u00E9\u20AC\"/>\n");
    // Literals that hold NULs are given a length, since QByteArray would otherwise stop at the
    // first one. The UTF-16 rows are a mark of 2 bytes and 12 units of 2, hence 26. The UTF-32LE
    // mark begins with the two bytes of the UTF-16LE mark, so the longer one has to be ruled out
    // before the shorter one is accepted.
    const DocumentCase cases[] = {
        {"UTF-8", text.toUtf8(), text, TextFile::Encoding::Utf8, false},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + text.toUtf8(), text, TextFile::Encoding::Utf8, true},
        {"two marks: the second is text", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx"),
         QString(QChar(0xFEFF)) + u'x', TextFile::Encoding::Utf8, true},
        {"Windows-1252", QByteArray("<a v=\"\xE9\x80\"/>\n"), text, TextFile::Encoding::Windows1252, false},
        {"Windows-1252's undefined bytes", QByteArray("\x81\x8D\x8F\x90\x9D"),
         QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) + QChar(0x90) + QChar(0x9D),
         TextFile::Encoding::Windows1252, false},
        {"UTF-16LE", QByteArray("\xFF\xFE<\0a\0 \0v\0=\0\"\0\xE9\0\xAC\x20\"\0/\0>\0\n\0", 26), text,
         TextFile::Encoding::Utf16LE, true},
        {"UTF-16BE", QByteArray("\xFE\xFF\0<\0a\0 \0v\0=\0\"\0\xE9\x20\xAC\0\"\0/\0>\0\n", 26), text,
         TextFile::Encoding::Utf16BE, true},
        {"UTF-32LE", QByteArray("\xFF\xFE\0\0\xE9\0\0\0\x00\xF6\x01\0", 12),
         QStringLiteral("\u00E9\U0001F600"), TextFile::Encoding::Utf32LE, true},
        {"UTF-32BE", QByteArray("\0\0\xFE\xFF\0\0\0\xE9\0\x01\xF6\x00", 12),
         QStringLiteral("\u00E9\U0001F600"), TextFile::Encoding::Utf32BE, true},
    };
    for (const DocumentCase& c : cases) {
        const TextFile::Decoded d = TextFile::DecodeDocument(c.bytes);
        EXPECT_FALSE(d.binary) << c.name;
        EXPECT_FALSE(d.lossy) << c.name;
        EXPECT_EQ(d.text, c.text) << c.name;
        EXPECT_EQ(d.encoding, c.encoding) << c.name;
        EXPECT_EQ(d.byteOrderMark, c.mark) << c.name;
        // Encode returns no value when it cannot write the text. The fallback then differs from
        // the bytes, so the check fails instead of reading an empty optional.
        EXPECT_EQ(TextFile::Encode(d.text, d.encoding, d.byteOrderMark).value_or("<none>"), c.bytes)
            << c.name;
    }
}

// A declaration that names an encoding one of Qt's converters knows decides how the bytes read,
// written in ASCII or in EBCDIC; bytes that encoding holds no character for become U+FFFD and
// mark the text lossy. The program's own encodings, and names no converter knows, read as before.
TEST(TextFileTest, ADeclaredEncodingIsReadByItsConverter)
{
    // Both places are filled in one pass, so a percent sign in the body is not taken for another
    // place.
    const auto declared = [](const char* name, const QString& body) {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n%2").arg(QLatin1String(name), body);
    };
    const QString cyrillic = QStringLiteral("<a v=\"\u041F\u0440\u0438\u0432\u0435\u0442\"/>\n");
    const QString japanese = QStringLiteral("<a v=\"\u65E5\u672C\u8A9E\"/>\n");
    // Which encodings Qt's converters know beyond the UTFs and Latin-1 depends on how Qt was
    // built, and these rows need three more. In IBM037 the opening angle bracket is byte 0x4C, so
    // that declaration cannot be found by looking for ASCII. ISO-8859-1 comes out as Windows-1252,
    // where é is the same byte, 0xE9.
    const struct
    {
        const char* name;
        QByteArray bytes;
        QString text;
        TextFile::Encoding encoding;
        bool lossy;
    } cases[] = {
        {"koi8-r", QStringEncoder("koi8-r")(declared("koi8-r", cyrillic)), declared("koi8-r", cyrillic),
         TextFile::Encoding::Named, false},
        {"Shift_JIS", QStringEncoder("Shift_JIS")(declared("Shift_JIS", japanese)),
         declared("Shift_JIS", japanese), TextFile::Encoding::Named, false},
        {"IBM037", QStringEncoder("IBM037")(declared("IBM037", QStringLiteral("<a v=\"\u00E9\"/>\n"))),
         declared("IBM037", QStringLiteral("<a v=\"\u00E9\"/>\n")), TextFile::Encoding::Named, false},
        {"Shift_JIS, a byte it holds no character for",
         QByteArray(QStringEncoder("Shift_JIS")(declared("Shift_JIS", QStringLiteral("<a/>")))) + "\xFF",
         declared("Shift_JIS", QStringLiteral("<a/>")) + QChar::ReplacementCharacter,
         TextFile::Encoding::Named, true},
        {"ISO-8859-1", declared("ISO-8859-1", QStringLiteral("\u00E9")).toLatin1(),
         declared("ISO-8859-1", QStringLiteral("\u00E9")), TextFile::Encoding::Windows1252, false},
        {"a name no converter knows", declared("x-vexlor-unknown", QStringLiteral("\u00E9")).toLatin1(),
         declared("x-vexlor-unknown", QStringLiteral("\u00E9")), TextFile::Encoding::Windows1252, false},
    };
    for (const auto& c : cases) {
        const TextFile::Decoded d = TextFile::DecodeDocument(c.bytes);
        EXPECT_EQ(d.text, c.text) << c.name;
        EXPECT_EQ(d.encoding, c.encoding) << c.name;
        EXPECT_EQ(d.lossy, c.lossy) << c.name;
        // U+FFFD no longer tells which byte it replaced, so a lossy text cannot be turned back
        // into its bytes.
        if (!c.lossy)
            EXPECT_EQ(
                TextFile::Encode(d.text, d.encoding, d.byteOrderMark, d.encodingName).value_or("<none>"),
                c.bytes)
                << c.name;
    }
    // Named says only that a converter was used. The name has to travel with it, as Encode and
    // CanEncode need it to find the same converter.
    EXPECT_EQ(TextFile::DecodeDocument(QStringEncoder("koi8-r")(declared("koi8-r", cyrillic))).encodingName,
              QStringLiteral("koi8-r"));
    // The name is handed back although the text was read without it, so a caller can still report
    // it.
    EXPECT_EQ(TextFile::DecodeDocument(declared("x-vexlor-unknown", QString()).toLatin1()).unknownDeclaration,
              QStringLiteral("x-vexlor-unknown"));
    // KOI8-R holds Cyrillic letters but no é.
    EXPECT_FALSE(
        TextFile::CanEncode(QStringLiteral("\u00E9"), TextFile::Encoding::Named, QStringLiteral("koi8-r")));
    EXPECT_TRUE(
        TextFile::CanEncode(QStringLiteral("\u0416"), TextFile::Encoding::Named, QStringLiteral("koi8-r")));
}

TEST(TextFileTest, TwentyLatin1AccentsSurviveAnOpenAndASave)
{
    // In UTF-8, 0xE9 opens a three-byte sequence and must be followed by continuation bytes. A row
    // of them is therefore not UTF-8, and each byte is read as an é of its own.
    const QByteArray bytes = QByteArray("<skin name=\"") + QByteArray(20, '\xE9') + "\"/>";
    const TextFile::Decoded d = TextFile::DecodeDocument(bytes);
    EXPECT_EQ(d.encoding, TextFile::Encoding::Windows1252);
    EXPECT_EQ(d.text.count(QChar(0xE9)), 20);
    EXPECT_FALSE(d.text.contains(QChar::ReplacementCharacter));
    EXPECT_EQ(TextFile::Encode(d.text, d.encoding, false).value_or("<none>"), bytes);
}

TEST(TextFileTest, NulBytesNearTheStartMakeABinaryFile)
{
    EXPECT_TRUE(TextFile::DecodeDocument(QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)).binary);
    // One NUL is enough, even as the last of seven bytes.
    EXPECT_TRUE(TextFile::DecodeDocument(QByteArray("<skin>\0", 7)).binary);
    // A NUL far into a text is no sign of a binary file; UTF-16 is full of NULs.
    QByteArray late(TextFile::BinaryProbeSize + 10, 'a');
    late[TextFile::BinaryProbeSize + 5] = '\0';
    EXPECT_FALSE(TextFile::DecodeDocument(late).binary);
    // The mark has to count before the NULs do, or this x, two bytes with a NUL in one of them,
    // would make the file binary.
    EXPECT_FALSE(TextFile::DecodeDocument(QByteArray("\xFF\xFEx\0", 4)).binary);
}

TEST(TextFileTest, ImpossibleCharactersAreMarkedLossy)
{
    // The first value is 0x7FFFFFFF in little-endian order, past U+10FFFF. The second is 0xD800 in
    // big-endian order, half of a surrogate pair.
    for (const QByteArray& bytes :
         {QByteArray("\xFF\xFE\0\0\xFF\xFF\xFF\x7F", 8), QByteArray("\0\0\xFE\xFF\0\0\xD8\0", 8)})
        EXPECT_TRUE(TextFile::DecodeDocument(bytes).lossy) << bytes.toHex().constData();
}

// A cut last character is kept aside as its bytes, not read as U+FFFD.
TEST(TextFileTest, ACutLastCharacterIsKeptAsItsBytes)
{
    // A unit is 2 bytes in UTF-16 and 4 in UTF-32. The seven bytes of UTF-32LE are the mark and
    // three more, so the text is empty and those three are set aside.
    const struct
    {
        QByteArray bytes;
        QString text;
        QByteArray trailing;
    } cases[] = {
        {QByteArray("\xFF\xFEx\0y", 5), QStringLiteral("x"), QByteArray("y")},
        {QByteArray("\xFE\xFF\0xy", 5), QStringLiteral("x"), QByteArray("y")},
        {QByteArray("\xFF\xFE\0\0a\0\0", 7), QString(), QByteArray("a\0\0", 3)},
        {QByteArray("\0\0\xFE\xFF\0\0\0ab", 9), QStringLiteral("a"), QByteArray("b")},
    };
    for (const auto& c : cases) {
        const TextFile::Decoded d = TextFile::DecodeDocument(c.bytes);
        // Nothing is lost here: the text and the trailing bytes together still hold what came
        // after the mark.
        EXPECT_FALSE(d.lossy) << c.bytes.toHex().constData();
        EXPECT_EQ(d.text, c.text) << c.bytes.toHex().constData();
        EXPECT_EQ(d.trailingBytes, c.trailing) << c.bytes.toHex().constData();
    }
}

TEST(TextFileTest, AnEncodingThatCannotHoldTheTextSaysSo)
{
    // No value comes back for a character the encoding lacks, rather than bytes with something
    // else in its place.
    EXPECT_FALSE(TextFile::Encode(QStringLiteral("\u4E2D"), TextFile::Encoding::Windows1252, false));
    EXPECT_FALSE(TextFile::CanEncode(QStringLiteral("a\u4E2D"), TextFile::Encoding::Windows1252));
    // The euro sign is not in Latin-1 but has byte 0x80 in Windows-1252.
    EXPECT_TRUE(TextFile::CanEncode(QStringLiteral("\u00E9\u20AC"), TextFile::Encoding::Windows1252));
    // A lone surrogate is no character, so even UTF-32, which has room for all of Unicode, refuses
    // it.
    EXPECT_FALSE(TextFile::CanEncode(QString(QChar(0xD800)), TextFile::Encoding::Utf32LE));
    EXPECT_TRUE(TextFile::CanEncode(QStringLiteral("\u4E2D"), TextFile::Encoding::Utf16BE));
}

TEST(TextFileTest, ReadDocumentSaysWhyAFileCannotBeRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.xml")));
    QFile binary(dir.filePath(QStringLiteral("picture.xml")));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    binary.write(QByteArray("BM\0\0\0", 5));
    binary.close();
    // The first argument is the target. Here a.xml points to b.xml, which does not exist yet, and
    // the next link closes the ring, so following either one never ends.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("b.xml")), dir.filePath(QStringLiteral("a.xml"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("a.xml")), dir.filePath(QStringLiteral("b.xml"))));
    // The reasons are compared word for word; the last one is the system's own text for ELOOP.
    const struct
    {
        const char* file;
        const char* reason;
    } cases[] = {
        {"folder.xml", "Is a folder"},
        {"picture.xml", "It is a binary file (it holds NUL bytes), not a text."},
        {"a.xml", "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        TextFile::Decoded decoded;
        QString error;
        EXPECT_FALSE(TextFile::ReadDocument(dir.filePath(QString::fromUtf8(c.file)), decoded, &error))
            << c.file;
        EXPECT_EQ(error, QString::fromUtf8(c.reason)) << c.file;
    }
}

} // namespace
