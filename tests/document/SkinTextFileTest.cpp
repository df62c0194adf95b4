#include "document/SkinTextFile.h"
#include "support/QtPrinters.h"
#include "support/SkinCorpus.h"
#include "support/TestFolders.h"

#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

const QString kSig = QString::fromLatin1(SkinTextFile::Signature);

QStringList L(std::initializer_list<const char*> lines)
{
    QStringList out;
    for (const char* line : lines)
        out.append(QString::fromUtf8(line));
    return out;
}

QString T(std::initializer_list<const char*> lines)
{
    return L(lines).join(QLatin1Char('\n'));
}

TEST(SkinTextFileTest, EscapesOnlyBareAmpersands)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"a & b", "a &amp; b"},
        {"a&&b", "a&amp;&amp;b"},
        {"&lt;&gt;&quot;", "&lt;&gt;&quot;"},
        {"&amp;", "&amp;"},
        {"&#38; &#x26; &#X2f;", "&#38; &#x26; &#X2f;"},
        {"&#; &#x; &#12a;", "&amp;#; &amp;#x; &amp;#12a;"},
        {"&name no semicolon", "&amp;name no semicolon"},
        {"&1abc;", "&amp;1abc;"},
        {"end&", "end&amp;"},
        {"no ampersand", "no ampersand"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SkinTextFile::EscapeBareAmpersands(QString::fromUtf8(c.in)), QString::fromUtf8(c.out))
            << c.in;
}

