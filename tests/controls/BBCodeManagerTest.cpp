/*
 * Feeds markup strings to BBCodeManager and checks the flat word list it leaves in Words, along
 * with the style each word carries. Most tests go through parse(), which puts one bottom entry on
 * the alignment, font and size stacks before setText() reads the text; the default colour arrives
 * as an argument of setText(). Value tags push onto a stack and their closing tags pop it, and a
 * text word carries the state at its position. The last tests cover a manager without bottom
 * entries, a second setText() on the same manager, and random tag mixtures.
 */
#include "controls/BBCodeManager.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace {

const QColor kDefault(0x11, 0x22, 0x33);

// A parser seeded the way the label seeds it.
std::unique_ptr<BBCodeManager> parse(const QString& text, int align = 0)
{
    // The bottom entries must be in place before setText() runs; without them a word makes it
    // throw std::out_of_range. The align argument becomes the bottom alignment, so a test can pass
    // 3 and recognise a return to it.
    auto manager = std::make_unique<BBCodeManager>();
    manager->TextAlign.append(align);
    manager->textfont.append(QStringLiteral("System"));
    manager->TextSize.append(0);
    manager->setText(text, kDefault);
    return manager;
}

QStringList texts(const BBCodeManager& m)
{
    QStringList out;
    for (const BBCodeStorage& w : m.Words)
        out << w.Text;
    return out;
}

QString hex(const QColor& c)
{
    return c.name(QColor::HexRgb).toUpper();
}

} // namespace

