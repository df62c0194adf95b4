// Every encoding Qt's converters know on this machine, as a user meets it: a skin text written in
// that encoding under a declaration that names it, with LF, CR LF or mixed line ends, opened in
// the main window, one line typed in and saved by the save command: an ASCII character, a
// character the encoding holds, and one it cannot hold (the question answered No, then Yes).
// After each save the file is read as any XML reader reads it, by its byte-order mark or else
// by the encoding its own declaration names: every line the user did not type in is the
// original, with its own line end, and the typed line holds what was typed.
#include "SkinWindowFixture.h"

#include "document/SkinDocument.h"
#include "editor/CodeEditField.h"
#include "support/SavedSkinFile.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <unicode/ucnv.h>

#include <set>

// Named apart: the test programs compile several files as one.
namespace EveryEncodingSweep {

enum class EndStyle { Lf, CrLf, Mixed };

// Qt's converters beneath QStringEncoder and QStringDecoder are ICU's: every one ICU lists, by
// its MIME or IANA name where it has one (the name a declaration would use), once each.
QStringList everyConverter()
{
    QStringList names;
    std::set<QString> seen;
    for (int32_t i = 0; i < ucnv_countAvailable(); ++i) {
        const char* canonical = ucnv_getAvailableName(i);
        const char* standard = nullptr;
        for (const char* naming : {"MIME", "IANA"}) {
            UErrorCode error = U_ZERO_ERROR;
            const char* known = ucnv_getStandardName(canonical, naming, &error);
            if (U_SUCCESS(error) && known && !standard)
                standard = known;
        }
        const QString name = QString::fromLatin1(standard ? standard : canonical);
        if (QStringEncoder(qPrintable(name)).isValid() && seen.insert(name.toLower()).second)
            names.append(name);
    }
    return names;
}

bool holds(const QString& name, const QString& text)
{
    QStringEncoder encoder(qPrintable(name));
    const QByteArray bytes = encoder(text);
    if (encoder.hasError() || bytes.contains('\0'))
        return false;
    QStringDecoder decoder(qPrintable(name));
    return QString(decoder(bytes)) == text && !decoder.hasError();
}

// Characters of many scripts; a text takes those its encoding holds.
const QStringList kCharacters = {
    QStringLiteral("\u00E9"), QStringLiteral("\u00FC"), QStringLiteral("\u00DF"), QStringLiteral("\u00F8"),
    QStringLiteral("\u0160"), QStringLiteral("\u0142"), QStringLiteral("\u0151"), QStringLiteral("\u20AC"),
    QStringLiteral("\u201C"), QStringLiteral("\u0416"), QStringLiteral("\u043F"), QStringLiteral("\u03B1"),
    QStringLiteral("\u03A9"), QStringLiteral("\u05D0"), QStringLiteral("\u0628"), QStringLiteral("\u0E01"),
    QStringLiteral("\u65E5"), QStringLiteral("\u672C"), QStringLiteral("\u3042"), QStringLiteral("\u30AB"),
    QStringLiteral("\uD55C"), QStringLiteral("\u011F"), QStringLiteral("\u1EC7"), QStringLiteral("\u0101"),
    QStringLiteral("\u0908"), QStringLiteral("\u00A4"),
};

// Typed as the character the encoding cannot hold: the first of these it does not.
const QStringList kForeign = {
    QStringLiteral("\u0416"), QStringLiteral("\u65E5"), QStringLiteral("\u00E9"),
    QStringLiteral("\u20AC"), QStringLiteral("\uD55C"), QStringLiteral("\U0001F600"),
};

// The saved bytes as an XML reader reads them: by their byte-order mark, else by the encoding
// their declaration names (in ASCII, or in EBCDIC when they begin as EBCDIC's "<?xm" does).
// The encoding read by goes to encoding; empty text when no converter reads the bytes whole.
QString readByOwnDeclaration(const QByteArray& bytes, QString* encoding)
{
    const struct
    {
        QByteArray mark;
        QStringConverter::Encoding encoding;
    } marks[] = {
        {QByteArray("\xFF\xFE\0\0", 4), QStringConverter::Utf32LE},
        {QByteArray("\0\0\xFE\xFF", 4), QStringConverter::Utf32BE},
        {QByteArray("\xFF\xFE"), QStringConverter::Utf16LE},
        {QByteArray("\xFE\xFF"), QStringConverter::Utf16BE},
        {QByteArray("\xEF\xBB\xBF"), QStringConverter::Utf8},
    };
    for (const auto& mark : marks) {
        if (bytes.startsWith(mark.mark)) {
            QStringDecoder decoder(mark.encoding);
            *encoding = QString::fromLatin1(QStringConverter::nameForEncoding(mark.encoding));
            const QString text = decoder(bytes.sliced(mark.mark.size()));
            return decoder.hasError() ? QString() : text;
        }
    }
    const QByteArray head = bytes.left(200);
    const QString start = head.startsWith("\x4C\x6F\xA7\x94") ? QString(QStringDecoder("IBM037")(head))
                                                              : QString::fromLatin1(head);
    static const QRegularExpression declared(QStringLiteral("^<\\?xml[^>]*\\sencoding=\"([^\"]+)\""));
    const QRegularExpressionMatch match = declared.match(start);
    *encoding = match.captured(1);
    QStringDecoder decoder(qPrintable(match.hasMatch() ? match.captured(1) : QStringLiteral("UTF-8")));
    if (!decoder.isValid())
        return QString();
    const QString text = decoder(bytes);
    return decoder.hasError() ? QString() : text;
}

} // namespace EveryEncodingSweep