TEST(SkinTextFileTest, TopSignaturePlacement)
{
    const struct
    {
        const char* name;
        QStringList editor;
        QStringList file;
    } cases[] = {
        {"three lines: none at the top", L({"a", "b", "c"}), L({"a", "b", "c"})},
        {"third empty", L({"a", "b", "", "d"}), {"a", "b", kSig, "", "d"}},
        {"third and fourth empty", L({"a", "b", "", "", "e"}), {"a", "b", kSig, "", "", "e"}},
        {"fourth empty", L({"a", "b", "c", "", "e"}), {"a", "b", "c", kSig, "", "e"}},
        {"third of blanks is not empty", L({"a", "b", "  ", "d", "e"}), {"a", "b", "  ", "d", kSig, "e"}},
        {"four full lines: at the end", L({"a", "b", "c", "d"}), {"a", "b", "c", "d", kSig}},
        // A short skin: the fifth line is past the root's end, so the signature goes back to
        // the first line inside the root, and the file stays XML.
        {"four lines ending the skin",
         L({"<skin>", "b", "c", "</Skin>"}),
         {"<skin>", kSig, "b", "c", kSig, "</Skin>"}},
        {"three lines and a line end",
         L({"<skin>", "<a/>", "</skin>", ""}),
         {"<skin>", kSig, "<a/>", kSig, "</skin>"}},
        {"no line inside the root",
         L({"<?xml?>", "<skin a=\"1\"/>", "<!-- c -->", "<!-- d -->", ""}),
         {"<?xml?>", "<skin a=\"1\"/>", "<!-- c -->", "<!-- d -->", ""}},
        // A start tag wrapped over lines, or a comment, is never cut by the signature line.
        {"wrapped start tag",
         L({"<?xml?>", "<skin a=\"1\"", "  b=\"x > y\"", "  c=\"2\"", "  d=\"3\">", "<e/>"}),
         {"<?xml?>", "<skin a=\"1\"", "  b=\"x > y\"", "  c=\"2\"", "  d=\"3\">", kSig, "<e/>"}},
        {"inside a comment",
         L({"<skin>", "<!--", "c", "d", "-->", "f"}),
         {"<skin>", "<!--", "c", "d", "-->", kSig, "f"}},
        {"before the root",
         L({"<?xml?>", "<!--", "c", "-->", "<skin a=\"1\"", "  b=\"2\">", "<e/>"}),
         {"<?xml?>", "<!--", "c", "-->", "<skin a=\"1\"", "  b=\"2\">", kSig, "<e/>"}},
        // Nor does it fall inside an element under the root: it goes right after the root's
        // start tag, wherever that tag ends.
        {"inside a child: after a one-line start tag",
         L({"<?xml?>", "<skin a=\"1\">", "<button>", "<pos x=\"1\"/>", "</button>", "</skin>"}),
         {"<?xml?>", "<skin a=\"1\">", kSig, "<button>", "<pos x=\"1\"/>", "</button>", kSig, "</skin>"}},
        {"inside a child: after a wrapped start tag",
         L({"<skin a=\"1\"", "  b=\"2\">", "<button>", "<pos/>", "</button>", "</skin>"}),
         {"<skin a=\"1\"", "  b=\"2\">", kSig, "<button>", "<pos/>", "</button>", kSig, "</skin>"}},
        {"inside a child: after a start tag followed by a closed child",
         L({"<?xml?>", "<skin><e/>", "<button>", "<pos/>", "</button>", "</skin>"}),
         {"<?xml?>", "<skin><e/>", kSig, "<button>", "<pos/>", "</button>", kSig, "</skin>"}},
        {"inside a child that opens on the start tag's line",
         L({"<skin><button>", "<pos/>", "<size/>", "<text/>", "</button>", "<e/>", "</skin>"}),
         {"<skin><button>", "<pos/>", "<size/>", "<text/>", "</button>", kSig, "<e/>", kSig, "</skin>"}},
        {"inside a comment inside a child",
         L({"<skin>", "<button>", "<!--", "c", "-->", "</button>", "</skin>"}),
         {"<skin>", kSig, "<button>", "<!--", "c", "-->", "</button>", kSig, "</skin>"}},
        // A text whose root lost its start tag has no line inside the root: the first element
        // at the top is a child, and the signature never goes into it.
        {"a root without its start tag",
         L({"<?xml?>", "<button x=\"1\">", "<pos/>", "</button>", "<button>", "<pos/>", "</button>",
            "</skin>"}),
         {"<?xml?>", "<button x=\"1\">", "<pos/>", "</button>", "<button>", "<pos/>", "</button>", kSig,
          "</skin>"}},
        {"several elements at the top",
         L({"<button>", "<pos/>", "<size/>", "<off/>", "</button>", "<button/>"}),
         {"<button>", "<pos/>", "<size/>", "<off/>", "</button>", "<button/>"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SkinTextFile::WriteLines(c.editor.join(u'\n'), false, false, QString()), c.file) << c.name;
}

// The elements an XML reader reads in a text, in order; the reader's error when it refuses it.
QStringList readElements(const QString& text)
{
    QXmlStreamReader reader(text);
    QStringList seen;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            seen << reader.name().toString();
    }
    return reader.hasError() ? QStringList{QStringLiteral("error: ") + reader.errorString()} : seen;
}

// Short skins an XML reader takes: one to eight lines, with the root's tags on lines of their
// own or sharing them, text before and after the root.
const QList<QStringList> kShortBodies = {
    {"<skin/>"},
    {"<skin>", "</skin>"},
    {"<skin><a/>", "</skin>"},
    {"<skin>", "<a/>", "</skin>"},
    {"<skin>", "<a/>", "<b/>", "</skin>"},
    {"<skin>", "", "<a/>", "</skin>"},
    {"<skin>", "<a/>", "", "</skin>"},
    {"<skin>", "<a>", "<b/>", "</a>", "</skin>"},
    {"<skin>", "<a>", "<b/>", "</a>", "<c/>", "</skin>"},
    {"<skin a=\"1\"", "  b=\"2\">", "<a/>", "</skin>"},
    {"<skin>", "<a/>", "</skin>", "<!-- after -->"},
    {"<skin><a/></skin>", "<!-- after -->", "<!-- and after -->", "<!-- and more -->"},
    {"<!-- before -->", "<skin>", "<a/>", "</skin>"},
};

// Each body with and without a declaration and a final line end, saved by the rule given:
// the file reads as the same elements as the editor's text.
int expectSavedWellFormed(const QList<QStringList>& bodies, bool remote)
{
    int checked = 0;
    for (const QStringList& body : bodies) {
        for (const bool declared : {false, true}) {
            for (const bool finalEnd : {false, true}) {
                QStringList lines = body;
                if (declared)
                    lines.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
                if (finalEnd)
                    lines.append(QString());
                const QString editor = lines.join(u'\n');
                const QStringList read = readElements(editor);
                EXPECT_FALSE(read.isEmpty() || read.first().startsWith(QLatin1String("error")))
                    << editor.toStdString();
                const QString file =
                    SkinTextFile::FileText(SkinTextFile::WriteLines(editor, remote, false, QString()));
                EXPECT_EQ(readElements(file), read) << "editor:\n"
                                                    << editor.toStdString() << "\nfile:\n"
                                                    << file.toStdString();
                ++checked;
            }
        }
    }
    return checked;
}

// Whatever its length, a skin that an XML reader takes is saved as a file the reader takes
// too, reading the same elements: the signature lines are text of the root element, never
// something after its end.
TEST(SkinTextFileTest, AWellFormedSkinIsSavedWellFormedHoweverShort)
{
    EXPECT_EQ(expectSavedWellFormed(kShortBodies, false), 52);
}

// The same for a page of a remote set, whose signature follows the line that opens the root:
// never after the root's end, inside a tag or a comment, or before the root. The short skins,
// and pages where "<skin" stands elsewhere than in the root's start tag.
TEST(SkinTextFileTest, ARemotePageIsSavedWellFormedHoweverShort)
{
    QList<QStringList> bodies = kShortBodies;
    bodies += QList<QStringList>{
        {"<skin/>", "<!-- after -->"},
        {"<skin><a/></skin>"},
        {"<!-- <skin> -->", "<skin>", "<a/>", "</skin>"},
        {"<!--", "<skin>", "-->", "<skin>", "<a/>", "</skin>"},
        {"<skin><a", "  b=\"1\"/>", "</skin>"},
        {"<skin><a>", "<b/>", "</a>", "<c/>", "</skin>"},
        {"<skin>", "<a>", "<skinner/>", "</a>", "</skin>"},
        {"<skin>", "<!--", "<skin>", "-->", "</skin>"},
        {"<skin>", "<skin>", "</skin>", "</skin>"},
        {"<skin>", "<![CDATA[", "<skin>", "]]>", "</skin>"},
        {"<skin>", "<?pi <skin> ?>", "</skin>"},
        {"<skin><a/>", "</skin>", "<!-- <skin> -->"},
    };
    EXPECT_EQ(expectSavedWellFormed(bodies, true), 100);
}

TEST(SkinTextFileTest, ClosingTagCarriesSignatureAndSiblingDataAndDropsTrailingEmptyLines)
{
    const QString data =
        QStringLiteral("==AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=\n==BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB=");
    const QStringList file = SkinTextFile::WriteLines(
        T({"<skin>", "x", "y", "z", "w", "  </skin>", "", "", "", "tail", "", "</Skin>", ""}), false, false,
        data);
    const QStringList expected = {"<skin>",
                                  "x",
                                  "y",
                                  "z",
                                  kSig,
                                  "w",
                                  kSig,
                                  "==AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=",
                                  "==BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB=",
                                  "  </skin>",
                                  "tail",
                                  kSig,
                                  "==AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=",
                                  "==BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB=",
                                  "</Skin>"};
    EXPECT_EQ(file, expected);

    // Without a closing tag there is neither the closing signature nor the sibling data.
    EXPECT_EQ(SkinTextFile::WriteLines(T({"<skin>", "a"}), false, false, data), L({"<skin>", "a"}));
}

TEST(SkinTextFileTest, RemotePageSignatureFollowsEverySkinLine)
{
    const QString text = T({"<?xml?>", "<skin name=\"p\">", "<a/>", "<b/>", "<c/>", "</skin>"});
    EXPECT_EQ(SkinTextFile::WriteLines(text, true, false, QString()),
              (QStringList{"<?xml?>", "<skin name=\"p\">", kSig, "<a/>", "<b/>", "<c/>", kSig, "</skin>"}));
    // A skin start tag wrapped over lines gets it after its last line, not inside the tag.
    EXPECT_EQ(
        SkinTextFile::WriteLines(T({"<skin name=\"p\"", "  b=\"x > y\"", "  c=\"1\">", "<a/>", "</skin>"}),
                                 true, false, QString()),
        (QStringList{"<skin name=\"p\"", "  b=\"x > y\"", "  c=\"1\">", kSig, "<a/>", kSig, "</skin>"}));
    // Inside a project the page gets no signature after its skin line.
    EXPECT_EQ(SkinTextFile::WriteLines(text, true, true, QString()),
              (QStringList{"<?xml?>", "<skin name=\"p\">", "<a/>", "<b/>", "<c/>", kSig, "</skin>"}));
}

TEST(SkinTextFileTest, ReadDropsSignaturesAndTakesSiblingLinesFromTheLastFivePerCent)
{
    QStringList lines;
    lines << "<skin>"
          << "\t SKIN created with the vexlor tool published by QUORIM  ";
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("<e n=\"%1\" v=\"a &amp; b &AMP; c &lt;\"/>").arg(i);
    const QString early = QStringLiteral("==EARLYEARLYEARLYEARLYEARLYEARLY=");
    lines.insert(5, early);
    lines << "==SIBLINGSIBLINGSIBLINGSIBLINGSIB=" // over 30 characters, in the last 5 %
          << "==EXACTLY30CHARSXXXXXXXXXXXXXX="    // 31: still data
          << "</Skin>";
    const SkinTextFile::ReadResult read = SkinTextFile::Read(lines.join(QStringLiteral("\r\n")));
    EXPECT_FALSE(read.recovered);
    EXPECT_EQ(read.siblingData,
              QStringLiteral("==SIBLINGSIBLINGSIBLINGSIBLINGSIB=\n==EXACTLY30CHARSXXXXXXXXXXXXXX="));
    const QStringList kept = SkinTextFile::Lines(read.text);
    EXPECT_EQ(kept.size(), 1 + 40 + 1 + 1);
    EXPECT_EQ(kept.at(4), early);
    EXPECT_EQ(kept.at(1), QStringLiteral("<e n=\"0\" v=\"a & b & c &lt;\"/>"));
    EXPECT_EQ(kept.last(), QStringLiteral("</Skin>"));

    EXPECT_FALSE(
        SkinTextFile::IsSiblingToolLine(QStringLiteral("==123456789012345678901234567="), 99, 100)); // 30
    EXPECT_FALSE(
        SkinTextFile::IsSiblingToolLine(QStringLiteral("==12345678901234567890 12345678="), 99, 100));
    EXPECT_FALSE(SkinTextFile::IsSiblingToolLine(QStringLiteral("==1234567890123456789012345678="), 95, 100));
    EXPECT_TRUE(SkinTextFile::IsSiblingToolLine(QStringLiteral("==1234567890123456789012345678="), 96, 100));
}

// Reading drops the program's own signature lines and nothing else: a line of the author's markup
// that holds the signature's words (the root's author, a button's tooltip) stays, and the next
// save is as well formed as the file. Swept over the corpus skins, with the words in the root's
// start tag and in every button's, and signature lines in any letter case and indentation.
TEST(SkinTextFileTest, ReadKeepsTheAuthorsLinesThatHoldTheSignaturesWords)
{
    const QString words = QLatin1String(SkinTextFile::SignatureMark);
    for (const QString& skin : SkinCorpus::Skins()) {
        SCOPED_TRACE(skin.toStdString());
        QString file = TestFolders::readFile(TestFolders::dataFile(skin));
        file.replace(QStringLiteral("<skin "), QStringLiteral("<skin credits=\"%1\" ").arg(words));
        file.replace(QStringLiteral("<button"),
                     QStringLiteral("<button help=\"%1\"").arg(QLatin1String(SkinTextFile::Signature)));
        QStringList kept = SkinTextFile::Lines(SkinTextFile::UnescapeAmpersands(file));
        ASSERT_GT(kept.filter(words).size(), 1);
        QStringList lines = SkinTextFile::Lines(file);
        lines.insert(2, QStringLiteral("  skin CREATED with the Vexlor Tool published by quorim\t"));
        lines.insert(lines.size() - 2, words.toUpper());
        const SkinTextFile::ReadResult read = SkinTextFile::Read(lines.join(QStringLiteral("\r\n")));
        const QStringList readLines = SkinTextFile::Lines(read.text);
        for (qsizetype i = 0; i < kept.size(); ++i)
            ASSERT_TRUE(i < readLines.size() && readLines.at(i) == kept.at(i))
                << "line " << i + 1 << " of the file was lost: " << kept.at(i).toStdString();
        EXPECT_EQ(readLines.size(), kept.size());

        const QString saved =
            SkinTextFile::FileText(SkinTextFile::WriteLines(read.text, false, false, QString()));
        const QStringList elements = readElements(saved);
        ASSERT_FALSE(elements.isEmpty());
        EXPECT_EQ(elements.first(), QStringLiteral("skin")) << elements.first().toStdString();
        EXPECT_EQ(SkinTextFile::Read(saved).text, read.text);
    }
}

TEST(SkinTextFileTest, RecoveryCopyKeepsTheEditorTextAsItStood)
{
    const QString editor = QStringLiteral("<skin>\n<a v=\"&amp; & &lt;\"/>\n</skin>");
    const QString copy = SkinTextFile::RecoveryCopyText(QStringLiteral("/home/u/skin.xml"), editor);
    const SkinTextFile::ReadResult read = SkinTextFile::Read(copy, true);
    EXPECT_TRUE(read.recovered);
    EXPECT_EQ(read.documentPath, QStringLiteral("/home/u/skin.xml"));
    EXPECT_EQ(read.text, editor);

    const SkinTextFile::ReadResult noFile =
        SkinTextFile::Read(SkinTextFile::RecoveryCopyText(QString(), editor), true);
    EXPECT_TRUE(noFile.documentPath.isEmpty());
    EXPECT_EQ(noFile.text, editor);
}

// A published skin with bare "&" and "&&" in its values opens as it is and saves with only
// those ampersands written as "&amp;"; reading the saved file gives the same editor text, and
// saving that again gives the same bytes.
TEST(SkinTextFileTest, PublishedSkinWithBareAmpersandsRoundTrips)
{
    const QString published = T({"<?xml version=\"1.0\"?>", "<skin name=\"A & B\" version=\"600\">",
                                 "<button action=\"play && cue\"><up x=\"0\"/></button>",
                                 "<text value=\"&lt;tag&gt; &amp; more\"/>", "</skin>", ""});
    const SkinTextFile::ReadResult opened = SkinTextFile::Read(published);
    EXPECT_TRUE(opened.text.contains(QStringLiteral("play && cue")));
    EXPECT_TRUE(opened.text.contains(QStringLiteral("&lt;tag&gt; & more")));

    const QString saved =
        SkinTextFile::FileText(SkinTextFile::WriteLines(opened.text, false, false, QString()));
    EXPECT_TRUE(saved.contains(QStringLiteral("name=\"A &amp; B\"")));
    EXPECT_TRUE(saved.contains(QStringLiteral("play &amp;&amp; cue")));
    EXPECT_TRUE(saved.contains(QStringLiteral("&lt;tag&gt; &amp; more")));

    const SkinTextFile::ReadResult reopened = SkinTextFile::Read(saved);
    // The file ends with one line end after its last line, as the opened text did.
    EXPECT_EQ(reopened.text, opened.text);
    EXPECT_EQ(SkinTextFile::FileText(SkinTextFile::WriteLines(reopened.text, false, false, QString())),
              saved);
}

TEST(SkinTextFileTest, LeadingMarkIsDropped)
{
    EXPECT_EQ(SkinTextFile::WithoutLeadingMark(QStringLiteral("?<skin>")), QStringLiteral("<skin>"));
    EXPECT_EQ(SkinTextFile::WithoutLeadingMark(QString(QChar(0xFEFF)) + u'x'), QStringLiteral("x"));
    EXPECT_EQ(SkinTextFile::WithoutLeadingMark(QStringLiteral("<skin>?")), QStringLiteral("<skin>?"));
}

} // namespace

