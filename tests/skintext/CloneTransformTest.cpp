#include "skintext/CloneTransform.h"
#include "support/TestFolders.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

CloneTransform::Options translate(double x, double y)
{
    CloneTransform::Options o;
    o.translation = true;
    o.xAmount = x;
    o.yAmount = y;
    return o;
}

CloneTransform::Options mirror(double width)
{
    CloneTransform::Options o;
    o.translation = false;
    o.skinWidth = width;
    return o;
}

QString positionFailure(int line)
{
    return QStringLiteral(
               "XML doesn't seem to be correct. Please verify there are x= and y= values after the "
               "\"pos\"tag.\nError occured on line %1 of the input XML.")
        .arg(line);
}

} // namespace

TEST(CloneTransformTest, TranslationRewritesThePositionLines)
{
    const struct
    {
        const char* input;
        double x, y;
        const char* output;
    } cases[] = {
        {"  <pos x=\"10\" y=\"20\"/>", 5, -3, "  <pos x=\"15\" y=\"17\"/>\n"},
        {"<pos x=\"10\" y=\"20\"/>", 2.5, 0, "<pos x=\"12\" y=\"20\"/>\n"},
        // The tail after y and whatever stands between the values are rewritten.
        {"<pos x=\"10\"   y=\"20\" ></pos>", 1, 1, "<pos x=\"11\" y=\"21\"/>\n"},
        {"<size width=\"40\" height=\"20\"/>\n<pos x=\"1\" y=\"2\"/>\n", 1, 1,
         "<size width=\"40\" height=\"20\"/>\n<pos x=\"2\" y=\"3\"/>\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const auto result = CloneTransform::Apply(QString::fromUtf8(c.input), translate(c.x, c.y));
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        EXPECT_EQ(CloneTransform::Output(result), QString::fromUtf8(c.output));
    }
}

TEST(CloneTransformTest, FailuresLeaveTheOutputEmpty)
{
    auto result = CloneTransform::Apply("<a>\n<pos x=\"10\"/>\n</a>", translate(1, 1));
    EXPECT_EQ(result.error, positionFailure(2));
    EXPECT_TRUE(result.lines.isEmpty());
    EXPECT_EQ(CloneTransform::Output(result), QString());

    const QString widthFailure =
        QStringLiteral("X position and width don't seem to be correct, because the element "
                       "is out of skin width.\nError occured on line 2 of the input XML.");
    result =
        CloneTransform::Apply("<size width=\"100\" height=\"5\"/>\n<pos x=\"750\" y=\"0\"/>\n", mirror(800));
    EXPECT_EQ(result.error, widthFailure);
    result =
        CloneTransform::Apply("<size width=\"100\" height=\"5\"/>\n<pos x=\"-10\" y=\"0\"/>\n", mirror(800));
    EXPECT_EQ(result.error, widthFailure);
    result = CloneTransform::Apply("<size width=\"100\" height=\"5\"/>\n<x/>\n<pos x=\"10\" y=\"0\"/>\n<y/>",
                                   mirror(800));
    EXPECT_EQ(result.error,
              QStringLiteral("XML doesn't seem to be correct. Please verify there is a \"size width\" "
                             "value for the element.\nError occured on line 3 of the input XML."));
    // A position line that ends the input is a failure as a whole, even with a size line before it.
    result =
        CloneTransform::Apply("<size width=\"100\" height=\"5\"/>\n<pos x=\"10\" y=\"0\"/>", mirror(800));
    EXPECT_EQ(result.error, "An error occured");
}

TEST(CloneTransformTest, MirrorUsesTheNeighbouringSize)
{
    // Width from the line after, or else the line before; x becomes W - x - width.
    auto result =
        CloneTransform::Apply("<pos x=\"50\" y=\"7\"/>\n<size width=\"100\" height=\"5\"/>", mirror(800));
    EXPECT_EQ(result.lines.value(0), "<pos x=\"650\" y=\"7\"/>");
    result =
        CloneTransform::Apply("<size width=\"100\" height=\"5\"/>\n<pos x=\"50\" y=\"7\"/>\n", mirror(800));
    EXPECT_EQ(result.lines.value(1), "<pos x=\"650\" y=\"7\"/>");
    result = CloneTransform::Apply(
        "<size width=\"300\" height=\"5\"/>\n<pos x=\"50\" y=\"7\"/>\n<size width=\"100\" height=\"5\"/>",
        mirror(800));
    EXPECT_EQ(result.lines.value(1), "<pos x=\"650\" y=\"7\"/>");
}

TEST(CloneTransformTest, FadersKeepTheirPositions)
{
    const QString input = "<fader>\n<pos x=\"1\" y=\"1\"/>\n</fader>\n<pos x=\"1\" y=\"1\"/>\n";
    const auto result = CloneTransform::Apply(input, translate(5, 5));
    EXPECT_EQ(result.lines.value(1), "<pos x=\"1\" y=\"1\"/>");
    EXPECT_EQ(result.lines.value(3), "<pos x=\"6\" y=\"6\"/>");
    // A one-line fader leaves the flag set until a closing line.
    const auto oneLine = CloneTransform::Apply("<fader></fader>\n<pos x=\"1\" y=\"1\"/>\n", translate(5, 5));
    EXPECT_EQ(oneLine.lines.value(1), "<pos x=\"1\" y=\"1\"/>");
}

TEST(CloneTransformTest, DeckNumbersAndColours)
{
    CloneTransform::Options o = translate(0, 10);
    o.changeDeck = true;
    o.deck = QStringLiteral("3");
    const QString input = "<button chan=\"1\" action=\"deck 2 play\">\n"
                          "<button deck=\"2\">\n"
                          "<button deck=\"4\">\n"
                          "<button action=\"deck 1 play &amp; deck 1 cue\" color=\"#FF0000\">\n"
                          "<pos x=\"1\" y=\"1\" chan=\"2\"/>";
    auto result = CloneTransform::Apply(input, o);
    ASSERT_EQ(result.lines.size(), 5);
    EXPECT_EQ(result.lines.at(0), "<button chan=\"3\" action=\"deck 2 play\">");
    EXPECT_EQ(result.lines.at(1), "<button deck=\"3\">");
    EXPECT_EQ(result.lines.at(2), "<button deck=\"4\">");
    EXPECT_EQ(result.lines.at(3), "<button action=\"deck 3 play &amp; deck 3 cue\" color=\"#FF0000\">");
    // A deck line never gets the position rule.
    EXPECT_EQ(result.lines.at(4), "<pos x=\"1\" y=\"1\" chan=\"3\"/>");

    // The colour replaces the whole value, whatever it holds.
    CloneTransform::Options colour = translate(1, 0);
    colour.changeColor = true;
    colour.color = QColor(0, 255, 0);
    result = CloneTransform::Apply("<text color=\"deckcolordark\" size=\"3\"/>\n<a bgcolor=\"#123456\"/>\n"
                                   "<b color=\"#FF0000\"/>",
                                   colour);
    EXPECT_EQ(result.lines.at(0), "<text color=\"#00FF00\" size=\"3\"/>");
    EXPECT_EQ(result.lines.at(1), "<a bgcolor=\"#123456\"/>");
    EXPECT_EQ(result.lines.at(2), "<b color=\"#00FF00\"/>");
    // Without the option the colour stays.
    colour.changeColor = false;
    EXPECT_EQ(CloneTransform::Apply("<b color=\"#FF0000\"/>", colour).lines.at(0), "<b color=\"#FF0000\"/>");
}

TEST(CloneTransformTest, AnElementOnOneLineIsClonedWhole)
{
    CloneTransform::Options renumber = translate(1, 0);
    renumber.changeDeck = true;
    renumber.deck = QStringLiteral("3");
    const struct
    {
        const char* input;
        CloneTransform::Options options;
        const char* output;
    } cases[] = {
        {R"(<button action="play"><pos x="100" y="25"/><size width="20" height="10"/><off x="0" y="0"/></button>)",
         translate(10, 0),
         R"(<button action="play"><pos x="110" y="25"/><size width="20" height="10"/><off x="0" y="0"/></button>)"},
        // The blanks between the tags, a comment (with a ">" of its own) and a quoted ">" stay.
        {R"(  <button tooltip="a>b"> <pos x="1" y="2"/> <!-- a > b --> <size width="5" height="5"/></button>)",
         translate(1, 1),
         R"(  <button tooltip="a>b"> <pos x="2" y="3"/> <!-- a > b --> <size width="5" height="5"/></button>)"},
        {R"(<button><pos x="50" y="7"/><size width="100" height="5"/></button>)", mirror(800),
         R"(<button><pos x="650" y="7"/><size width="100" height="5"/></button>)"},
        // The deck rule takes its tag only, so the position beside it still moves.
        {R"(<button chan="1"><pos x="1" y="1"/></button>)", renumber,
         R"(<button chan="3"><pos x="2" y="1"/></button>)"},
        // Only the fader's own position stays.
        {R"(<slider><pos x="1" y="1"/><fader><pos x="5" y="5"/></fader><off x="0" y="0"/></slider>)",
         translate(1, 1),
         R"(<slider><pos x="2" y="2"/><fader><pos x="5" y="5"/></fader><off x="0" y="0"/></slider>)"},
        // A start tag over two lines, its children on its last line.
        {"<button action=\"play\"\n        tooltip=\"x\"><pos x=\"1\" y=\"1\"/></button>", translate(1, 1),
         "<button action=\"play\"\n        tooltip=\"x\"><pos x=\"2\" y=\"2\"/></button>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const auto result = CloneTransform::Apply(QString::fromUtf8(c.input), c.options);
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        EXPECT_EQ(CloneTransform::Output(result), QString::fromUtf8(c.output) + QLatin1Char('\n'));
    }

    // A failure names the line the tag stands on.
    const auto failed =
        CloneTransform::Apply("<a/>\n<button><pos x=\"1\"/><size width=\"1\"/></button>", translate(1, 1));
    EXPECT_EQ(failed.error, positionFailure(2));
    EXPECT_EQ(failed.workingLines.value(1), "<button><pos x=\"1\"/><size width=\"1\"/></button>");
}

TEST(CloneTransformTest, PublishedElementsCloneAlikeOnOneLineAndOnMany)
{
    // The published skin's Info visual (its position followed by an inline comment) and its two
    // buttons, the first with a start tag over two lines.
    const QStringList skin =
        TestFolders::readFile(TestFolders::dataFile("skin/published_skin.xml")).split(QLatin1Char('\n'));
    const qsizetype first = skin.indexOf(QRegularExpression(R"(^\s*<visual name="Info".*)"));
    const qsizetype last = skin.indexOf(QRegularExpression(R"(^\s*</button>\s*$)"), first + 15);
    ASSERT_GT(first, 0);
    ASSERT_GT(last, first);
    const QStringList element = skin.mid(first, last - first + 1);
    // The same tags with the line ends and indentation taken out.
    const auto oneLine = [](const QStringList& lines) {
        QString text;
        for (const QString& line : lines) {
            if (!text.isEmpty() && !text.endsWith(QLatin1Char('>')))
                text += QLatin1Char(' ');
            text += line.trimmed();
        }
        return text;
    };

    CloneTransform::Options options = translate(10, 5);
    options.changeColor = true;
    options.color = QColor(0, 0, 255);
    const auto many = CloneTransform::Apply(element.join(QLatin1Char('\n')), options);
    const auto one = CloneTransform::Apply(oneLine(element), options);
    ASSERT_TRUE(many.error.isEmpty()) << many.error.toStdString();
    ASSERT_TRUE(one.error.isEmpty()) << one.error.toStdString();
    ASSERT_EQ(many.lines.size(), element.size());
    ASSERT_EQ(one.lines.size(), 1);
    EXPECT_EQ(one.lines.at(0), oneLine(many.lines));
    EXPECT_EQ(one.lines.at(0).count(QLatin1Char('<')), oneLine(element).count(QLatin1Char('<')));
    EXPECT_TRUE(one.lines.at(0).contains(R"(<pos x="10" y="805"/> <!-- under the jog -->)"));
    EXPECT_TRUE(one.lines.at(0).contains(R"(<pos x="70" y="25"/><size width="80" height="24"/>)"));
    EXPECT_TRUE(one.lines.at(0).endsWith(R"(<text fontsize="22" color="#0000FF" align="center"/></button>)"));
}