namespace {

class EveryEncoding : public SkinWindowFixture,
                      public ::testing::WithParamInterface<EveryEncodingSweep::EndStyle>
{
protected:
    void typeAt(int offset, const QString& text)
    {
        editor().setSelStart(offset);
        editor().setSelLength(0);
        editor().setSelText(text);
    }

    // Checks the saved file against the original lines: the typed line (its index) holds
    // typed before its "</b>", every other line but the declaration is the original's.
    void expectKept(const QString& path, const QList<SavedSkinFile::Line>& original, qsizetype typedLine,
                    const QString& typed)
    {
        using namespace EveryEncodingSweep;
        QString encoding;
        const QString read = readByOwnDeclaration(TestFolders::readBytes(path), &encoding);
        ASSERT_FALSE(read.isEmpty()) << "the saved file does not read as " << encoding.toStdString();
        const QList<SavedSkinFile::Line> saved =
            SavedSkinFile::LinesWithEnds(SavedSkinFile::WithoutSignatureLines(read));
        ASSERT_EQ(saved.size(), original.size()) << read.toStdString();
        for (qsizetype i = 1; i < saved.size(); ++i) {
            SavedSkinFile::Line expected = original.at(i);
            if (i == typedLine)
                expected.text.insert(expected.text.indexOf(QStringLiteral("</b>")), typed);
            EXPECT_EQ(saved.at(i).text, expected.text)
                << "line " << i << ", read as " << encoding.toStdString();
            EXPECT_EQ(saved.at(i).end, expected.end) << "line " << i;
        }
    }
};

} // namespace

