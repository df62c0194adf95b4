/*
 * Holds ConvertToV600 to exact texts and warnings for small hand-written skins, and SkinVersion to
 * the number it reads. Then it checks what must be true of any converted skin: the result is
 * well-formed XML, no multibutton element is left outside a comment, and, for generated skins, the
 * words of the old comments are still there. Those checks run over skins that OldSkinMaker builds
 * from seeds and over the XML files of the test data. The helpers that count elements and gather
 * words stop at the first XML error, so wellFormed is asked before them.
 */
#include "skintext/SkinConversion.h"
#include "skin/Module1.h"
#include "support/TestFolders.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Puts Module1::RC between the lines and none after the last, so a text that ends with a line end
// needs an empty last entry. Expected texts are built with it too, which makes each comparison
// check the line ends as well.
QString joined(std::initializer_list<const char*> lines)
{
    QStringList list;
    for (const char* line : lines)
        list.append(QString::fromUtf8(line));
    return list.join(Module1::RC);
}

TEST(SkinConversion, ConvertsASkinLineByLineWithOneWarning)
{
    // The textzone is never closed, so this source is not well-formed XML and the exact result
    // below must come without that.
    const QString source = joined({
        R"(<skin name="Demo" version="500" width="1024" height="768">)",
        R"(<button name="play" action="play" chan="1" value="1" />)",
        R"(<slider action="high" chan="2" dblclick="reset" />)",
        R"(<multibutton action="x">)",
        R"(<button action="sample_play" value="3" dblclick="x"/>)",
        R"(</multibutton>)",
        R"(<visual source="sample" chan="1" />)",
        R"(<textzone chan="2">)",
        R"(</skin>)",
    });
    const SkinConversion::Result result = SkinConversion::ConvertToV600(source);
    EXPECT_EQ(result.text, joined({
                               R"(<skin name="Demo" version="600" width="1024" height="768">)",
                               R"(<button name="play" action="deck 1 play 1"   />)",
                               R"(<slider action="deck 2 eq_high"  dblclick="deck 2 eq_high 50%" />)",
                               R"(<!--)",
                               R"(<multibutton action="x">)",
                               R"(<button action="sampler play_stop 3"  dblclick="x"/>)",
                               R"(</multibutton>)",
                               R"(-->)",
                               R"(<visual source="deck 1 sampler position" deck="1" />)",
                               R"(<textzone deck="2">)",
                               R"(</skin>)",
                           }));
    // The warning names the line as it stands in the converted text.
    EXPECT_EQ(result.warnings, QStringList{QStringLiteral("Line 6 dblclick")});
}

