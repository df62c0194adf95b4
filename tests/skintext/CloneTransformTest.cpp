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
        {"  <pos x=\"10\" y=\"20\"/>", 5, -3, "  <pos x=\"15\" y=\"17\"/>"},
        {"<pos x=\"10\" y=\"20\"/>", 2.5, 0, "<pos x=\"12\" y=\"20\"/>"},
        // The tail after y and whatever stands between the values are rewritten.
        {"<pos x=\"10\"   y=\"20\" ></pos>", 1, 1, "<pos x=\"11\" y=\"21\"/>"},
        {"<size width=\"40\" height=\"20\"/>\n<pos x=\"1\" y=\"2\"/>\n", 1, 1,
         "<size width=\"40\" height=\"20\"/>\n<pos x=\"2\" y=\"3\"/>\n"},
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

TEST(CloneTransformTest, MirrorEvaluatesExpressions)
{
    const struct
    {
        const char* input;
        const char* output;
    } cases[] = {
        // 1280 - (200 + 35) - 1010 = 35.
        {"<pos x=\"200+35\" y=\"4\"/>\n<size width=\"1010\" height=\"5\"/>\n",
         "<pos x=\"35\" y=\"4\"/>\n<size width=\"1010\" height=\"5\"/>\n"},
        // A width written as a sum is 1010 too, so 235 + 1010 fits the 1280.
        {"  <size width=\"1280-30-240\" height=\"5\"/>\n  <pos x=\"235\" y=\"4\"/>\n",
         "  <size width=\"1280-30-240\" height=\"5\"/>\n  <pos x=\"35\" y=\"4\"/>\n"},
        {"<pos x=\"100*2\" y=\"4\"/><size width=\"2*40\" height=\"5\"/>",
         "<pos x=\"1000\" y=\"4\"/><size width=\"2*40\" height=\"5\"/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const auto result = CloneTransform::Apply(QString::fromUtf8(c.input), mirror(1280));
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        EXPECT_EQ(CloneTransform::Output(result), QString::fromUtf8(c.output));
    }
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
        EXPECT_EQ(CloneTransform::Output(result), QString::fromUtf8(c.output));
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
    // Positions written as expressions keep their form.
    EXPECT_TRUE(one.lines.at(0).contains(
        R"(<pos x="[LEFT_COLUMN]+12+10" y="800-60+10+20+5"/> <!-- under the jog -->)"));
    EXPECT_TRUE(one.lines.at(0).contains(R"(<pos x="70" y="25"/><size width="80" height="24"/>)"));
    EXPECT_TRUE(one.lines.at(0).endsWith(R"(<text fontsize="22" color="#0000FF" align="center"/></button>)"));
}

TEST(CloneTransformTest, AMovedValueKeepsItsForm)
{
    const struct
    {
        const char* x;
        double amount;
        const char* moved;
    } cases[] = {
        {"10", 5, "15"},
        {"10", -20, "-10"},
        // A sign stays: the value is still placed relative to its parent.
        {"+58", 10, "+68"},
        {"-2", 5, "+3"},
        {"+630", -700, "-70"},
        // An expression or a constant gets the amount written after it.
        {"+630+100+101", 200, "+630+100+101+200"},
        {"[LEFT_COLUMN]+12", 5, "[LEFT_COLUMN]+12+5"},
        {"800-60", -5, "800-60-5"},
        {"800-60", 0, "800-60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        const QString input = QStringLiteral("<pos x=\"%1\" y=\"1\"/>").arg(QLatin1String(c.x));
        const auto result = CloneTransform::Apply(input, translate(c.amount, 0));
        EXPECT_EQ(result.lines.value(0),
                  QStringLiteral("<pos x=\"%1\" y=\"1\"/>").arg(QLatin1String(c.moved)));
    }
}

// The published group placed by an expression, holding relatively placed children, and the
// buttons placed by their attributes.
TEST(CloneTransformTest, RelativeChildrenMoveWithTheirParentAndAttributesMoveToo)
{
    const QString skin = TestFolders::readFile(TestFolders::dataFile("skin/published_skin_tools.xml"));
    const qsizetype from = skin.lastIndexOf(QLatin1Char('\n'), skin.indexOf("<group name=\"mixer\"")) + 1;
    const qsizetype to = skin.indexOf("    </panel>", from);
    const QString input = skin.mid(from, to - from) + skin.mid(skin.indexOf("    <button action=\"sync\""));
    const auto result = CloneTransform::Apply(input, translate(200, 10));
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    const QString output = CloneTransform::Output(result);
    const auto expectLine = [&](const char* before, const char* after) {
        EXPECT_TRUE(input.contains(QLatin1String(before))) << before;
        EXPECT_TRUE(output.contains(QLatin1String(after))) << after << "\n" << output.toStdString();
    };
    expectLine(R"(<pos x="+630+100+101" y="+58"/>)", R"(<pos x="+630+100+101+200" y="+68"/>)");
    // Relative to the moved group: they move with it, not a second time.
    expectLine(R"(<pos x="-2" y="-3"/>)", R"(<pos x="-2" y="-3"/>)");
    expectLine(R"(<pos x="+20" y="+120"/>)", R"(<pos x="+20" y="+120"/>)");
    expectLine(R"(<button action="eq_kill_low" x="+5" y="+5")",
               R"(<button action="eq_kill_low" x="+5" y="+5")");
    expectLine(R"(<pos x="+40" y="+200"/>)", R"(<pos x="+40" y="+200"/>)");
    // Placed by attributes, at the top of the input: moved like a <pos>; the picture parts stay.
    expectLine(R"(<button action="sync" deck="1" x="400" y="300" width="30" height="20">)",
               R"(<button action="sync" deck="1" x="600" y="310" width="30" height="20">)");
    expectLine(R"(<button action="sync" deck="2" x="800-60+10" y="300" width="30" height="20">)",
               R"(<button action="sync" deck="2" x="800-60+10+200" y="310" width="30" height="20">)");
    expectLine(R"(<off x="0" y="1200"/>)", R"(<off x="0" y="1200"/>)");
    expectLine(R"(<off x="0" y="1100"/>)", R"(<off x="0" y="1100"/>)");
    // Only the values changed: the same lines, the comments as they were.
    EXPECT_EQ(result.lines.size(), input.split(QLatin1Char('\n')).size());
    EXPECT_TRUE(output.contains("                    <!--\n                    <button "
                                "action=\"eq_kill_mid\" x=\"+30\" y=\"+5\"/>\n"));

    // The attributes in either order; a picture part's stay.
    EXPECT_EQ(CloneTransform::Apply(R"(<visual y="5" max="3" x="7"><off x="1" y="1"/></visual>)",
                                    translate(200, 10))
                  .lines.value(0),
              R"(<visual y="15" max="3" x="207"><off x="1" y="1"/></visual>)");

    // Cloned with the group that holds it, the mixer group is relative to a moved parent.
    const qsizetype outer = skin.lastIndexOf(QLatin1Char('\n'), skin.indexOf("<group name=\"deckside\"")) + 1;
    const auto withParent = CloneTransform::Apply(skin.mid(outer, to - outer), translate(200, 10));
    const QString parentOutput = CloneTransform::Output(withParent);
    EXPECT_TRUE(parentOutput.contains(R"(<pos x="800" y="10"/>)"));
    EXPECT_TRUE(parentOutput.contains(R"(<pos x="+630+100+101" y="+58"/>)"));
}

// A start tag is read quote by quote: an "x=" or "y=" inside another value, or in the text after
// the tag, is no place of the element and keeps its bytes.
TEST(CloneTransformTest, OnlyTheTagsOwnPlaceAttributesMove)
{
    const struct
    {
        const char* input;
        const char* output;
    } cases[] = {
        {R"(<text caption="x=1 y=2" x="7" y="5"/>)", R"(<text caption="x=1 y=2" x="207" y="15"/>)"},
        {R"(<text a="x=" x="5" y="6"/>)", R"(<text a="x=" x="205" y="16"/>)"},
        {R"(<text key='y="4"' x="5" y="6"/>)", R"(<text key='y="4"' x="205" y="16"/>)"},
        // The x of a value that swallows the y: not the element's own place, left alone.
        {R"(<text color=eck play"><pis x="1   y=". ><"0/pos></text>)",
         R"(<text color=eck play"><pis x="1   y=". ><"0/pos></text>)"},
        // The text after the tag holds no attribute.
        {R"(<text y="1">x="5"</text>)", R"(<text y="1">x="5"</text>)"},
        // A quote in the text before a tag is a character of the text: the tag after it is
        // read from its "<" and places its element.
        {R"(|text color="#FFF<b x="10"   y="20"/>)", R"(|text color="#FFF<b x="210"   y="30"/>)"},
        {R"(</skin>"<b y="0" x="1">)", R"(</skin>"<b y="10" x="201">)"},
    };
    for (const auto& c : cases) {
        const auto result = CloneTransform::Apply(QString::fromUtf8(c.input), translate(200, 10));
        EXPECT_TRUE(result.error.isEmpty()) << c.input;
        EXPECT_EQ(result.lines.value(0).toStdString(), c.output) << c.input;
    }
}

// A quoted value ends with its line, as Check for Errors reads it: a quote left open at a line's
// end lost its closing quote, so the next line's "x=" inside a value is no place of the tag
// before. Only a <pos> tag is a position line: "<pos" inside a value is text.
TEST(CloneTransformTest, AValueEndsWithItsLineAndOnlyARealPosTagMoves)
{
    const struct
    {
        const char* input;
        const char* output;
    } cases[] = {
        {"<text caption=\"lost its closing quote\n<led chan=\"2os x=\"10\"   y=\"20\" ></led>\n</text>",
         "<text caption=\"lost its closing quote\n<led chan=\"2os x=\"10\"   y=\"20\" ></led>\n</text>"},
        {"<text color=\"#FFFFFF\" action=\"deck <pos x=\"2FF\" action=\"deck 0 play\"><p</pos>\n"
         "<led chan=\"2os x=\"10\"   y=\"20\" ></0\"   y=\"20\" ></pos>\n<led chan=\"2\"/>",
         "<text color=\"#FFFFFF\" action=\"deck <pos x=\"2FF\" action=\"deck 0 play\"><p</pos>\n"
         "<led chan=\"2os x=\"10\"   y=\"20\" ></0\"   y=\"20\" ></pos>\n<led chan=\"2\"/>"},
        {"<button tooltip=\"see <pos x=1 y=2\">\n  <pos x=\"5\" y=\"6\"/>\n</button>",
         "<button tooltip=\"see <pos x=1 y=2\">\n  <pos x=\"205\" y=\"16\"/>\n</button>"},
        // A value on one line, then the element's own place on the next: moved.
        {"<text caption=\"a b\"\n      x=\"10\" y=\"20\"/>",
         "<text caption=\"a b\"\n      x=\"210\" y=\"30\"/>"},
    };
    for (const auto& c : cases) {
        const auto result = CloneTransform::Apply(QString::fromUtf8(c.input), translate(200, 10));
        EXPECT_TRUE(result.error.isEmpty()) << c.input << "\n" << result.error.toStdString();
        EXPECT_EQ(CloneTransform::Output(result).toStdString(), c.output) << c.input;
    }
}

// A start tag's x and y are its element's place when it stands as an element where it is (the
// element table): every element type, a text, a group, a vumeter's led and an element of a kind
// the program has no template for move; an element's own parts (a button's caption text, a
// slider's fader, a rhythm zone's rhythm row, its states) keep their places in the picture.
TEST(CloneTransformTest, AStartTagMovesWhenItStandsAsAnElement)
{
    const struct
    {
        const char* input;
        const char* output;
    } cases[] = {
        {R"(<rhythm x="10" y="20" width="300" height="50"/>)",
         R"(<rhythm x="210" y="30" width="300" height="50"/>)"},
        {R"(<text x="1" y="2"/>)", R"(<text x="201" y="12"/>)"},
        {R"(<group x="1" y="2"><filelist x="3" y="4"/></group>)",
         R"(<group x="201" y="12"><filelist x="203" y="14"/></group>)"},
        {R"(<visual type="vumeter"><led x="5" y="6"/></visual>)",
         R"(<visual type="vumeter"><led x="205" y="16"/></visual>)"},
        {R"(<button x="5" y="6"><off x="7" y="8"/><text x="0" y="1"/></button>)",
         R"(<button x="205" y="16"><off x="7" y="8"/><text x="0" y="1"/></button>)"},
        {R"(<rhythmzone x="5" y="6"><rhythm x="0" y="1"/></rhythmzone>)",
         R"(<rhythmzone x="205" y="16"><rhythm x="0" y="1"/></rhythmzone>)"},
        {R"(<slider x="5" y="6"><fader x="0" y="1"/></slider>)",
         R"(<slider x="205" y="16"><fader x="0" y="1"/></slider>)"},
        // A block of a button's parts: none of them is an element.
        {R"(<off x="7" y="8"/>)", R"(<off x="7" y="8"/>)"},
    };
    for (const auto& c : cases) {
        const auto result = CloneTransform::Apply(QString::fromUtf8(c.input), translate(200, 10));
        EXPECT_TRUE(result.error.isEmpty()) << c.input;
        EXPECT_EQ(result.lines.value(0).toStdString(), c.output) << c.input;
    }
}