TEST_P(EveryEncoding, TypedAndSavedEveryOtherLineReadsAsItWas)
{
    using namespace EveryEncodingSweep;
    const EndStyle ends = GetParam();
    open();
    QStringList skipped;
    QStringList covered;
    int file = 0;
    for (const QString& name : everyConverter()) {
        SCOPED_TRACE(name.toStdString());
        QStringList own;
        for (const QString& c : kCharacters)
            if (own.size() < 7 && holds(name, c))
                own.append(c);
        QString foreign;
        for (const QString& c : kForeign) {
            if (!holds(name, c)) {
                foreign = c;
                break;
            }
        }
        const QStringList lines = {
            QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(name),
            QStringLiteral("<skin name=\"every encoding\">"),
            QStringLiteral("  <tooltip>%1</tooltip>").arg(own.mid(0, 3).join(u' ')),
            QStringLiteral("  <text>%1 &amp; more</text>").arg(own.mid(3).join(QString())),
            QStringLiteral("  <b>plain</b>"),
            QStringLiteral("</skin>"),
        };
        const qsizetype typedLine = 4;
        QString original;
        for (qsizetype i = 0; i < lines.size(); ++i)
            original += lines.at(i) + (ends == EndStyle::Lf || (ends == EndStyle::Mixed && i % 2 == 1)
                                           ? QStringLiteral("\n")
                                           : QStringLiteral("\r\n"));
        QStringEncoder encoder(qPrintable(name));
        QByteArray bytes = encoder(original);
        // UTF-16 and UTF-32 are told by their byte-order mark.
        if (!encoder.hasError() && bytes.contains('\0') && !bytes.startsWith("\xFF\xFE") &&
            !bytes.startsWith("\xFE\xFF") && !bytes.startsWith(QByteArray("\0\0\xFE\xFF", 4))) {
            QStringEncoder marked(qPrintable(name), QStringConverter::Flag::WriteBom);
            bytes = marked(original);
        }
        // An encoding in which no reader finds the declaration that names it is no XML text's.
        QString readAs;
        if (encoder.hasError() || readByOwnDeclaration(bytes, &readAs) != original) {
            skipped.append(name);
            continue;
        }
        covered.append(name);

        const QString path = docs(QStringLiteral("encoding%1.xml").arg(file++));
        TestFolders::writeBytes(path, bytes);
        host.setDefaultMessageAnswer(MessageAnswer::Action);
        host.messages.clear();
        window->OpenFile(path, false, false);
        // The program's own reading of Windows-1252 says so; nothing else is said.
        for (const MessageRequest& said : host.messages)
            EXPECT_EQ(said.message, QStringLiteral("This file is not UTF-8: it was read as Windows-1252."));
        QString shown = lines.join(u'\n') + u'\n';
        shown.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        EXPECT_EQ(editor().Text(), shown);
        if (editor().Text() != shown)
            continue;
        const QList<SavedSkinFile::Line> originalLines = SavedSkinFile::LinesWithEnds(original);

        // An ASCII character, then one the encoding holds: written without a question.
        QString typed;
        QStringList steps = {QStringLiteral("x")};
        if (!own.isEmpty())
            steps.append(own.first());
        for (const QString& step : std::as_const(steps)) {
            SCOPED_TRACE(step.toStdString());
            typeAt(static_cast<int>(editor().Text().indexOf(QStringLiteral("</b>"))), step);
            typed += step;
            host.messages.clear();
            EXPECT_TRUE(window->_FileSave_Action());
            EXPECT_TRUE(host.messages.isEmpty()) << host.messages.first().message.toStdString();
            expectKept(path, originalLines, typedLine, typed);
        }
        if (foreign.isEmpty())
            continue;

        // One it cannot hold: No writes nothing; Yes writes what every reader reads as typed.
        SCOPED_TRACE("a character it cannot hold");
        typeAt(static_cast<int>(editor().Text().indexOf(QStringLiteral("</b>"))), foreign);
        typed += foreign;
        const QByteArray before = TestFolders::readBytes(path);
        host.messages.clear();
        host.setDefaultMessageAnswer(MessageAnswer::Cancel);
        if (!window->_FileSave_Action()) {
            EXPECT_EQ(host.messages.size(), 1);
            for (const MessageRequest& said : std::as_const(host.messages))
                EXPECT_EQ(said.explanation, QStringLiteral("Save the file as UTF-8 instead?"));
            EXPECT_EQ(TestFolders::readBytes(path), before);
            EXPECT_TRUE(document().TextHasChanged());
            host.setDefaultMessageAnswer(MessageAnswer::Action);
            EXPECT_TRUE(window->_FileSave_Action());
        }
        expectKept(path, originalLines, typedLine, typed);
    }
    RecordProperty("skipped", skipped.join(u' ').toStdString());
    // The encodings users meet are all among those swept.
    for (const char* name : {"KOI8-R", "Shift_JIS", "EUC-JP", "GB18030", "Big5", "EUC-KR", "ISO-8859-5",
                             "ISO-8859-15", "windows-1251", "windows-1252", "ISO-8859-1", "UTF-8", "UTF-16LE",
                             "UTF-32BE", "IBM037", "macintosh", "ISO-2022-JP", "TIS-620"})
        EXPECT_TRUE(covered.contains(QLatin1String(name), Qt::CaseInsensitive)) << name;
    // Only encodings that cannot carry a declaration where readers look are left out (BOCU-1,
    // HZ, ISO-2022-KR's leading escape, code pages without the letters of "xml").
    EXPECT_LT(skipped.size(), covered.size() / 5) << skipped.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(LineEnds, EveryEncoding,
                         ::testing::Values(EveryEncodingSweep::EndStyle::Lf,
                                           EveryEncodingSweep::EndStyle::CrLf,
                                           EveryEncodingSweep::EndStyle::Mixed),
                         [](const ::testing::TestParamInfo<EveryEncodingSweep::EndStyle>& info) {
                             using EveryEncodingSweep::EndStyle;
                             return info.param == EndStyle::Lf     ? std::string("Lf")
                                    : info.param == EndStyle::CrLf ? std::string("CrLf")
                                                                   : std::string("Mixed");
                         });
