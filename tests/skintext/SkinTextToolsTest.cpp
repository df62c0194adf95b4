/*
 * Pins down by exact comparison what the skin text tools and skin production give back: toggled
 * comments, statistics reports, tutorial addresses, the lines chosen for a target, the outcome of
 * conditions and output paths. Most tests walk a table of inputs and expected results and stream
 * the input into the failure message, which names the row at fault. What a call depends on, such
 * as the current time, the server or the project constants, goes in as an argument, and production
 * errors come back through a list passed by reference. Line ends are taken from Module1::RC and
 * some report labels from Language::Lng, so expected texts follow those instead of literals.
 */
#include "skintext/SkinTextTools.h"
#include "document/SkinTextFile.h"
#include "language/Language.h"
#include "skin/Module1.h"
#include "skintext/SkinProduction.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

TEST(SkinTextTools, CommentSwitchesOnAndOff)
{
    // The escape sets a "~" between neighbouring hyphens: "--" becomes "-~-", and a run of three
    // becomes "-~-~-", so no pair is left inside the outer comment. Empty text gains a bare pair
    // of markers, and taking that pair off gives empty text again. Spaces outside the markers
    // survive the removal.
    const std::pair<const char*, const char*> cases[] = {
        {"  <button/>", "<!--  <button/>-->"},
        {"<!--  <button/>-->", "  <button/>"},
        {" <!--x--> ", " x "},
        {"", "<!---->"},
        {"<!---->", ""},
        // Not one comment: the text is commented whole, the "--" inside it broken up.
        {"<!--a--> <!--b-->", "<!--<!-~-a-~-> <!-~-b-~->-->"},
        {"<!-- a", "<!--<!-~- a-->"},
        // The markers overlap: there is no comment to take off.
        {"<!--->", "<!--<!-~-~->-->"},
        // Lines that are each one comment are switched off each on its own, blank lines and
        // line ends kept.
        {"  <!--<a/>-->\n\n  <!-- b -->", "  <a/>\n\n   b "},
        {"<!--<a/>-->\r\n\t<!--<b x=\"1\"/>-->\r\n", "<a/>\r\n\t<b x=\"1\"/>\r\n"},
        // A line that is no comment among them: one comment around them all.
        {"<!--a-->\n<b/>", "<!--<!-~-a-~->\n<b/>-->"},
        // Whole lines with their last line end: the comment closes before it.
        {"  <a/>\n  <b/>\n", "<!--  <a/>\n  <b/>-->\n"},
        {"  <a/>\r\n", "<!--  <a/>-->\r\n"},
        {"<!--  <a/>\n  <b/>-->\n", "  <a/>\n  <b/>\n"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(SkinTextTools::ToggleComment(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

// Selected lines that hold comments, commented and commented again: one comment in between,
// the same bytes at the end.
TEST(SkinTextTools, CommentTwiceGivesBackTextHoldingComments)
{
    // Several of these already hold "-~" or end in a hyphen. Merely swapping "--" for "-~-" could
    // not be undone for them: "x -~- y" would come back as "x -- y", so the escape has to mark
    // such places too.
    const char* const texts[] = {
        "    <!--<oninit action=\"deck 1 load\"/>-->\n    <customicons path=\"icons\" size=\"16\"/>\n"
        "    <!-- Defines-->",
        "<!--a--> <!--b-->",
        "<a/><!-- x --->",
        "<!-- half",
        "x -~- y --~ z -",
        "--->-->",
        "-~",
        "~-~~--~",
    };
    for (const char* text : texts) {
        const QString original = QString::fromUtf8(text);
        const QString commented = SkinTextTools::ToggleComment(original);
        // Set ahead of the checks so that a failure in any of them also prints the commented form.
        SCOPED_TRACE(commented.toStdString());
        // The cut below takes 4 characters off the front and 3 off the back, which is right only
        // when both markers stand there. A failed ASSERT leaves the whole test, so the texts after
        // it then go unchecked.
        ASSERT_TRUE(commented.startsWith(QLatin1String("<!--")));
        ASSERT_TRUE(commented.endsWith(QLatin1String("-->")));
        // Nothing inside ends the comment early or makes it ill-formed.
        const QString inside = commented.mid(4, commented.size() - 7);
        EXPECT_FALSE(inside.contains(QLatin1String("--")));
        // A hyphen here would run into the closing marker and make three in a row, which XML does
        // not allow.
        EXPECT_FALSE(inside.endsWith(QLatin1Char('-')));
        EXPECT_EQ(SkinTextTools::ToggleComment(commented), original);
    }
}

// Elements are counted by their whole name, and not where they are commented out.
TEST(SkinTextTools, StatisticsCountWholeNamesOutsideComments)
{
    // Only the text is filled in, because the checks look at element rows alone; sizes and line
    // count keep their defaults.
    SkinTextTools::StatisticsInput input;
    input.text =
        TestFolders::readFile(TestFolders::dataFile(QStringLiteral("skin/published_skin_tools.xml")));
    const QString report = SkinTextTools::StatisticsReport(input);
    // Rows are searched with a line end on both sides so that they match whole. Without the one
    // behind, "-1 Scratch" would also be found in "-1 Scratchwave".
    const QString rc = Module1::RC;
    // A browser's info and tool bar are no browser.
    EXPECT_TRUE(report.contains(rc + QStringLiteral("-0 Browser") + rc)) << report.toStdString();
    // The template's pad, the deck buttons, the kill button and the two sync buttons; not the
    // commented-out record and mid-kill buttons.
    EXPECT_TRUE(report.contains(rc + QStringLiteral("-6 Button") + rc)) << report.toStdString();
    EXPECT_TRUE(report.contains(rc + QStringLiteral("-1 Scratchwave") + rc));
    EXPECT_TRUE(report.contains(rc + QStringLiteral("-0 Scratch") + rc));
    EXPECT_TRUE(report.contains(rc + QStringLiteral("-2 Panel") + rc));
    EXPECT_TRUE(report.contains(rc + QStringLiteral("-2 Visual") + rc));
}

TEST(SkinTextTools, StatisticsCountsEveryRowAndTheWorkTime)
{
    SkinTextTools::StatisticsInput input;
    // The Button row expects 3: play, stop and the upper-case one nested in the multibutton, which
    // itself counts only as Multibutton. The rhythmzone leaves Rhythm at 0, since the names
    // differ.
    input.text = QStringLiteral("<skin name=\"S\" width=\"800\" height=\"600\">\n"
                                "<Button action=\"play\" os=\"mac\"/>\n"
                                "<button action=\"stop\" os=\"PC\"/>\n"
                                "<multibutton><BUTTON action=\"x\"/></multibutton>\n"
                                "<scratchwave/><scratch x=\"1\"/><rhythmzone/>\n"
                                "</skin>");
    input.lineCount = 6;
    input.skinWidth = 800;
    input.skinHeight = 600;
    input.pictureWidth = 320;
    input.pictureHeight = 460;
    const QString rc = Module1::RC;
    const QString width = Language::Lng(QStringLiteral("Width"));
    const QString height = Language::Lng(QStringLiteral("Height"));
    // Element rows keep this order and are listed even at zero.
    const QString expected =
        QStringLiteral("Skin ") + width + QStringLiteral(", ") + height + QStringLiteral(" : 800x600") + rc +
        Language::Lng(QStringLiteral("Picture")) + QLatin1Char(' ') + width + QStringLiteral(", ") + height +
        QStringLiteral(" : 320x460") + rc + QStringLiteral("6 lines in XML") + rc + rc +
        QStringList{
            QStringLiteral("-0 Browser"),  QStringLiteral("-3 Button"),      QStringLiteral("-0 Dropzone"),
            QStringLiteral("-0 Grabzone"), QStringLiteral("-0 Logo"),        QStringLiteral("-1 Multibutton"),
            QStringLiteral("-0 Pannel"),   QStringLiteral("-0 Panel"),       QStringLiteral("-0 Rhythm"),
            QStringLiteral("-1 Scratch"),  QStringLiteral("-1 Scratchwave"), QStringLiteral("-0 Slider"),
            QStringLiteral("-0 Songpos"),  QStringLiteral("-0 Textzone"),    QStringLiteral("-0 Video"),
            QStringLiteral("-0 Visual")}
            .join(rc) +
        rc + rc + QStringLiteral("-1 Mac OS elements") + rc + QStringLiteral("-1 PC elements") + rc;
    // Has to come before the loop below, which sets project on the same input: here the report
    // must end after the PC row, with no work time.
    EXPECT_EQ(SkinTextTools::StatisticsReport(input), expected);
    // Checks the expected text itself: 4 line ends in the heading, 15 between the 16 element rows,
    // 2 behind them and one after each system row make 23.
    EXPECT_EQ(expected.count(rc), 23);

    const std::pair<qint64, const char*> times[] = {
        {3600 + 125, "1h 2m 5s"}, {60, "0h 1m 0s"}, {3600, "1h 0m 0s"}};
    for (const auto& [seconds, text] : times) {
        input.project = true;
        input.now = QDateTime(QDate(2026, 1, 1), QTime(12, 0, 0));
        // Splits each duration into the running session and the stored time, so the right text
        // appears only if the report adds both: 3725 seconds become 725 since openDate and 3000 in
        // totalSeconds, giving 1h 2m 5s. The fixed now keeps the result independent of the clock.
        input.openDate = input.now.addSecs(-(seconds % 1000));
        input.totalSeconds = seconds - seconds % 1000;
        EXPECT_EQ(SkinTextTools::StatisticsReport(input),
                  expected + QStringLiteral("Project work time: ") + QLatin1String(text));
    }
}

TEST(SkinTextTools, TutorialAddressComesFromTheListForTheLanguage)
{
    const QString server = QStringLiteral("https://www.quorim.example");
    // Asked of the tools instead of written out, so the rows check that the default is used, not
    // what it says.
    const QString fallback = SkinTextTools::DefaultTutorialAddress();
    struct Case
    {
        const char* reply;
        const char* language;
        QString address;
    };
    // A reply line holds a language, an asterisk and an address; text past a second asterisk is
    // dropped. Languages match in any letter case, but a space before the asterisk spoils the
    // match. A matching line with no usable address is passed over for a later one, and a lone
    // carriage return is enough to part them. The second row has the English line that the third
    // accepts, yet the "302 Found" behind it sends the reply to the default.
    const Case cases[] = {
        {"", "English", fallback},
        {"English*https://www.quorim.example/en\r\n302 Found", "English", fallback},
        {"French*https://www.quorim.example/fr\nEnglish*https://www.quorim.example/en", "English",
         QStringLiteral("https://www.quorim.example/en")},
        {"English*https://www.quorim.example/en*ignored", "english",
         QStringLiteral("https://www.quorim.example/en")},
        {"English *https://www.quorim.example/en", "English", fallback},
        {"English*none\rEnglish*http://quorim.example/v", "English",
         QStringLiteral("http://quorim.example/v")},
        {"English*https://youtube.com/watch?v=1", "English", QStringLiteral("https://youtube.com/watch?v=1")},
        {"German*https://www.quorim.example/de", "English", fallback},
        // Addresses from the network are opened only on the maker's hosts and over the web.
        {"English*https://evil.example/quorim.example", "English", fallback},
        {"English*file:///etc/passwd?http", "English", fallback},
        {"English*javascript:alert('http')", "English", fallback},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            SkinTextTools::TutorialAddress(QString::fromUtf8(c.reply), QString::fromUtf8(c.language), server),
            c.address)
            << c.reply;
    EXPECT_EQ(SkinTextTools::TutorialListUrl(server).toString(),
              QStringLiteral("https://www.quorim.example/Vexlor/videotutorial.txt"));
    // A server given over plain http yields an invalid URL instead of a list address.
    EXPECT_FALSE(SkinTextTools::TutorialListUrl(QStringLiteral("http://www.quorim.example")).isValid());
}

// Puts no line end behind the last line, so a source has as many lines as strings given.
QString lines(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* line : list)
        out.append(QString::fromUtf8(line));
    return out.join(Module1::RC);
}

TEST(SkinProduction, DirectivesChooseTheLinesOfTheTarget)
{
    const QString signature = QString::fromLatin1(SkinTextFile::Signature);
    // Run for both targets: MacOS keeps B, Windows keeps C, and the directive lines themselves are
    // left out. The constants passed are empty, so the target is not looked up among them.
    const QString source = lines({"A", "#if target MacOS", "B", "#else", "C", "#end", "D"});
    QStringList errors;
    EXPECT_EQ(SkinProduction::Lines(source, QStringLiteral("MacOS"), QStringLiteral("pages.xml"), {}, errors),
              (QStringList{"A", "B", "D"}));
    EXPECT_EQ(
        SkinProduction::Lines(source, QStringLiteral("Windows"), QStringLiteral("pages.xml"), {}, errors),
        (QStringList{"A", "C", "D"}));
    // The signature stands near the top and before the closing skin tag; "&" is escaped.
    EXPECT_EQ(SkinProduction::Lines(lines({"<skin>", "a", "", "x & y", "<!-- #end -->", "</Skin>"}),
                                    QStringLiteral("Windows"), QStringLiteral("skin.xml"), {}, errors),
              (QStringList{"<skin>", "a", signature, "", "x &amp; y", signature, "</Skin>"}));
    // One list went through all three calls, so this covers them together, including the last,
    // where an end directive inside a comment is dropped without an error although no condition is
    // open.
    EXPECT_TRUE(errors.isEmpty());
}

TEST(SkinProduction, ConditionsReadTheProjectConstants)
{
    const QMap<QString, QString> constants = {
        {"DEBUG", "true"}, {"OFF", "False"}, {"Version", "10"}, {"Edition", "pro"}, {"Empty", ""}};
    struct Case
    {
        const char* line;
        bool result;
        QStringList errors;
    };
    // Comparisons work on text: "10" is not >= "9" because "1" sorts before "9", and "pro" equals
    // "PRO" since letter case is ignored. A closing "then" is allowed. A bare name needs a true or
    // false value, so Version, holding 10, is not parsed. Rows with an error all give false.
    const Case cases[] = {
        {"#if DEBUG", true, {}},
        {"#if not DEBUG", false, {}},
        {"#if not OFF", true, {}},
        {"#if Version >= 9", false, {}},
        {"#if Edition = PRO then", true, {}},
        {"#if Edition <> PRO", false, {}},
        {"#if Missing", false, {"Error line 3: Constant Missing does not exist."}},
        {"#if Empty", false, {"Error: Constant Empty has no value."}},
        {"#if DEBUG =", false, {"Error line 3: no value after = or ==", "Error: Line 3 not parsed."}},
        {"#if DEBUG !=", false, {"Error line 3: no value after != or <>", "Error: Line 3 not parsed."}},
        {"#if Version", false, {"Error: Line 3 not parsed."}},
    };
    for (const Case& c : cases) {
        // Fresh for each row, because the whole list is compared, order included: an unfinished
        // comparison reports the absent value first and the unparsed line second.
        QStringList errors;
        EXPECT_EQ(SkinProduction::Condition(QString::fromUtf8(c.line), 3, constants, errors), c.result)
            << c.line;
        EXPECT_EQ(errors, c.errors) << c.line;
    }
}

TEST(SkinProduction, WritesBesideThePictureUnderItsBaseName)
{
    // Only the file name's last suffix is replaced: the dot in the folder "b.c" and the first one
    // in "my.skin.jpeg" stay. A name without a suffix gains one, and an empty path stays empty.
    EXPECT_EQ(SkinProduction::OutputPath(QStringLiteral("/a/b.c/pic.png")), QStringLiteral("/a/b.c/pic.xml"));
    EXPECT_EQ(SkinProduction::OutputPath(QStringLiteral("/a/pic")), QStringLiteral("/a/pic.xml"));
    EXPECT_EQ(SkinProduction::OutputPath(QStringLiteral("/a/my.skin.jpeg")),
              QStringLiteral("/a/my.skin.xml"));
    EXPECT_EQ(SkinProduction::OutputPath(QString()), QString());
}

} // namespace
