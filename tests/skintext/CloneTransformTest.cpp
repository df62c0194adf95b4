#include "skintext/CloneTransform.h"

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
