// The shipped syntax definition of skin XML at work on a published-looking skin, bare "&" and
// "&&" in attribute values included, through the line index and the background highlighter.
#include "HighlightCheck.h"
#include "HighlighterHarness.h"

#include "platform/Graphics.h"
#include "platform/TextFile.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

const QColor Tag(0x00, 0x00, 0xC0);
const QColor AttributeName(0xA5, 0x2A, 0x2A);
const QColor Value(0x00, 0x80, 0x00);
const QColor Entity(0xFF, 0x66, 0x00);
const QColor Comment(0x80, 0x80, 0x80);
const QColor Instruction(0x8B, 0x00, 0x8B);
const QColor Cdata(0x6A, 0x5A, 0xCD);
const QColor Plain(0, 0, 0);

struct ColouredSkin
{
    HighlighterHarness h{shippedDefinition()};
    QString text;
    ColouredSkin()
    {
        TextFile::ReadText(TestFolders::dataFile(QStringLiteral("editor/published_skin.xml")), text);
        h.setText(text);
        h.runUntilIdle();
    }
    int lineOf(const QString& needle)
    {
        for (int i = 0; i < h.lines.Count(); ++i)
            if (lineText(i).contains(needle))
                return i;
        return -1;
    }
    QString lineText(int line)
    {
        const TextLine* l = h.lines.getLine(line);
        return h.storage.getText(l->Offset(), l->Length());
    }
    // The segment under the first character of the needle on the first line holding it.
    std::shared_ptr<TextSegment> segmentAt(const QString& needle, int skip = 0)
    {
        const int line = lineOf(needle);
        if (line < 0)
            return nullptr;
        const int column = static_cast<int>(lineText(line).indexOf(needle)) + skip;
        for (const auto& w : h.lines.getLine(line)->Segments())
            if (w->Offset() <= column && column < w->EndOffset())
                return w;
        return nullptr;
    }
};

} // namespace

TEST(XmlHighlight, ColoursAPublishedSkin)
{
    ColouredSkin skin;
    ASSERT_FALSE(skin.text.isEmpty());
    struct Case
    {
        const char* needle;
        int skip; // characters into the needle
        QColor color;
    };
    const Case cases[] = {
        {"<?xml", 0, Instruction},
        {"Night Deck skin", 0, Comment},
        {"shared by a user", 0, Comment}, // the comment goes on over the next line
        {"<skin name", 0, Tag},
        {"name=\"Night", 0, AttributeName},
        {"\"Night Deck & Co\"", 0, Value},
        {"\"Night Deck & Co\"", 12, Value}, // a bare "&" stays in the value
        {"\"DJ Rock&Roll\"", 8, Value},
        {"version=\"700\" width", 15, AttributeName},
        {"<size width", 1, Tag},
        {"tooltip='Play & Pause'", 0, AttributeName},
        {"'Play & Pause'", 6, Value},
        {"\"loop 4 && sync\"", 8, Value}, // "&&" too
        {"\"loop 4 && sync\"", 12, Value},
        {"&amp; sync", 0, Entity},
        {"&amp; sync", 6, Value},
        {"&lt;%s&gt;", 0, Entity},
        {"%s&gt;", 0, Value},
        {"tooltip=\"Crossfader\"", 0, AttributeName}, // a tag that goes on over two lines
        {"\"Crossfader\">", 12, Tag},
        {"buttons below are disabled", 0, Comment},
        {"<button action=\"rec\"", 0, Comment},
        {"  -->", 2, Comment},
        {"colorbar=\"#00FF00\"", 10, Value},
        {"Rock & Roll", 0, Plain},
        {"& Roll", 0, Plain},
        {"&amp; more", 0, Entity},
        {"<not a tag>", 0, Cdata},
        {"</skin>", 0, Tag},
    };
    for (const Case& c : cases) {
        const QString needle = QString::fromUtf8(c.needle);
        const std::shared_ptr<TextSegment> s = skin.segmentAt(needle, c.skip);
        ASSERT_NE(s, nullptr) << c.needle;
        EXPECT_EQ(s->TextColor.name(), c.color.name()) << c.needle << " +" << c.skip;
    }
    EXPECT_TRUE(skin.segmentAt(QStringLiteral("&amp; more"))->Bold);
    EXPECT_TRUE(skin.segmentAt(QStringLiteral("Night Deck skin"))->Italic);
    // After the skin, nothing is left open.
    EXPECT_EQ(skin.h.lines.getLine(skin.h.lines.Count() - 1)->Context, nullptr);
}

