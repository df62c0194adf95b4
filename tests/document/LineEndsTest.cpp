#include "document/LineEnds.h"
#include "document/DocumentWriter.h"
#include "document/SkinDocument.h"
#include "document/SkinTextFile.h"
#include "document/XmlDeclaration.h"
#include "skin/Module1.h"

#include "support/QtPrinters.h"
#include "support/SavedSkinFile.h"

#include <gtest/gtest.h>

namespace {

// The file text a save writes for an editor text, its lines joined with their own ends.
QString savedText(const SkinDocument& document, const QString& editorText)
{
    const DocumentWriter::FileLines file = DocumentWriter::SkinLines(document, editorText);
    QString text;
    for (qsizetype i = 0; i < file.lines.size(); ++i)
        text += file.lines.at(i) + file.ends.at(i);
    return text;
}

} // namespace

// A file read and saved again keeps each line's own end: CR LF, LF, CR, a mixture of them, and
// no line end after the last line when the file had none. A changed line keeps the end of the
// line it replaces; a line added takes the file's most frequent end.
TEST(LineEndsTest, ASavedFileKeepsEachLinesOwnEnd)
{
    const QString files[] = {
        QStringLiteral("<skin>\r\n<a x=\"1\"/>\r\n<b/>\r\n<c/>\r\n</skin>\r\n"),
        QStringLiteral("<skin>\n<a x=\"1\"/>\n<b/>\n<c/>\n</skin>\n"),
        QStringLiteral("<skin>\r<a x=\"1\"/>\r<b/>\r<c/>\r</skin>\r"),
        QStringLiteral("<skin>\r\n<a x=\"1\"/>\n<b/>\r\n<c/>\n</skin>\r\n"),
        QStringLiteral("<skin>\n<a x=\"1\"/>\r\n<b/>\n<c/>\r\n</skin>"),
        QStringLiteral("<skin>\r\n<a x=\"1\"/>\r\n<b/>\r\n<c/>\r\n</skin>"),
        QStringLiteral("<skin><a x=\"1\"/></skin>"),
        QStringLiteral("<skin><a x=\"1\"/></skin>\r\n"),
    };
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        SkinDocument document;
        const SkinTextFile::ReadResult read = SkinTextFile::Read(file);
        document.FileLineEnds = read.lineEnds;
        EXPECT_EQ(SavedSkinFile::WithoutSignatureLines(savedText(document, read.text)), file);
        // One value changed: only its bytes change.
        QString changed = read.text;
        changed.replace(QStringLiteral("x=\"1\""), QStringLiteral("x=\"22\""));
        QString expected = file;
        expected.replace(QStringLiteral("x=\"1\""), QStringLiteral("x=\"22\""));
        EXPECT_EQ(SavedSkinFile::WithoutSignatureLines(savedText(document, changed)), expected);
    }

    // A line added to a file that mixes its ends takes the one most of its lines have; the
    // lines around it keep theirs.
    SkinDocument document;
    const QString file = QStringLiteral("<skin>\r\n<a/>\n<b/>\r\n<c/>\r\n</skin>\n");
    const SkinTextFile::ReadResult read = SkinTextFile::Read(file);
    document.FileLineEnds = read.lineEnds;
    EXPECT_TRUE(document.FileLineEnds.mixed());
    EXPECT_EQ(document.FileLineEnds.style(), QStringLiteral("\r\n"));
    QString added = read.text;
    added.replace(QStringLiteral("<b/>\n"), QStringLiteral("<b/>\n<new/>\n"));
    EXPECT_EQ(SavedSkinFile::WithoutSignatureLines(savedText(document, added)),
              QStringLiteral("<skin>\r\n<a/>\n<b/>\r\n<new/>\r\n<c/>\r\n</skin>\n"));

    // After that save the file is the one just written: the next save keeps its ends.
    const QStringList ends = document.FileLineEnds.EndsFor(added);
    document.FileLineEnds = document.FileLineEnds.Written(added, ends);
    EXPECT_EQ(SavedSkinFile::WithoutSignatureLines(savedText(document, added)),
              QStringLiteral("<skin>\r\n<a/>\n<b/>\r\n<new/>\r\n<c/>\r\n</skin>\n"));
}

