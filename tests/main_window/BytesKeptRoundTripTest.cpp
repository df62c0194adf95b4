// Nothing changes on disk that the user did not change: every encoding the program reads, every
// line-end style, with and without an XML declaration, texts of one to six lines and a long
// one, opened, one value changed through the grid and applied, and saved, all through the main
// window as the user's commands run. The file is the original with that value changed, besides
// the format's own rules (the signature lines, "&" written as "&amp;"), and an XML reader given
// the saved bytes reads the text the editor shows: a well-formed file stays well formed.
#include "SkinWindowFixture.h"

#include "document/SkinDocument.h"
#include "document/SkinTextFile.h"
#include "editor/CodeEditField.h"
#include "platform/TextFile.h"
#include "support/QtPrinters.h"
#include "support/SavedSkinFile.h"

namespace {

struct EncodingCase
{
    const char* name;
    TextFile::Encoding encoding;
    bool mark;
    // What an XML declaration calls it.
    const char* declared;
};

const EncodingCase kEncodings[] = {
    {"Utf8", TextFile::Encoding::Utf8, false, "UTF-8"},
    {"Utf8WithMark", TextFile::Encoding::Utf8, true, "UTF-8"},
    {"Utf16LE", TextFile::Encoding::Utf16LE, true, "UTF-16"},
    {"Utf16BE", TextFile::Encoding::Utf16BE, true, "UTF-16"},
    {"Utf32LE", TextFile::Encoding::Utf32LE, true, "UTF-32"},
    {"Utf32BE", TextFile::Encoding::Utf32BE, true, "UTF-32"},
    {"Windows1252", TextFile::Encoding::Windows1252, false, "windows-1252"},
};

// A case is named by its encoding in the test's output.
void PrintTo(const EncodingCase& encoding, std::ostream* out)
{
    *out << encoding.name;
}

enum class Ends { Lf, CrLf, Mixed };

// A skin text as lines (without their ends), whether its last line has an end, and the
// element whose x the grid changes.
struct Text
{
    const char* name;
    QStringList lines;
    bool finalEnd;
};

const QString kSkin = QStringLiteral("<skin name=\"caf\u00E9 \u20AC\" tooltip=\"Rock &amp; Roll\" "
                                     "version=\"600\" width=\"1600\" height=\"1000\">");
const QString kButton =
    QStringLiteral("<button action=\"play_pause\" x=\"10\" y=\"20\" width=\"30\" height=\"40\"/>");

QList<Text> texts()
{
    QList<Text> all = {
        {"one line", {kSkin + kButton + QStringLiteral("</skin>")}, true},
        {"two lines", {kSkin, QStringLiteral("  ") + kButton + QStringLiteral("</skin>")}, false},
        {"three lines", {kSkin, QStringLiteral("  ") + kButton, QStringLiteral("</skin>")}, true},
        {"four lines",
         {kSkin, QStringLiteral("  ") + kButton, QStringLiteral("  <!-- na\u00EFve &amp; more -->"),
          QStringLiteral("</skin>")},
         true},
        {"five lines",
         {kSkin, QStringLiteral("  <button action=\"play_pause\">"),
          QStringLiteral("    <pos x=\"10\" y=\"20\"/>"),
          QStringLiteral("    <size width=\"30\" height=\"40\"/>"), QStringLiteral("  </button></skin>")},
         false},
        {"six lines",
         {kSkin, QStringLiteral("  <button action=\"play_pause\">"),
          QStringLiteral("    <pos x=\"10\" y=\"20\"/>"),
          QStringLiteral("    <size width=\"30\" height=\"40\"/>"), QStringLiteral("  </button>"),
          QStringLiteral("</skin>")},
         true},
    };
    Text long_{"long", {kSkin}, true};
    for (int i = 0; i < 120; ++i) {
        if (i == 60) {
            long_.lines << QStringLiteral("  <button action=\"play_pause\">")
                        << QStringLiteral("    <pos x=\"10\" y=\"20\"/>")
                        << QStringLiteral("    <size width=\"30\" height=\"40\"/>")
                        << QStringLiteral("  </button>");
        }
        long_.lines
            << QStringLiteral("  <button action=\"cue\" tooltip=\"Cue &amp; play %1 \u00E0 \u20AC\">").arg(i)
            << QStringLiteral("    <pos x=\"%1\" y=\"%2\"/>").arg(100 + i).arg(200 + i)
            << QStringLiteral("    <size width=\"30\" height=\"40\"/>") << QStringLiteral("  </button>");
    }
    long_.lines << QStringLiteral("</skin>");
    all << long_;
    return all;
}

// The lines joined with their ends: LF, CR LF, or CR LF and LF in turn.
QString joined(const QStringList& lines, Ends ends, bool finalEnd)
{
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        text += lines.at(i);
        if (i + 1 < lines.size() || finalEnd)
            text += ends == Ends::Lf || (ends == Ends::Mixed && i % 2 == 1) ? QStringLiteral("\n")
                                                                            : QStringLiteral("\r\n");
    }
    return text;
}

