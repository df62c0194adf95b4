#include "document/LineEnds.h"
#include "document/DocumentWriter.h"
#include "document/SkinDocument.h"
#include "document/SkinTextFile.h"
#include "platform/XmlDeclaration.h"
#include "skin/Module1.h"
#include "skintext/SkinConversion.h"

#include "support/QtPrinters.h"
#include "support/SavedSkinFile.h"
#include "support/SkinCorpus.h"
#include "support/TestFolders.h"

#include <QHash>

#include <random>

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

// Convert to v6 in a file that mixes its line ends: the comment lines it adds around a
// multibutton take the file's most frequent end, and every line after them keeps its own.
TEST(LineEndsTest, ConvertingKeepsEachLinesEndAroundTheLinesItAdds)
{
    const QString file = QStringLiteral("<?xml version=\"1.0\"?>\r\n"
                                        "<skin version=\"500\">\r\n"
                                        "<button action=\"play\"/>\r\n"
                                        "<multibutton action=\"pfl\">\n"
                                        "<choice value=\"1\"/>\r\n"
                                        "</multibutton>\r\n"
                                        "<multibutton action=\"cue\">\r\n"
                                        "</multibutton>\n"
                                        "<button action=\"stop\"/>\n"
                                        "</skin>\r\n");
    SkinDocument document;
    const SkinTextFile::ReadResult read = SkinTextFile::Read(file);
    document.FileLineEnds = read.lineEnds;
    const QString converted = SkinConversion::ConvertToV600(read.text).text;
    ASSERT_EQ(converted.count(QStringLiteral("<!--")), 2) << converted.toStdString();
    QString expected = file;
    expected.replace(QStringLiteral("\"500\""), QStringLiteral("\"600\""))
        .replace(QStringLiteral("<multibutton"), QStringLiteral("<!--\r\n<multibutton"))
        .replace(QStringLiteral("</multibutton>\r\n"), QStringLiteral("</multibutton>\r\n-->\r\n"))
        .replace(QStringLiteral("</multibutton>\n"), QStringLiteral("</multibutton>\n-->\r\n"));
    EXPECT_EQ(SavedSkinFile::WithoutSignatureLines(savedText(document, converted)), expected);
}

// Swept over the corpus skins with their lines' ends drawn at random (LF or CR LF): lines added,
// changed and removed at random places (apart from each other, so that which line is which
// stays plain) leave every other line its own end wherever it moved to; a changed line keeps
// the end of the line it was, an added line takes the most frequent end.
TEST(LineEndsTest, EveryLineKeepsItsEndThroughEditsOfTheCorpusSkins)
{
    int edits = 0;
    for (const QString& skin : SkinCorpus::Skins()) {
        QStringList lines = SkinTextFile::Lines(TestFolders::readFile(TestFolders::dataFile(skin)));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        QHash<QString, int> copies;
        for (const QString& line : std::as_const(lines))
            ++copies[line];
        for (unsigned seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(skin.toStdString() + " seed " + std::to_string(seed));
            std::mt19937 random(seed);
            QStringList ends;
            int crlf = 0;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const bool windows = random() % 3 != 0;
                crlf += windows ? 1 : 0;
                ends << (windows ? QStringLiteral("\r\n") : QStringLiteral("\n"));
            }
            const QString style = crlf * 2 > lines.size() ? QStringLiteral("\r\n") : QStringLiteral("\n");
            const LineEnds read = LineEnds::Read(lines.join(u'\n') + u'\n', ends + QStringList{QString()});
            ASSERT_TRUE(read.mixed());
            QStringList edited;
            QStringList wanted;
            qsizetype next = 0; // the first line an edit may touch
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const bool own = copies.value(lines.at(i)) == 1;
                const int what = i >= next ? int(random() % 12) : 9;
                if (what < 3 && own) { // changed
                    edited << lines.at(i) + QStringLiteral("<!-- changed %1 -->").arg(i);
                    wanted << ends.at(i);
                } else if (what < 6) { // one added before it
                    edited << QStringLiteral("<!-- added %1 -->").arg(i) << lines.at(i);
                    wanted << style << ends.at(i);
                } else if (what < 8 && own) { // removed
                } else {
                    edited << lines.at(i);
                    wanted << ends.at(i);
                    continue;
                }
                ++edits;
                next = i + 2;
            }
            QStringList got = read.EndsFor(edited.join(u'\n') + u'\n');
            ASSERT_EQ(got.size(), wanted.size() + 1);
            got.removeLast();
            for (qsizetype i = 0; i < wanted.size(); ++i)
                ASSERT_EQ(got.at(i), wanted.at(i)) << "line " << i + 1 << ": " << edited.at(i).toStdString();
        }
    }
    EXPECT_GT(edits, 1000);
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
    const QString euro = QStringLiteral("<skin name=\"caf\u00E9 5\u20AC\"/>");
    const QString quotes = QStringLiteral("<skin name=\"\u201Ccaf\u00E9\u201D\"/>");
    const QString undefinedByte = QStringLiteral("<skin name=\"\u0081\"/>");
    const QString currency = QStringLiteral("<skin name=\"5\u00A4\"/>");
    const QString euroAndCurrency = QStringLiteral("<skin name=\"5\u00A4 5\u20AC\"/>");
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
        // Written as Windows-1252 under another single-byte name: the name stands while that
        // encoding reads every byte as the text holds it. ISO-8859-1 reads 0x80 (a euro sign)
        // as a control, US-ASCII reads nothing beyond 0x7F; a byte ISO-8859-15 reads as a
        // character of its own is the file's, and keeps the name.
        {"ISO-8859-1", E::Windows1252, euro, false},
        {"latin1", E::Windows1252, quotes, false},
        {"iso_8859-1:1987", E::Windows1252, euro, false},
        {"ISO-8859-1", E::Windows1252, undefinedByte, true},
        {"US-ASCII", E::Windows1252, accented, false},
        {"US-ASCII", E::Windows1252, ascii, true},
        {"ISO-8859-15", E::Windows1252, euro, false},
        {"ISO-8859-15", E::Windows1252, accented, true},
        {"ISO-8859-15", E::Windows1252, currency, true},
        {"ISO-8859-15", E::Windows1252, euroAndCurrency, true},
        {"ISO-8859-2", E::Windows1252, euro, true},
        {"Shift_JIS", E::Windows1252, euro, true},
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