// Each case is a whole text of one line, so no line end comes into the comparison.
TEST(SkinConversion, RewritesSingleLines)
{
    struct Case
    {
        const char* in;
        const char* out;
        int warnings;
    };
    // The two pitch_bend cases fit a full range of 4096: 2048 gives +50% and -1024 gives -25%,
    // each with a warning. A loop of 50 becomes 0.5 while 8 stays 8. A chan reaches the action
    // even when it is written after it, and also the rightclick, except for "temporary", which
    // stays as it is.
    const Case cases[] = {
        // Line ends of every kind become the program's; an empty text stays empty.
        {"", "", 0},
        {R"(<loop action="loop" value="-1"/>)", R"(<loop action="loop_half" />)", 0},
        {R"(<loop action="loop" value="+1"/>)", R"(<loop action="loop_double" />)", 0},
        {R"(<loop action="loop" value="50"/>)", R"(<loop action="loop 0.5" />)", 0},
        {R"(<loop action="loop" value="8"/>)", R"(<loop action="loop 8" />)", 0},
        {R"(<loop action="loop_in" value="8"/>)", R"(<loop action="loop_in" />)", 0},
        {R"(<b action="menu" value="2"/>)", R"(<b action="page 'effects'" />)", 0},
        {R"(<b action="menu" value="7"/>)", R"(<b action="menu" />)", 0},
        {R"(<b action="show_pannel" value="fx"/>)", R"(<b action="skin_pannel 'fx' on" />)", 0},
        {R"(<b action="pitch_bend" value="2048"/>)", R"(<b action="pitch_bend +50% 500ms" />)", 1},
        {R"(<b action="pitch_bend" value="-1024"/>)", R"(<b action="pitch_bend -25% 500ms" />)", 1},
        {R"(<b action="effect_activate"/>)", R"(<b action="effect active"/>)", 0},
        {R"(<b action="high"/>)", R"(<b action="high"/>)", 0},
        {R"(<b action="kill_bass" chan="2"/>)", R"(<b action="deck 2 eq_kill_low" />)", 0},
        {R"(<b action="skip_beat" value="-4"/>)", R"(<b action="goto -4" />)", 0},
        {R"(<b action="video_crossfade"/>)", R"(<b action="video_crossfader"/>)", 0},
        {R"(<b action="beat_tap" chan="1" rightclick="auto"/>)",
         R"(<b action="deck 1 beat_tap"  rightclick="deck 1 edit_bpm"/>)", 0},
        {R"(<b action="play" chan="1" rightclick="cue"/>)",
         R"(<b action="deck 1 play"  rightclick="deck 1 cue"/>)", 0},
        {R"(<b action="play" rightclick="temporary" chan="1"/>)",
         R"(<b action="deck 1 play" rightclick="temporary" />)", 0},
        {R"(<visual source="level"/>)", R"(<visual source="get level"/>)", 0},
        // Words of the action are renamed inside the action, not in the element's name.
        {R"(<b name="play" action="play" value="1"/>)", R"(<b name="play" action="play 1" />)", 0},
        {R"(<b name="bass" action="deck 1 bass"/>)", R"(<b name="bass" action="deck 1 eq_low"/>)", 0},
    };
    for (const Case& c : cases) {
        // The cases share the checks below, so the input is added to a failure's message to tell
        // which one it was.
        SCOPED_TRACE(c.in);
        const SkinConversion::Result result = SkinConversion::ConvertToV600(QString::fromUtf8(c.in));
        EXPECT_EQ(result.text, QString::fromUtf8(c.out));
        // Only the number of warnings is compared here; their wording is checked in the tests
        // around this one.
        EXPECT_EQ(result.warnings.size(), c.warnings);
    }
}

TEST(SkinConversion, CommentsMultibuttonsAndKeepsLineEnds)
{
    // A multibutton on one line is wrapped on its own and the comment ends after it.
    const SkinConversion::Result oneLine =
        SkinConversion::ConvertToV600(QStringLiteral("<multibutton action=\"a\"/>\r\n</skin>\r\n"));
    // The empty last entry stands for the line end that closes the source, which must not be lost.
    EXPECT_EQ(oneLine.text, joined({"<!--", R"(<multibutton action="a"/>)", "-->", "</skin>", ""}));
    const SkinConversion::Result closed =
        SkinConversion::ConvertToV600(QStringLiteral("<multibutton>x</multibutton>\r</skin>"));
    // The source has a lone carriage return between its two lines, and that counts as a line end
    // too.
    EXPECT_EQ(closed.text, joined({"<!--", "<multibutton>x</multibutton>", "-->", "</skin>"}));
    // The warning's line number counts the comment lines above it.
    const SkinConversion::Result warned =
        SkinConversion::ConvertToV600(QStringLiteral("<multibutton/>\n<b action=\"a\" dblclick=\"x\"/>"));
    EXPECT_EQ(warned.warnings, QStringList{QStringLiteral("Line 4 dblclick")});
}

