/*
 * Checks the text edits for skin elements: completing rhythm groups, listing the state tags,
 * deriving a transition button from a video element and locating a colour value. Each function
 * works on a selection passed as a string and gives back text, a flag or an offset, so no window
 * or fixture is needed.
 */
#include "skin/ElementEdits.h"
#include "skin/Module1.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Joins the parts with the standard line end and puts none after the last, so inputs and expected
// results are built the same way.
QString lines(std::initializer_list<const char*> parts)
{
    QStringList list;
    for (const char* part : parts)
        list << QString::fromLatin1(part);
    return list.join(Module1::RC);
}

struct RhythmCase
{
    const char* name;
    QString selection;
    bool complete;
    QString expected; // the result when complete
};

} // namespace

TEST(ElementEditsTest, RhythmCompletionFillsTheGroupLinesFromTheStateLines)
{
    const char* chan1 = "  <chan1_active1 x=\"10\" y=\"20\"/>";
    // The return value and the filling are separate matters. In the third case "<active1" stands
    // six lines below "<grid1>" and stays bare, yet the call returns true; false comes from the
    // fourth case, where a state line lacks its closing "/>".
    const RhythmCase cases[] = {
        {"grid1 active1 two lines below",
         lines({"<rhythm>", chan1, "<grid1>", "", "  <active1", "</grid1>", "</rhythm>"}), true,
         lines(
             {"<rhythm>", chan1, "<grid1>", "", "  <active1 x=\"10\" y=\"20\"/>", "</grid1>", "</rhythm>"})},
        {"cue1 down three lines below", lines({chan1, "<cue1>", "", "", "<down"}), true,
         lines({chan1, "<cue1>", "", "", "<down x=\"10\" y=\"20\"/>"})},
        {"outside the six-line window", lines({chan1, "<grid1>", "", "", "", "", "", "<active1"}), true,
         lines({chan1, "<grid1>", "", "", "", "", "", "<active1"})},
        {"an unclosed state line", lines({chan1, "<chan2_active2 x=\"1\" y=\"2\">", "<grid1>", "<active1"}),
         false, QString()},
        {"the later state line wins",
         lines({chan1, "<chan1_active1 x=\"5\" y=\"6\"/>", "<GRID1>", "<Active1"}), true,
         lines({chan1, "<chan1_active1 x=\"5\" y=\"6\"/>", "<GRID1>", "<Active1 x=\"5\" y=\"6\"/>"})},
        {"grid2 takes channel two",
         lines({"<chan2_active1 x=\"7\" y=\"8\"/>", "<chan2_active2 x=\"9\" y=\"9\"/>", "<grid2>", "<active2",
                "<active1"}),
         true,
         lines({"<chan2_active1 x=\"7\" y=\"8\"/>", "<chan2_active2 x=\"9\" y=\"9\"/>", "<grid2>",
                "<active2 x=\"9\" y=\"9\"/>", "<active1 x=\"7\" y=\"8\"/>"})},
        {"carriage returns become the standard line end",
         QStringLiteral("<rhythm>\r\n<grid1>\r<active1\n</rhythm>"), true,
         lines({"<rhythm>", "<grid1>", "<active1", "</rhythm>"})},
    };
    for (const RhythmCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The marker text shows that a failed call leaves the caller's string alone.
        QString result = QStringLiteral("untouched");
        EXPECT_EQ(ElementEdits::CompleteRhythm(c.selection, result), c.complete);
        EXPECT_EQ(result, c.complete ? c.expected : QStringLiteral("untouched"));
    }
}

TEST(ElementEditsTest, TheIncompleteMessageListsTheSixStateTagsOnePerLine)
{
    // The expected list begins and ends with a line feed, so it can stand between other lines of a
    // message.
    EXPECT_EQ(
        ElementEdits::RhythmStateList(),
        QStringLiteral("\n<chan1_active1\n<both_active1\n<chan2_active1\n<chan2_active2\n<both_active2\n"
                       "<chan1_active2\n"));
}

TEST(ElementEditsTest, TransitionButtonFollowsTheVideoElement)
{
    const QString video =
        lines({"<video source=\"channel\" deck=\"1\">", "  <size width=\"40\" height=\"30\"/>",
               "  <pos x=\"5\" y=\"6\"/>", "</video>"});
    // The source attribute gives way to the action attributes, while deck, size and position are
    // carried over. The result holds the video element first, then this button.
    const QString button =
        lines({"<button action=\"video_trans\" dblclick=\"reset\" rightclick=\"temporary reset\" deck=\"1\">",
               "  <size width=\"40\" height=\"30\"/>", "  <pos x=\"5\" y=\"6\"/>", "</button>"});
    EXPECT_EQ(ElementEdits::TransitionButton(video), video + Module1::RC + button);

    // The first "video " is the one replaced, even in a comment before the tag.
    const QString commented = QStringLiteral("<!-- video here -->\n<VIDEO source=\"CHANNEL\"></VIDEO>");
    // The word goes together with its space, hence reset"here. The real tag keeps its name and
    // loses only its source attribute, whatever its case, while the closing tag becomes the
    // button's.
    EXPECT_EQ(
        ElementEdits::TransitionButton(commented),
        commented + Module1::RC +
            QStringLiteral("<!-- button action=\"video_trans\" dblclick=\"reset\" rightclick=\"temporary "
                           "reset\"here -->\n<VIDEO ></button>"));
}

TEST(ElementEditsTest, ColourValueIsTheQuotedHashFollowedBySixHexDigits)
{
    // The offset points at the "#": in color="#A0b1C2" it follows seven characters, so 7. The
    // comment in the second case adds 12, giving 19. Without a full match the result is -1.
    const struct
    {
        const char* selection;
        int offset;
    } cases[] = {
        {"color=\"#A0b1C2\"", 7},
        {"<!-- #1 --> color=\"#FFFFFF\"", 19}, // a "#" before the quoted one is not it
        {"a=\"#123456\" b=\"#654321\"", 3},    // only the first value
        {"color=\"#12G456\"", -1},
        {"color=\"#123\"", -1},
        {"color=\"#", -1},
        {"#123456", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ElementEdits::ColourValueOffset(QString::fromLatin1(c.selection)), c.offset) << c.selection;
}