TEST(BBCodeManagerTest, WordListsOfTypicalTexts)
{
    // A recognised tag vanishes from the list, while an unknown or unclosed one stays as text. A
    // hyphen ends the word it belongs to, and a space inside a tag splits it into plain words. A
    // line feed, a carriage return or the pair of them yields one carriage-return word, so the two
    // line feeds and one carriage return in the last line-end case give three. Inside [code] other
    // tags are text.
    const struct
    {
        const char* text;
        QStringList words;
    } cases[] = {
        {"[b]bold[/b] plain", {"bold", " ", "plain"}},
        {"x[b]y", {"x", "y"}},
        {"[foo]bar", {"[foo]", "bar"}},
        {"[b", {"[b"}},
        {"a]b", {"a]b"}},
        {"a-b", {"a-", "b"}},
        {"-", {"-"}},
        {"well-known fact", {"well-", "known", " ", "fact"}},
        {"[center]Title[/center]", {"Title"}},
        {"[code][b]x[/code]", {"[b]", "x"}},
        {"[code][code]", {"[code]"}},
        {"[font=Lucida Grande]", {"[font=Lucida", " ", "Grande]"}},
        {"[size=1-2]", {"[size=1-", "2]"}},
        {"[img=pic.png]", {"[img=pic.png]"}},
        {"", {}},
        {"a\r\n  b", {"a", "\r", " ", " ", "b"}},
        {"a\n\nb\rc", {"a", "\r", "\r", "b", "\r", "c"}},
        {"[/b]]", {"]"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts(*parse(QString::fromUtf8(c.text))), c.words) << c.text;
}

TEST(BBCodeManagerTest, StylesFollowTheTags)
{
    auto m = parse(QStringLiteral("[b]bold[/b] plain"));
    ASSERT_EQ(m->Words.size(), 3u);
    EXPECT_TRUE(m->Words[0].Bold);
    EXPECT_EQ(m->Words[1].Type, BBCodeStorage::SpaceWord);
    EXPECT_FALSE(m->Words[1].Bold);
    EXPECT_FALSE(m->Words[2].Bold);
    EXPECT_EQ(m->Words[2].Type, BBCodeStorage::TextWord);
    // Parsing measures nothing: -1 marks a width still to be worked out, the same value
    // setTabWidth() puts back.
    EXPECT_EQ(m->Words[2].Width, -1);

    m = parse(QStringLiteral("x[b]y"));
    EXPECT_FALSE(m->Words[0].Bold);
    EXPECT_TRUE(m->Words[1].Bold);

    // The tags close in the order they opened, not in reverse, so each style has to be tracked
    // independently.
    m = parse(QStringLiteral("[i][s][u]a[/i][/s][/u]b"));
    EXPECT_TRUE(m->Words[0].Italic && m->Words[0].Strike && m->Words[0].Underline);
    EXPECT_FALSE(m->Words[1].Italic || m->Words[1].Strike || m->Words[1].Underline);

    // Code mode leaves bold off.
    m = parse(QStringLiteral("[code][b]x[/code]"));
    EXPECT_FALSE(m->Words[1].Bold);
}

TEST(BBCodeManagerTest, NestedColoursPopTheirOwnStack)
{
    // The colour stack goes from default to red to blue; the first closing tag uncovers red for c,
    // the second the default for d, and the third finds only the bottom entry.
    auto m = parse(QStringLiteral("[color=red]a[color=blue]b[/color]c[/color]d[/color]e"));
    ASSERT_EQ(texts(*m), QStringList({"a", "b", "c", "d", "e"}));
    EXPECT_EQ(hex(m->Words[0].TextColor), "#FF0000");
    EXPECT_EQ(hex(m->Words[1].TextColor), "#0000FF");
    EXPECT_EQ(hex(m->Words[2].TextColor), "#FF0000");
    EXPECT_EQ(m->Words[3].TextColor, kDefault);
    // A closing tag with nothing left above the default changes nothing.
    EXPECT_EQ(m->Words[4].TextColor, kDefault);

    // Tags do not nest by name: closing the colour keeps the size.
    m = parse(QStringLiteral("[color=red][size=20]x[/color]y"));
    EXPECT_EQ(m->Words[1].TextColor, kDefault);
    EXPECT_EQ(m->Words[1].TextSize(), 20);
}

TEST(BBCodeManagerTest, ValueTags)
{
    // Tag names ignore case and 14.7 is cut to 14, not rounded. The closing tags step from 14 to
    // 20 to the seeded 0, where a further one changes nothing. A closing tag with a value sets
    // that value, so f gets 12. Spaces are words too, hence eight sizes.
    auto m = parse(QStringLiteral("[Size=20]a [SIZE=14.7]b[/size]c[/size]d[/size]e [/size=12]f"));
    const QList<int> sizes = {20, 20, 14, 20, 0, 0, 0, 12};
    ASSERT_EQ(m->Words.size(), size_t(sizes.size()));
    for (int i = 0; i < sizes.size(); ++i)
        EXPECT_EQ(m->Words[size_t(i)].TextSize(), sizes[i]) << i;

    // The bottom alignment is 3, so it differs from the 2 that align=right pushes. The first
    // [/align] pops that 2; the second and the stray [/center] leave the 3 alone.
    m = parse(QStringLiteral("[align=right]r [align=middle]m[/align]x[/align]y[/center]z"), 3);
    EXPECT_EQ(m->Words[0].TextAlign, 2);
    EXPECT_EQ(m->Words[1].TextAlign, 2); // the space carries the alignment
    EXPECT_EQ(m->Words[2].TextAlign, 2); // align=middle is recognised and pushes nothing
    EXPECT_EQ(texts(*m), QStringList({"r", " ", "m", "x", "y", "z"}));
    EXPECT_EQ(m->Words[3].TextAlign, 3);
    EXPECT_EQ(m->Words[5].TextAlign, 3); // the bottom entry is never popped

    // The underscore stands for a space in the font name, because a real space would break the tag
    // into plain words.
    m = parse(QStringLiteral("[font=Lucida_Grande]f[/font]g"));
    EXPECT_EQ(m->Words[0].TextFont, "Lucida Grande");
    EXPECT_EQ(m->Words[1].TextFont, "System");

    m = parse(QStringLiteral("[bevelx=2][bevely=3.9]a[/bevelx]b[/bevel]c"));
    EXPECT_EQ(m->Words[0].BevelX, 2);
    EXPECT_EQ(m->Words[0].BevelY, 3);
    EXPECT_EQ(m->Words[1].BevelX, 0);
    EXPECT_EQ(m->Words[1].BevelY, 3);
    EXPECT_EQ(m->Words[2].BevelY, 0);

    m = parse(QStringLiteral("[hcolor=yellow]a[/hcolor]b[/hcolor]"));
    ASSERT_EQ(texts(*m), QStringList({"a", "b"}));
    EXPECT_TRUE(m->Words[0].hasHightlightColor);
    EXPECT_EQ(hex(m->Words[0].HighlightColor), "#FFFF00");
    EXPECT_FALSE(m->Words[1].hasHightlightColor);

    // Background colours are kept on the manager in tag order, not on words. Nothing seeds this
    // list, so a closing tag can empty it.
    m = parse(QStringLiteral("[backcolor=red][backcolor=#00ff00]x"));
    ASSERT_EQ(m->BackColor.size(), 2);
    EXPECT_EQ(hex(m->BackColor[1]), "#00FF00");
    m = parse(QStringLiteral("[backcolor=red][/backcolor]x"));
    EXPECT_TRUE(m->BackColor.isEmpty());
}

TEST(BBCodeManagerTest, LinksKeepTheCaseOfTheirDestination)
{
    auto m = parse(QStringLiteral("[url=https://Example.org/Page_One]my site[/url] after"));
    ASSERT_EQ(texts(*m), QStringList({"my", " ", "site", " ", "after"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m->Words[size_t(i)].UrlDest, "https://Example.org/Page_One") << i;
    EXPECT_FALSE(m->Words[3].Url());

    // The bare form takes the text up to the next tag of the same token as destination.
    m = parse(QStringLiteral("[URL]Target[/url]"));
    ASSERT_EQ(texts(*m), QStringList({"Target"}));
    EXPECT_EQ(m->Words[0].UrlDest, "Target");

    m = parse(QStringLiteral("[url]Target"));
    ASSERT_EQ(texts(*m), QStringList({"Target"}));
    EXPECT_FALSE(m->Words[0].Url());
}

TEST(BBCodeManagerTest, TabsAndLineEndsCarryNoStyle)
{
    auto m = parse(QStringLiteral("[color=red][size=30][url=http://a.b]x\ty\nz"), 2);
    ASSERT_EQ(texts(*m), QStringList({"x", "\t", "y", "\r", "z"}));
    const BBCodeStorage& tab = m->Words[1];
    EXPECT_EQ(tab.Type, BBCodeStorage::TabWord);
    EXPECT_EQ(tab.TextColor, kDefault);
    EXPECT_EQ(tab.TextSize(), 0);
    // The bottom alignment here is 2, so this 0 shows that a tab does not take its alignment from
    // the stack.
    EXPECT_EQ(tab.TextAlign, 0);
    EXPECT_FALSE(tab.Url());
    const BBCodeStorage& end = m->Words[3];
    EXPECT_EQ(end.Type, BBCodeStorage::LineEndWord);
    EXPECT_EQ(end.TextFont, "System");
    EXPECT_FALSE(end.Url());
    EXPECT_EQ(m->Words[4].TextSize(), 30);
    EXPECT_TRUE(m->Words[4].Url());
}

TEST(BBCodeManagerTest, ColourNames)
{
    // Names and hex digits ignore case, and two spellings of fuchsia and of grey are accepted.
    // Whatever is not recognised, such as orange, #12 or the empty string, comes back black, so a
    // caller cannot tell it from a real black.
    const struct
    {
        const char* name;
        const char* colour;
    } cases[] = {
        {"#F0F0F0", "#F0F0F0"}, {"#f0f0f0", "#F0F0F0"}, {"Silver", "#C0C0C0"},  {"orange", "#000000"},
        {"aqua", "#00FFFF"},    {"FUSCHIA", "#FF00FF"}, {"fuchsia", "#FF00FF"}, {"grey", "#808080"},
        {"gray", "#808080"},    {"green", "#008000"},   {"lime", "#00FF00"},    {"maroon", "#800000"},
        {"navy", "#000080"},    {"olive", "#808000"},   {"purple", "#800080"},  {"red", "#FF0000"},
        {"teal", "#008080"},    {"white", "#FFFFFF"},   {"yellow", "#FFFF00"},  {"blue", "#0000FF"},
        {"black", "#000000"},   {"#12", "#000000"},     {"#GGHHII", "#000000"}, {"", "#000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex(BBCodeManager::HTMLColor(QString::fromUtf8(c.name))), c.colour) << c.name;
}

TEST(BBCodeManagerTest, TabWidthSetsTheTabTextAndAsksForMeasuring)
{
    auto m = parse(QStringLiteral("a\tb"));
    EXPECT_EQ(m->TABCHAR(), "");
    // Pretends the words were measured; setTabWidth() must then reset every width, not just the
    // tab's.
    for (BBCodeStorage& w : m->Words)
        w.Width = 5;
    m->setTabWidth(4);
    EXPECT_EQ(m->TABCHAR(), "    ");
    for (const BBCodeStorage& w : m->Words)
        EXPECT_EQ(w.Width, -1);
    m->setTabWidth(0);
    EXPECT_EQ(m->TABCHAR(), "");
}

TEST(BBCodeManagerTest, UnseededStackIsAnOutOfBoundsError)
{
    BBCodeManager m;
    EXPECT_THROW(m.setText(QStringLiteral("word"), kDefault), std::out_of_range);
}

TEST(BBCodeManagerTest, ReparsingKeepsTheStateThatClearLeaves)
{
    // A second setText() replaces the words but not the open styles: the unclosed [size=18] and
    // [b] still apply to y. Text that must start plain needs a fresh manager, as parse() creates.
    auto m = parse(QStringLiteral("[size=18][b]x"));
    m->setText(QStringLiteral("y"), kDefault);
    ASSERT_EQ(texts(*m), QStringList({"y"}));
    EXPECT_TRUE(m->Words[0].Bold);
    EXPECT_EQ(m->Words[0].TextSize(), 18);
}

// Random markup never breaks the word list: no empty word, a known type, and text without
// any bracket comes back unchanged apart from line ends.
TEST(BBCodeManagerTest, RandomMarkupKeepsTheWordListSound)
{
    const QStringList pieces = {"[b]",
                                "[/b]",
                                "[color=red]",
                                "[/color]",
                                "[url=http://x]",
                                "[/url]",
                                "[url]",
                                "[size=9]",
                                "[/size]",
                                "[code]",
                                "[/code]",
                                "[center]",
                                "[/center]",
                                "[hcolor=red]",
                                "[/hcolor]",
                                "[align=2]",
                                "[/align]",
                                "[",
                                "]",
                                "-",
                                " ",
                                "\t",
                                "\n",
                                "\r\n",
                                "word",
                                "x",
                                "\u00e9t\u00e9",
                                "[font=a_b]",
                                "[/font]",
                                "[bevelx=1]",
                                "[/bevel]"};
    // The fixed seed, and a plain modulo in place of a library distribution, repeat the same texts
    // on every run, so a failure can be reproduced.
    std::mt19937 random(1234);
    for (int round = 0; round < 500; ++round) {
        QString text;
        const int count = int(random() % 20);
        for (int i = 0; i < count; ++i)
            text += pieces[int(random() % pieces.size())];
        auto m = parse(text);
        QString joined;
        for (const BBCodeStorage& w : m->Words) {
            ASSERT_FALSE(w.Text.isEmpty()) << text.toStdString();
            ASSERT_GE(w.Type, 0);
            ASSERT_LE(w.Type, 3);
            ASSERT_EQ(w.Type == BBCodeStorage::SpaceWord, w.Text == " ");
            joined += w.Text;
        }
        if (!text.contains(QLatin1Char('['))) {
            // The pair is replaced before the single line feed; the other way round, one line end
            // would turn into two carriage returns.
            ASSERT_EQ(joined, QString(text).replace("\r\n", "\r").replace('\n', '\r'));
        }
        // However many closing tags a text holds, the bottom entry of both stacks must survive,
        // since later words read their style from it.
        ASSERT_GE(m->TextAlign.size(), 1);
        ASSERT_GE(m->textColor.size(), 1);
    }
}