TEST(SkinConversion, ReadsTheSkinVersion)
{
    // The tag's name is matched in capitals too, and the declaration before it is passed over. A
    // version may have a fraction, and a skin without one gives 0.
    EXPECT_EQ(SkinConversion::SkinVersion(QStringLiteral("<?xml?>\n<SKIN version=\"600\">")), 600);
    EXPECT_EQ(SkinConversion::SkinVersion(QStringLiteral("<skin version=\"5.5\">")), 5.5);
    EXPECT_EQ(SkinConversion::SkinVersion(QStringLiteral("<skin>")), 0);
}

} // namespace

namespace {

// True when the text reads as one well-formed XML document; the reader's complaint otherwise.
::testing::AssertionResult wellFormed(const QString& text)
{
    QXmlStreamReader reader(text);
    // The reader is also at its end once it has met an error, so the loop stops on broken text,
    // and only hasError tells the two ends apart.
    while (!reader.atEnd())
        reader.readNext();
    if (!reader.hasError())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << reader.errorString().toStdString() << " at line " << reader.lineNumber() << ":\n"
           << text.toStdString();
}

// The elements of that name the text holds as markup (not as words of a comment).
int elementsNamed(const QString& text, QLatin1String name)
{
    QXmlStreamReader reader(text);
    // A tag that closes itself is counted once, as the reader reports a start and an end for it.
    // Words in comments and CDATA come as other tokens and are not counted. On broken text the
    // count stops at the error.
    int count = 0;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name)
            ++count;
    return count;
}

// The words of the text's comments, in order; markupless: only of those that hold no markup
// (whose attributes the conversion rewrites like any others).
QStringList commentWords(const QString& text, bool markupless = false)
{
    QXmlStreamReader reader(text);
    QStringList words;
    // A double quote is taken as the sign of markup in a comment. Hyphens are among the
    // separators, so a comment whose "--" was parted into "- -" still gives the same words.
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::Comment && !(markupless && reader.text().contains(u'"')))
            words += reader.text().toString().split(QRegularExpression(QStringLiteral("[\\s<>/=\"'-]+")),
                                                    Qt::SkipEmptyParts);
    return words;
}

// Older skins made of the markup that meets around a commented-out multibutton: comments inside
// and around it (one of them naming a multibutton), double hyphens in values and comments,
// CDATA, start tags over several lines, multibuttons that close themselves, nested ones, and
// markup before and after them on their lines.
class OldSkinMaker
{
public:
    // The same seed gives the same skin on every run. The parts are chosen by successive draws, so
    // adding a choice or a draw changes the skins of the seeds.
    explicit OldSkinMaker(quint32 seed) : random(seed) {}

    QString skin()
    {
        lines = {QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
                 QStringLiteral("<skin name=\"Old\" version=\"500\" width=\"800\" height=\"600\">")};
        // The count is drawn once, before the loop: one to eight pieces of markup stand directly
        // in the skin.
        for (int n = 1 + int(random.bounded(8)); n > 0; --n)
            markup(1);
        lines << QStringLiteral("</skin>") << QString();
        // One kind of line end is drawn for the whole skin, and the empty last line makes the text
        // end with it.
        return lines.join(random.bounded(2) ? QStringLiteral("\n") : QStringLiteral("\r\n"));
    }

private:
    QString pick(std::initializer_list<const char*> choices)
    {
        // The draw runs from 0 to one less than the number of choices, so the list must not be
        // empty.
        const int at = int(random.bounded(int(choices.size())));
        return QString::fromUtf8(*(choices.begin() + at));
    }

    QString indent(int depth) const { return QString(depth * 2, QLatin1Char(' ')); }

