#include "skintext/SkinConversion.h"
#include "skin/Module1.h"

#include <gtest/gtest.h>

namespace {

QString joined(std::initializer_list<const char*> lines)
{
    QStringList list;
    for (const char* line : lines)
        list.append(QString::fromUtf8(line));
    return list.join(Module1::RC);
}

TEST(SkinConversion, ConvertsASkinLineByLineWithOneWarning)
{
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

TEST(SkinConversion, RewritesSingleLines)
{
    struct Case
    {
        const char* in;
        const char* out;
        int warnings;
    };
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
        SCOPED_TRACE(c.in);
        const SkinConversion::Result result = SkinConversion::ConvertToV600(QString::fromUtf8(c.in));
        EXPECT_EQ(result.text, QString::fromUtf8(c.out));
        EXPECT_EQ(result.warnings.size(), c.warnings);
    }
}

TEST(SkinConversion, CommentsMultibuttonsAndKeepsLineEnds)
{
    // A multibutton on one line is wrapped on its own and the comment ends after it.
    const SkinConversion::Result oneLine =
        SkinConversion::ConvertToV600(QStringLiteral("<multibutton action=\"a\"/>\r\n</skin>\r\n"));
    EXPECT_EQ(oneLine.text, joined({"<!--", R"(<multibutton action="a"/>)", "-->", "</skin>", ""}));
    const SkinConversion::Result closed =
        SkinConversion::ConvertToV600(QStringLiteral("<multibutton>x</multibutton>\r</skin>"));
    EXPECT_EQ(closed.text, joined({"<!--", "<multibutton>x</multibutton>", "-->", "</skin>"}));
    // The warning's line number counts the comment lines above it.
    const SkinConversion::Result warned =
        SkinConversion::ConvertToV600(QStringLiteral("<multibutton/>\n<b action=\"a\" dblclick=\"x\"/>"));
    EXPECT_EQ(warned.warnings, QStringList{QStringLiteral("Line 4 dblclick")});
}

TEST(SkinConversion, ReadsTheSkinVersion)
{
    EXPECT_EQ(SkinConversion::SkinVersion(QStringLiteral("<?xml?>\n<SKIN version=\"600\">")), 600);
    EXPECT_EQ(SkinConversion::SkinVersion(QStringLiteral("<skin version=\"5.5\">")), 5.5);
    EXPECT_EQ(SkinConversion::SkinVersion(QStringLiteral("<skin>")), 0);
}

} // namespace