// Every line is covered by its segments, without gap or overlap, and each segment's kind
// agrees with its characters.
TEST(XmlHighlight, SegmentsCoverEveryLine)
{
    ColouredSkin skin;
    for (int i = 0; i < skin.h.lines.Count(); ++i) {
        const TextLine* l = skin.h.lines.getLine(i);
        const QString text = skin.lineText(i);
        int covered = 0;
        for (const auto& w : l->Segments()) {
            EXPECT_EQ(w->Offset(), covered) << i;
            const QString part = text.mid(w->Offset(), w->Length());
            if (w->Type == TextSegment::Space) {
                EXPECT_EQ(part, QStringLiteral(" "));
            } else if (w->Type == TextSegment::LineEnd) {
                EXPECT_TRUE(part == QStringLiteral("\n") || part == QStringLiteral("\r\n")) << i;
            }
            covered = w->EndOffset();
        }
        EXPECT_EQ(covered, text.size()) << i;
    }
}

TEST(XmlHighlight, BlockMarkersFollowTheElements)
{
    ColouredSkin skin;
    struct Case
    {
        const char* needle;
        bool start;
        bool end;
    };
    const Case cases[] = {
        {"<skin name", true, false},
        {"<size width", false, false},
        {"<button action=\"play_pause\"", true, false},
        {"<pos x=\"10\"", false, false},
        {"</button>", false, true},
        {"<textzone", true, false},
        {"</skin>", false, true},
        {"<?xml", false, false},
    };
    for (const Case& c : cases) {
        const int line = skin.lineOf(QString::fromUtf8(c.needle));
        ASSERT_GE(line, 0) << c.needle;
        EXPECT_EQ(skin.h.lines.getLine(line)->isBlockStart, c.start) << c.needle;
        EXPECT_EQ(skin.h.lines.getLine(line)->isBlockEnd, c.end) << c.needle;
    }
    const int button = skin.lineOf(QStringLiteral("<button action=\"play_pause\""));
    EXPECT_EQ(skin.h.lines.nextBlockEndLine(button, false), skin.lineOf(QStringLiteral("</button>")));
    EXPECT_EQ(skin.h.lines.toggleLineFolding(button), button);
    EXPECT_FALSE(skin.h.lines.getLine(button + 1)->visible);
}

// The coloured skin as the editor's lines paint it, saved for a look at /tmp/vexlor-xml-highlight.png.
TEST(XmlHighlight, PaintsTheColours)
{
    ColouredSkin skin;
    const int lineHeight = 18;
    QImage image(820, lineHeight * skin.h.lines.Count() + 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Graphics g(&image);
        g.TextFont = QStringLiteral("System");
        g.TextSize = 12;
        for (int i = 0; i < skin.h.lines.Count(); ++i)
            skin.h.lines.getLine(i)->Paint(skin.h.storage, g, 4, lineHeight * (i + 1), Qt::black, false, 0, 0,
                                           true);
    }
    image.save(QStringLiteral("/tmp/vexlor-xml-highlight.png"));
    // The tag name of the skin's first line is drawn in the tag colour somewhere.
    const int row = skin.lineOf(QStringLiteral("<skin name"));
    bool tagInk = false;
    for (int y = lineHeight * row + 4; y < lineHeight * (row + 1) + 4 && !tagInk; ++y)
        for (int x = 0; x < 120 && !tagInk; ++x)
            tagInk = QColor(image.pixel(x, y)).blue() > 150 && QColor(image.pixel(x, y)).red() < 80;
    EXPECT_TRUE(tagInk);
}

