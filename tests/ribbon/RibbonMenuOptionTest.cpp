/*
 * Checks one menu row on its own: its constructors, its colours, what it paints, its arrow picture
 * and the hit tests of its sub-options. Painting is checked by drawing into a QImage and then
 * reading single pixels, or by comparing the whole image with one drawn by hand through Graphics.
 * Colours are set before a row is drawn, since drawing takes them from the option itself. The
 * tests of sub-options follow one hover from row to row, so the order of their calls matters.
 */
#include "ribbon/RibbonMenuOption.h"
#include "RibbonTestSupport.h"
#include "platform/Graphics.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>

namespace {

// Drops the alpha byte, so a pixel can be compared with a plain 0xRRGGBB number.
unsigned at(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFFu;
}

// hasMenu comes last here but before enabled and visible in the constructor; the call below
// reorders them. Picture and help text stay empty.
std::shared_ptr<RibbonMenuOption> entry(const QString& name, const QString& caption, bool enabled = true,
                                        bool visible = true, bool hasMenu = false)
{
    return std::make_shared<RibbonMenuOption>(name, caption, Picture(), hasMenu, enabled, visible, QString(),
                                              QString(), false);
}

} // namespace

TEST(RibbonMenuOptionTest, Constructors)
{
    // Without arguments the option is a separator: visible, so it takes up room, but not enabled.
    RibbonMenuOption separator;
    EXPECT_TRUE(separator.Separator);
    EXPECT_TRUE(separator.Visible);
    EXPECT_FALSE(separator.Enabled);
    EXPECT_TRUE(separator.Name.isEmpty());

    // An empty caption falls back to the name. In the help text both the two characters backslash
    // and n and the pair CR LF become a single line feed.
    RibbonMenuOption named(QStringLiteral("Open"), QString(), Picture(), true, true, true,
                           QStringLiteral("Open a skin\\nor a project\r\nfrom disk"), QStringLiteral("Sub"),
                           true);
    EXPECT_EQ(named.Caption, QStringLiteral("Open"));
    EXPECT_EQ(named.HelpTag(), QStringLiteral("Open a skin\nor a project\nfrom disk"));
    EXPECT_TRUE(named.HasMenu);
    EXPECT_TRUE(named.SubOption);
    EXPECT_EQ(named.LastMouseOver, -1);
    EXPECT_EQ(hex(named.myColors.TextNormal), 0x1E395Bu); // style 0
    // The setter converts as well: a lone CR also ends up as a line feed.
    named.setHelpTag(QStringLiteral("a\rb"));
    EXPECT_EQ(named.HelpTag(), QStringLiteral("a\nb"));
}

TEST(RibbonMenuOptionTest, StylesReachTheSubOptions)
{
    // The sub-option is added before SetStyle, which passes the style on to the sub-options
    // present at that time.
    auto option = entry(QStringLiteral("SaveAs"), QString(), true, true, true);
    option->SubOptions << entry(QStringLiteral("XML"), QString());
    option->SetStyle(3);
    EXPECT_EQ(hex(option->SubOptions.at(0)->myColors.TextShadow), 0xFFFFFFu);
    EXPECT_EQ(hex(option->myColors.PanelBorder), 0x979797u);
    option->SetStyle(4); // changes no colour
    EXPECT_EQ(hex(option->myColors.PanelBorder), 0x979797u);
    option->SetColor(QColor(0xDFE9F5));
    EXPECT_EQ(hex(option->SubOptions.at(0)->myColors.TextNormal), 0x1E395Bu);
    EXPECT_EQ(hex(option->myColors.TextShadow), 0xFFFFFFu); // left as it was
}