// Reading makes the editor text in the file text's own memory: a 30 MB skin costs no second
// copy. The published fixture (CR LF, bare "&", "&amp;") comes back with the same text a
// line-by-line reading gives.
TEST(SkinTextFileTest, ReadMakesTheEditorTextInTheFileTextsMemory)
{
    QFile fixture(TestFolders::dataFile(QStringLiteral("skin/published_skin.xml")));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QString fileText = QString::fromUtf8(fixture.readAll());
    fileText += QStringLiteral("\r\n<!-- a &amp; b -->\r\n") + QLatin1String(SkinTextFile::Signature) +
                QStringLiteral("\r\n");
    QStringList expected;
    const QStringList lines = SkinTextFile::Lines(SkinTextFile::UnescapeAmpersands(fileText));
    for (const QString& line : lines)
        if (!SkinTextFile::IsSignatureLine(line))
            expected << line;

    const QChar* memory = fileText.constData();
    const qsizetype fileLength = fileText.size();
    const SkinTextFile::ReadResult read = SkinTextFile::Read(std::move(fileText));
    EXPECT_EQ(read.text, expected.join(QLatin1Char('\n')));
    EXPECT_EQ(read.text.constData(), memory);
    EXPECT_GE(read.text.capacity(), fileLength);
    EXPECT_TRUE(read.text.contains(QStringLiteral("<!-- a & b -->")));
    EXPECT_FALSE(read.text.contains(QLatin1Char('\r')));
}