// A start tag whose attributes continue over several lines opens its block on the line where
// it ends, so every element of a published skin folds to its own close tag.
TEST(XmlHighlight, FoldAllFoldsEveryElementOfAPublishedSkin)
{
    HighlighterHarness h{shippedDefinition()};
    QString text;
    ASSERT_TRUE(TextFile::ReadText(TestFolders::dataFile(QStringLiteral("skin/published_skin.xml")), text));
    h.setText(text);
    h.runUntilIdle();
    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_EQ(h.lines.Count(), lines.size());
    // The n-th line (from 0) holding the needle.
    const auto lineOf = [&lines](const char* needle, int nth = 0) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines.at(i).contains(QString::fromUtf8(needle)) && nth-- == 0)
                return i;
        return -1;
    };
    const struct
    {
        const char* start;
        int nth;
        const char* end;
        int endNth;
    } blocks[] = {
        {"author=\"DJ Tom", 0, "</skin>", 0},
        {"<panel name", 0, "</panel>", 0},
        {"<visual", 0, "</visual>", 0},
        {"tooltip=\"Play & pause\">", 0, "</button>", 0},
        {"<button action=\"standalone_mode\"", 0, "</button>", 1},
        {"tooltip=\"Pitch && tempo\">", 0, "</slider>", 0},
        {"<text action=\"get_title\"", 0, "</text>", 0},
        {"<scratchwave", 0, "</scratchwave>", 0},
    };
    for (const auto& b : blocks) {
        const int start = lineOf(b.start, b.nth);
        ASSERT_GE(start, 0) << b.start;
        EXPECT_TRUE(h.lines.getLine(start)->isBlockStart) << b.start;
        EXPECT_EQ(h.lines.nextBlockEndLine(start, false), lineOf(b.end, b.endNth)) << b.start;
    }
    // Every start has its end and no end is left over; a wrapped tag closed by "/>" and the
    // end of a comment open nothing.
    int starts = 0;
    int ends = 0;
    for (int i = 0; i < h.lines.Count(); ++i) {
        starts += h.lines.getLine(i)->isBlockStart;
        ends += h.lines.getLine(i)->isBlockEnd;
        if (h.lines.getLine(i)->isBlockStart) {
            EXPECT_GE(h.lines.nextBlockEndLine(i, false), 0) << i;
        }
    }
    EXPECT_EQ(starts, ends);
    EXPECT_FALSE(h.lines.getLine(lineOf("action=\"[TEXTACTION]\""))->isBlockStart);
    EXPECT_FALSE(h.lines.getLine(lineOf("-->"))->isBlockStart);

    const auto visibleLines = [&h] {
        QList<int> visible;
        for (int i = 0; i < h.lines.Count(); ++i)
            if (h.lines.getLine(i)->visible)
                visible.append(i);
        return visible;
    };
    h.lines.foldAll();
    const int root = lineOf("author=\"DJ Tom");
    QList<int> expected;
    for (int i = 0; i <= root; ++i)
        expected.append(i);
    expected.append(lines.size() - 1); // the empty line after the root's close tag
    EXPECT_EQ(visibleLines(), expected);

    // Opened again, the root shows its children each folded on its own.
    h.lines.toggleLineFolding(root);
    expected.clear();
    for (int i = 0; i <= lineOf("<panel name"); ++i)
        expected.append(i);
    expected << lineOf("<slider") << lineOf("tooltip=\"Pitch && tempo\">")
             << lineOf("<text action=\"get_title\"") << lineOf("<textzone") << lineOf("<video")
             << lineOf("<multibutton") << lineOf("<led") << lineOf("<filelist") << lineOf("<dropzone")
             << lineOf("<scratchwave");
    // The commented-out button and its comment, the root's close tag, the empty last line.
    for (int i = lineOf("<button action=\"rec\"") - 1; i < lines.size(); ++i)
        expected.append(i);
    EXPECT_EQ(visibleLines(), expected);
}