TEST(RibbonMenuOptionTest, HeightsOfRows)
{
    // Draw returns the height a row takes, so a caller can add it to y for the next row. The
    // separator goes to y 0 and the other rows to y 10, which leaves its two lines untouched for
    // the pixel checks below.
    QImage image(300, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    Graphics g(&image);
    RibbonMenuOption separator;
    EXPECT_EQ(separator.Draw(g, 0, 0, 300), 2);
    auto hidden = entry(QStringLiteral("H"), QString(), true, false);
    EXPECT_EQ(hidden->Draw(g, 0, 10, 300), 0);
    EXPECT_EQ(hidden->DrawSubOption(g, 0, 10, 300), 0);
    auto plain = entry(QStringLiteral("P"), QStringLiteral("&Plain"));
    EXPECT_EQ(plain->Draw(g, 0, 10, 300), 44);
    EXPECT_EQ(plain->DrawSubOption(g, 0, 10, 300), 44);
    // The separator's two lines start 44 pixels in.
    EXPECT_EQ(at(image, 43, 0), 0xFFFFFFu);
    EXPECT_EQ(at(image, 44, 0), hex(separator.myColors.SeparatorTop));
    EXPECT_EQ(at(image, 299, 1), hex(separator.myColors.SeparatorBottom));
}

TEST(RibbonMenuOptionTest, HighlightedRowInStyle3)
{
    auto option = entry(QStringLiteral("New"), QStringLiteral("&New"));
    option->SetStyle(3);
    const int W = 300;
    // Each call paints on a fresh dark image, so no highlight is left from an earlier state. The
    // row is 300 x 44 at (10, 10), with a margin of 10 pixels around it: its last row of pixels is
    // 10 + 44 - 1 = 53.
    const auto draw = [&](int state, bool enabled) {
        option->State = state;
        option->Enabled = enabled;
        QImage image(W + 20, 64, QImage::Format_ARGB32);
        image.fill(QColor(0x102030));
        Graphics g(&image);
        option->Draw(g, 10, 10, W);
        return image;
    };
    const QImage row = draw(1, true);
    // The rounded border along the top and bottom edges.
    EXPECT_EQ(at(row, 10 + 150, 10), 0xD5D5D5u);
    EXPECT_EQ(at(row, 10 + 150, 53), 0xD5D5D5u);
    // Inside: the ramp from #FAFAFA to #F3F3F3 over rows 1 to 43, half way at row 22.
    EXPECT_EQ(at(row, 10 + 250, 10 + 22), 0xF6F6F6u);
    // The soft white edge just inside the border: lighter than the ramp under it.
    EXPECT_GT(qRed(row.pixel(10 + 250, 10 + 1)), 0xFA);
    // Softened corners: mostly transparent over the dark surface.
    EXPECT_LT(qRed(row.pixel(10, 10)), 0x40);
    // The surface's red is 0x10, so a value above it shows that a little of the border was blended
    // in.
    EXPECT_GT(qRed(row.pixel(10, 10)), 0x10);

    // A disabled or idle entry draws no highlight.
    EXPECT_EQ(at(draw(1, false), 10 + 250, 10 + 22), 0x102030u);
    // State 1 while disabled and state 0 while enabled are tried apart: the highlight needs both
    // conditions.
    EXPECT_EQ(at(draw(0, true), 10 + 250, 10 + 22), 0x102030u);
}

TEST(RibbonMenuOptionTest, AcceleratorAndShadowInStyle3)
{
    auto option = entry(QStringLiteral("SaveAs"), QStringLiteral("Save &As"));
    option->SetStyle(3);
    QImage image(300, 44, QImage::Format_ARGB32);
    image.fill(QColor(0x808080));
    {
        Graphics g(&image);
        option->Draw(g, 0, 0, 300);
    }
    // The same caption drawn as the pieces it is split into.
    QImage ref(300, 44, QImage::Format_ARGB32);
    ref.fill(QColor(0x808080));
    {
        Graphics g(&ref);
        // The x of each piece is the width of the text before it, measured as one string and cut
        // to whole pixels.
        const int before = int(g.StringWidth(QStringLiteral("Save ")));
        const int rest = int(g.StringWidth(QStringLiteral("Save A")));
        // The white shadow goes first, one pixel lower; the black text must follow to cover it
        // where they overlap.
        for (const auto& [colour, baseline] : {std::pair{QColor(0xFFFFFF), 27}, {QColor(Qt::black), 26}}) {
            g.ForeColor = colour;
            g.DrawString(QStringLiteral("Save "), 46, baseline);
            g.Underline = true;
            g.DrawString(QStringLiteral("A"), 46 + before, baseline);
            g.Underline = false;
            g.DrawString(QStringLiteral("s"), 46 + rest, baseline);
        }
    }
    EXPECT_EQ(image, ref);

    // "&&" first: drawn unchanged, ampersands and all, without a shadow.
    auto fish = entry(QStringLiteral("Fish"), QStringLiteral("Fish && Chips"));
    fish->SetStyle(3);
    // Both images still hold the previous caption and have to be wiped before they are used again.
    image.fill(QColor(0x808080));
    ref.fill(QColor(0x808080));
    {
        Graphics g(&image);
        fish->Draw(g, 0, 0, 300);
        Graphics r(&ref);
        r.ForeColor = QColor(Qt::black);
        r.DrawString(QStringLiteral("Fish && Chips"), 46, 26);
    }
    EXPECT_EQ(image, ref);
}

TEST(RibbonMenuOptionTest, ArrowOfAnEntryWithSubOptions)
{
    auto option = entry(QStringLiteral("SaveAs"), QStringLiteral("Save"), true, true, true);
    const Picture& arrow = option->DisclosureBuffer();
    ASSERT_EQ(arrow.width(), 4);
    ASSERT_EQ(arrow.height(), 7);
    // A triangle pointing right: column 0 rows 0..6, column 3 only row 3.
    EXPECT_EQ(qAlpha(arrow.image().pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(arrow.image().pixel(0, 6)), 255);
    EXPECT_EQ(qAlpha(arrow.image().pixel(1, 0)), 0);
    EXPECT_EQ(qAlpha(arrow.image().pixel(3, 3)), 255);
    EXPECT_EQ(qAlpha(arrow.image().pixel(3, 2)), 0);
    EXPECT_EQ(arrow.image().pixel(0, 3) & 0xFFFFFFu, hex(option->myColors.ArrowLeft));
    // Cached until the colours change.
    EXPECT_EQ(&option->DisclosureBuffer(), &arrow);
    // Taken before SetColor because arrow is a reference into the option, not a copy. The key
    // identifies the image's contents, so a redrawn picture shows even at the same address.
    const qint64 key = arrow.image().cacheKey();
    option->SetColor(QColor(0x303848));
    EXPECT_NE(option->DisclosureBuffer().image().cacheKey(), key);
}

TEST(RibbonMenuOptionTest, SubOptionRows)
{
    auto option = entry(QStringLiteral("SaveAs"), QString(), true, true, true);
    option->SubOptions << entry(QStringLiteral("A"), QString())
                       << entry(QStringLiteral("Hidden"), QString(), true, false)
                       << entry(QStringLiteral("Off"), QString(), false)
                       << entry(QStringLiteral("B"), QString());
    // The hit test needs a width: with 200, x 1 to 199 can hit and 0 and 200 miss.
    option->SubWidth = 200;
    struct Case
    {
        // index is the place in SubOptions with hidden entries counted, or -1 for no hit. The
        // disabled entry keeps its room at y 69 to 112 but answers -1, so the last one starts at
        // 25 + 2 * 44 = 113 and has index 3.
        int x, y, index;
    };
    // Rows of 44 pixels from y = 25; the hidden entry takes no room.
    const Case cases[] = {{10, 24, -1},  {10, 25, 0},   {10, 68, 0},  {10, 69, -1},
                          {10, 112, -1}, {10, 113, 3},  {10, 156, 3}, {10, 157, -1},
                          {0, 30, -1},   {200, 30, -1}, {199, 30, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(option->SubOptionFromXY(c.x, c.y), c.index) << c.x << "," << c.y;

    EXPECT_EQ(option->MouseMove(10, 30), 0);
    EXPECT_EQ(option->SubOptions.at(0)->State, 1);
    // Moving to another row clears the old row's State as well as setting the new one.
    EXPECT_EQ(option->MouseMove(10, 120), 3);
    EXPECT_EQ(option->SubOptions.at(0)->State, 0);
    EXPECT_EQ(option->SubOptions.at(3)->State, 1);
    EXPECT_EQ(option->MouseMove(10, 80), -1); // the disabled entry
    EXPECT_EQ(option->SubOptions.at(3)->State, 0);
    EXPECT_EQ(option->LastMouseOver, -1);
    option->MouseMove(10, 30);
    // Set by hand to tell the two calls apart: with false the option keeps its own State and the
    // answer is true, with true the State is dropped and the answer is false.
    option->State = 1;
    EXPECT_TRUE(option->ClearAllStates(false));
    EXPECT_EQ(option->State, 1);
    EXPECT_FALSE(option->ClearAllStates(true));
    EXPECT_EQ(option->State, 0);
}