// A new text, or a file without any line end, gets the platform's after every line.
TEST(LineEndsTest, ANewTextGetsThePlatformsLineEnd)
{
    SkinDocument document;
    EXPECT_EQ(document.FileLineEnds.style(), Module1::RC);
    EXPECT_EQ(
        SavedSkinFile::WithoutSignatureLines(savedText(document, QStringLiteral("<skin>\n<a/>\n</skin>"))),
        QStringLiteral("<skin>%1<a/>%1</skin>%1").arg(Module1::RC));
    const SkinTextFile::ReadResult oneLine = SkinTextFile::Read(QStringLiteral("<skin/>"));
    EXPECT_EQ(oneLine.lineEnds.style(), Module1::RC);
    document.FileLineEnds = oneLine.lineEnds;
    EXPECT_EQ(SavedSkinFile::WithoutSignatureLines(savedText(document, QStringLiteral("<skin>\n</skin>"))),
              QStringLiteral("<skin>%1</skin>").arg(Module1::RC));
    // A project is rewritten whole with the end most of its lines had.
    EXPECT_EQ(LineEnds::StyleOf(QStringLiteral("a\r\nb\r\nc\n")).style(), QStringLiteral("\r\n"));
    EXPECT_EQ(LineEnds::StyleOf(QStringLiteral("abc")).style(), Module1::RC);
}

TEST(XmlDeclarationTest, FindsTheDeclaredEncodingAtTheTextsStart)
{
    const struct
    {
        const char* text;
        const char* name; // nullptr: none found
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<skin/>", "windows-1252"},
        {"<?xml version='1.0' encoding='UTF-8' standalone='yes'?><skin/>", "UTF-8"},
        {"<?xml version=\"1.0\"\n   encoding = \"utf-16\" ?>", "utf-16"},
        {"<?xml version=\"1.0\"?>\n<skin encoding=\"x\"/>", nullptr},
        {"<?xml version=\"1.0\" myencoding=\"x\"?>", nullptr},
        {"<?xml-stylesheet encoding=\"x\"?>", nullptr},
        {" <?xml version=\"1.0\" encoding=\"x\"?>", nullptr},
        {"<?xml version=\"1.0\" encoding=\"UTF-8", nullptr},
        {"<?xml version=\"a?>b\" encoding=\"UTF-8\"?>", "UTF-8"},
        {"<skin/>", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const XmlDeclaration::EncodingName found = XmlDeclaration::Find(text);
        EXPECT_EQ(found.found(), c.name != nullptr) << c.text;
        if (c.name && found.found()) {
            EXPECT_EQ(found.name, QString::fromUtf8(c.name)) << c.text;
            EXPECT_EQ(text.mid(found.start, found.length), found.name) << c.text;
        }
    }
}

TEST(XmlDeclarationTest, ADeclarationDescribesWhatIsWrittenOrReadsTheSameBytes)
{
    using E = TextFile::Encoding;
    const QString ascii = QStringLiteral("<skin name=\"plain\"/>");
    const QString accented = QStringLiteral("<skin name=\"caf\u00E9\"/>");
    const struct
    {
        const char* declared;
        E written;
        const QString& text;
        bool describes;
    } cases[] = {
        {"UTF-8", E::Utf8, accented, true},
        {"utf8", E::Utf8, accented, true},
        {"windows-1252", E::Windows1252, accented, true},
        {"CP1252", E::Windows1252, accented, true},
        {"UTF-16", E::Utf16LE, accented, true},
        {"UTF-16BE", E::Utf16BE, accented, true},
        {"UTF-32", E::Utf32BE, accented, true},
        {"windows-1252", E::Utf8, accented, false},
        {"windows-1252", E::Utf8, ascii, true},
        {"ISO-8859-1", E::Utf8, ascii, true},
        {"ISO-8859-1", E::Utf8, accented, false},
        {"ISO-8859-1", E::Windows1252, accented, true},
        {"UTF-8", E::Windows1252, accented, false},
        {"UTF-8", E::Windows1252, ascii, true},
        {"UTF-16", E::Utf8, ascii, false},
        {"UTF-8", E::Utf16LE, ascii, false},
        {"UTF-32", E::Utf16LE, accented, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlDeclaration::Describes(QString::fromUtf8(c.declared), c.written, c.text), c.describes)
            << c.declared << " " << TextFile::EncodingName(c.written).toStdString() << " "
            << c.text.toStdString();
    EXPECT_EQ(XmlDeclaration::NameOf(E::Utf8), QStringLiteral("UTF-8"));
    EXPECT_EQ(XmlDeclaration::NameOf(E::Utf16BE), QStringLiteral("UTF-16"));
    EXPECT_EQ(XmlDeclaration::NameOf(E::Utf32LE), QStringLiteral("UTF-32"));
    EXPECT_EQ(XmlDeclaration::NameOf(E::Windows1252), QStringLiteral("windows-1252"));
}