class BytesKeptRoundTrip : public SkinWindowFixture, public ::testing::WithParamInterface<EncodingCase>
{
};

} // namespace

TEST_P(BytesKeptRoundTrip, OpenedChangedThroughTheGridAndSavedTheFileChangesOnlyThatValue)
{
    const EncodingCase& encoding = GetParam();
    open();
    // The Windows-1252 notice on opening is answered; nothing else may ask.
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    int checked = 0;
    int xmlChecked = 0;
    const QList<Text> all = texts();
    for (const Text& text : all) {
        for (const Ends ends : {Ends::Lf, Ends::CrLf, Ends::Mixed}) {
            for (const bool declared : {false, true}) {
                const QString trace =
                    QStringLiteral("%1, %2, %3, %4")
                        .arg(QLatin1String(encoding.name), QLatin1String(text.name))
                        .arg(ends == Ends::Lf     ? QStringLiteral("LF")
                             : ends == Ends::CrLf ? QStringLiteral("CR LF")
                                                  : QStringLiteral("mixed"))
                        .arg(declared ? QStringLiteral("declared") : QStringLiteral("no declaration"));
                SCOPED_TRACE(trace.toStdString());
                QStringList lines = text.lines;
                if (declared) {
                    const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>")
                                                    .arg(QLatin1String(encoding.declared));
                    // A one-line text keeps its declaration on its line.
                    if (lines.size() == 1)
                        lines[0].prepend(declaration);
                    else
                        lines.prepend(declaration);
                }
                const QString original = joined(lines, ends, text.finalEnd);
                const QByteArray bytes = *TextFile::Encode(original, encoding.encoding, encoding.mark);
                const QString path = docs(QStringLiteral("case%1.xml").arg(checked));
                TestFolders::writeBytes(path, bytes);
                host.messages.clear();

                window->OpenFile(path, false, false);
                QString shown = lines.join(u'\n') + (text.finalEnd ? QStringLiteral("\n") : QString());
                shown.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
                ASSERT_EQ(editor().Text(), shown);
                ASSERT_EQ(document().FileEncoding, encoding.encoding);

                const int at = select(QStringLiteral("<button action=\"play_pause\""));
                ASSERT_EQ(value(QStringLiteral("Position.X")), QStringLiteral("10"));
                set(QStringLiteral("Position.X"), QStringLiteral("15"));
                apply();
                const QString applied =
                    replaced(shown, at, QStringLiteral("x=\"10\""), QStringLiteral("x=\"15\""));
                ASSERT_EQ(editor().Text(), applied);
                ASSERT_TRUE(window->_FileSave_Action());
                EXPECT_FALSE(document().TextHasChanged());
                for (const MessageRequest& said : host.messages)
                    EXPECT_TRUE(said.message.contains(QStringLiteral("Windows-1252")))
                        << "asked: " << said.message.toStdString();

                // The bytes: the original's, with that value changed, in the same encoding and
                // mark, the signature lines aside.
                const QByteArray saved = TestFolders::readBytes(path);
                const TextFile::Decoded read = TextFile::DecodeDocument(saved);
                EXPECT_EQ(read.encoding, encoding.encoding);
                EXPECT_EQ(read.byteOrderMark, encoding.mark);
                EXPECT_FALSE(read.lossy);
                EXPECT_EQ(
                    TextFile::Encode(read.text, encoding.encoding, encoding.mark).value_or(QByteArray()),
                    saved);
                const QString expected =
                    replaced(original, 0, QStringLiteral("x=\"10\""), QStringLiteral("x=\"15\""));
                EXPECT_EQ(SavedSkinFile::WithoutSignatureLines(read.text).toStdString(),
                          expected.toStdString());

                // An XML reader that takes the original bytes takes the saved ones and reads
                // what the editor shows.
                if (!SavedSkinFile::Refused(SavedSkinFile::XmlRead(bytes))) {
                    EXPECT_EQ(SavedSkinFile::XmlRead(saved),
                              SavedSkinFile::XmlRead(SavedSkinFile::AsWritten(editor().Text())));
                    ++xmlChecked;
                }
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 7 * 3 * 2);
    // Every declared file is one an XML reader takes; so is every undeclared one in UTF-8 or
    // UTF-16, which a reader recognises without a declaration.
    EXPECT_GE(xmlChecked, 7 * 3);
}

INSTANTIATE_TEST_SUITE_P(EveryEncoding, BytesKeptRoundTrip, ::testing::ValuesIn(kEncodings),
                         [](const ::testing::TestParamInfo<EncodingCase>& info) {
                             return std::string(info.param.name);
                         });