    QString element()
    {
        // Two of these hold "--" where XML allows it, in a value and in CDATA, but where a
        // wrapping comment would not. The CDATA also spells a multibutton that is no element, and
        // one tooltip has a ">" inside single quotes.
        return pick({R"(<button action="play" chan="1" />)", R"(<button action="loop" chan="2" value="-1"/>)",
                     R"(<slider action="volume" chan="1" dblclick="reset" />)",
                     R"(<visual source="sample" chan="2" />)", R"(<textzone tooltip="a -- b" chan="1"/>)",
                     R"(<button action="effect_activate" rightclick="auto" />)",
                     R"(<button tooltip='a > b' action="play_pause" chan="2"/>)",
                     R"(<textzone><![CDATA[<multibutton> -- ]]></textzone>)",
                     R"(<button action="menu" value="2"/>)"});
    }

    QString comment()
    {
        return pick({"<!-- first state -->", "<!--x-->", "<!-- a - b -->", "<!-- <multibutton> old -->",
                     "<!-- on chan 1, play -->", "<!---->"});
    }

    void markup(int depth)
    {
        // From depth 4 on only the first three kinds are drawn, none of which calls markup again.
        // This is what ends the recursion through groups and multibuttons.
        switch (random.bounded(depth > 3 ? 3 : 6)) {
        case 0:
            lines << indent(depth) + element();
            break;
        case 1:
            lines << indent(depth) + comment();
            break;
        // Without the replacement, the tooltip "a -- b" would make the source itself malformed,
        // and the test stops on such a source.
        case 2:
            // A comment holds no double hyphen.
            lines << indent(depth) + QStringLiteral("<!-- a note")
                  << indent(depth) + element().replace(QLatin1String("--"), QLatin1String("~"))
                  << indent(depth) + QStringLiteral("-->");
            break;
        case 3:
            multibutton(depth);
            break;
        case 4: {
            lines << indent(depth) + QStringLiteral("<group name=\"g\">");
            // Zero to three pieces, so a group may also be empty.
            for (int n = int(random.bounded(4)); n > 0; --n)
                markup(depth + 1);
            lines << indent(depth) + QStringLiteral("</group>");
            break;
        }
        default:
            // Markup shares the multibutton's lines.
            lines << indent(depth) +
                         pick({R"(<group><multibutton action="a" chan="1"/></group>)",
                               R"(<multibutton/><multibutton action="b"><!-- c --></multibutton>)",
                               R"(<b/><multibutton>)"});
            // Only the third choice leaves its multibutton open; the second ends with the closing
            // tag, whose slash keeps it from matching. The closing tag is then added with another
            // element after it on the same line.
            if (lines.last().endsWith(QLatin1String("<multibutton>")))
                lines << indent(depth + 1) + comment()
                      << indent(depth) + QStringLiteral("</multibutton><c/>");
            break;
        }
    }

    void multibutton(int depth)
    {
        // The first two forms close themselves and return, so they get no content. The other two
        // only write the start tag, on one line or two, and go on to the content below.
        switch (random.bounded(4)) {
        case 0:
            lines << indent(depth) + QStringLiteral("<multibutton action=\"x\" chan=\"1\"/>");
            return;
        case 1:
            lines << indent(depth) + QStringLiteral("<multibutton")
                  << indent(depth + 2) + QStringLiteral("action=\"y\"")
                  << indent(depth) + QStringLiteral("/>");
            return;
        case 2:
            lines << indent(depth) + QStringLiteral("<multibutton")
                  << indent(depth + 2) + QStringLiteral("chan=\"2\">");
            break;
        default:
            lines << indent(depth) + QStringLiteral("<multibutton>");
            break;
        }
        // Zero to four pieces, drawn through markup, so a multibutton can hold comments, groups
        // and further multibuttons. Passing depth + 1 keeps this within the limit set there.
        for (int n = int(random.bounded(5)); n > 0; --n)
            markup(depth + 1);
        lines << indent(depth) + QStringLiteral("</multibutton>");
    }

    QRandomGenerator random;
    QStringList lines;
};

} // namespace

// A comment inside a multibutton: the comment that wraps the multibutton would end at its
// "-->". Its hyphens are kept apart so the wrapper holds the whole multibutton, and its words stay.
TEST(SkinConversion, ACommentInsideAMultibuttonStaysInsideTheCommentThatWrapsIt)
{
    const QString source = joined({
        R"(<skin name="Demo" version="500" width="1024" height="768">)",
        R"(  <multibutton>)",
        R"(    <!-- first state -->)",
        R"(    <button action="play" chan="1" />)",
        R"(  </multibutton>)",
        R"(</skin>)",
    });
    // With a well-formed source made sure of, a malformed result can only come from the
    // conversion.
    ASSERT_TRUE(wellFormed(source));
    const SkinConversion::Result result = SkinConversion::ConvertToV600(source);
    // Attributes inside the wrapped multibutton are converted like those outside: chan="1" becomes
    // "deck 1" here as well.
    EXPECT_EQ(result.text, joined({
                               R"(<skin name="Demo" version="600" width="1024" height="768">)",
                               R"(<!--)",
                               R"(  <multibutton>)",
                               R"(    <!- - first state - ->)",
                               R"(    <button action="deck 1 play"  />)",
                               R"(  </multibutton>)",
                               R"(-->)",
                               R"(</skin>)",
                           }));
    EXPECT_TRUE(wellFormed(result.text));
}

// Well-formed in, well-formed out: over seeded older skins, the converted text reads as XML,
// holds no multibutton but in a comment, and keeps every word of the comments it had.
TEST(SkinConversion, AWellFormedSkinConvertsToAWellFormedOne)
{
    int multibuttons = 0;
    for (quint32 seed = 1; seed <= 400; ++seed) {
        const QString source = OldSkinMaker(seed).skin();
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_TRUE(wellFormed(source));
        const SkinConversion::Result result = SkinConversion::ConvertToV600(source);
        // This stops the test instead of going on, since the counts and words below would be cut
        // short at the first XML error.
        ASSERT_TRUE(wellFormed(result.text));
        multibuttons += elementsNamed(source, QLatin1String("multibutton"));
        EXPECT_EQ(elementsNamed(result.text, QLatin1String("multibutton")), 0);
        // All comments of the result are read, including those that wrap markup, because an old
        // comment may now lie inside one. From the source only comments without markup are taken,
        // as the attributes in the others may have been rewritten. The check asks whether each
        // word is present, not how often or in what order.
        const QStringList after = commentWords(result.text);
        for (const QString& word : commentWords(source, true))
            EXPECT_TRUE(after.contains(word)) << word.toStdString() << "\n" << result.text.toStdString();
    }
    // Makes sure the seeds did produce multibuttons, more than one a skin on average; without them
    // the checks above would show little.
    EXPECT_GT(multibuttons, 400);
}

// Every skin of the test data that is well formed converts to a well-formed skin with no
// multibutton left outside a comment.
TEST(SkinConversion, EveryWellFormedSkinOfTheTestDataConvertsToAWellFormedOne)
{
    int converted = 0;
    QDirIterator it(TestFolders::dataFile(QStringLiteral(".")), {QStringLiteral("*.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // A new decoder for each file, so that an error found in one does not carry over to the
        // next.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(TestFolders::readBytes(path));
        // The decoder's error can be asked only after the text has been decoded above. Files that
        // are not UTF-8, are not well formed or hold no skin tag are passed over, since the
        // promise is made only for well-formed skins.
        if (utf8.hasError() || !wellFormed(text) ||
            !text.contains(QLatin1String("<skin"), Qt::CaseInsensitive))
            continue;
        SCOPED_TRACE(path.toStdString());
        const SkinConversion::Result result = SkinConversion::ConvertToV600(text);
        EXPECT_TRUE(wellFormed(result.text));
        EXPECT_EQ(elementsNamed(result.text, QLatin1String("multibutton")), 0);
        ++converted;
    }
    // If the folder were not found or its files were all passed over, the loop would check nothing
    // and the test would still pass without this.
    EXPECT_GT(converted, 3);
}
