/*
 * Checks how a caption turns tagged text into lines, colours and links, by painting it into a
 * picture and comparing pixels and recorded layout with values worked out in the tests. Expected
 * positions are measured at the text size makeCaption sets, so they follow whatever system font is
 * present. Parsing results such as BackColor and RealText are read straight after setText, while
 * line positions and link rectangles are read after a render. Mouse events come after that render
 * too, because a press acts on the link which the last move found.
 */
#include "ControlsTestSupport.h"

#include "controls/BBCodeManager.h"
#include "controls/MarkupCaption.h"
#include "platform/Graphics.h"
#include "support/ScriptedHost.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ControlsTest;

namespace {

// The magenta that a rendered picture still shows wherever the control painted nothing.
const QRgb kUntouched = qRgb(255, 0, 255);

std::unique_ptr<MarkupCaption> makeCaption(int width, int height, const QString& text)
{
    auto caption = std::make_unique<MarkupCaption>();
    caption->resize(width, height);
    // Must equal the size set in Metrics: the expected positions are measured there, so a change
    // on one side alone would pull them away from the layout.
    caption->setTextSize(12);
    caption->setText(text);
    caption->show();
    return caption;
}

// Measures as the label does: on an off-screen picture, in the label's 12-pixel system font.
struct Metrics
{
    QImage device = QImage(1, 1, QImage::Format_ARGB32);
    // Declared after the picture because members are built in declaration order and this one takes
    // the picture's address.
    Graphics g{&device};
    Metrics() { g.TextSize = 12; }
    double width(const QString& s) { return g.StringWidth(s); }
    int ascent() { return int(g.TextAscent()); }
};

// Clips the area to the picture first, so a rectangle reaching past an edge counts what lies
// inside it. QRect's bottom and right are the last row and column inside, hence the inclusive
// loops. The alpha byte is masked off on both sides, which lets callers pass a plain 0x0000FF.
int countColour(const QImage& image, QRgb colour, const QRect& area)
{
    int n = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

} // namespace

TEST(MarkupCaptionTest, MarginTexts)
{
    // At 271 by 90, a lone "10%" is taken from the height and gives 9 on four sides, while in "0
    // 10%" the sides take it from the width: 27.1, cut to 27. Three values mean top, sides,
    // bottom. The double space in "1  3" makes an empty second value, read as 0, and so is the
    // "x".
    const struct
    {
        const char* margins;
        int top, right, bottom, left;
    } cases[] = {
        {"5 5 5 20", 5, 5, 5, 20}, {"10%", 9, 9, 9, 9},
        {"0 10%", 0, 27, 0, 27},   {"4 6 8", 4, 6, 8, 6},
        {"", 0, 0, 0, 0},          {"1  3", 1, 0, 3, 0},
        {"x 7", 0, 7, 0, 7},       {"1 2 3 4 5", 33, 33, 33, 33},
    };
    for (const auto& c : cases) {
        MarkupCaption caption;
        caption.resize(271, 90);
        // Shows what each text does to an earlier margin: the empty text resets it to 0, whereas
        // five values fit no form, so the top keeps 33 and the other three sides, not set here,
        // end up with it too.
        caption.MarginTop = 33;
        caption.setMargins(QString::fromLatin1(c.margins));
        EXPECT_EQ(caption.MarginTop, c.top) << c.margins;
        EXPECT_EQ(caption.MarginRight, c.right) << c.margins;
        EXPECT_EQ(caption.MarginBottom, c.bottom) << c.margins;
        EXPECT_EQ(caption.MarginLeft, c.left) << c.margins;
        // The text comes back as it was given, even when parts of it could not be read as numbers.
        EXPECT_EQ(caption.Margins(), QString::fromLatin1(c.margins));
    }
}

TEST(MarkupCaptionTest, BaselinesOfTheThreeVerticalAlignments)
{
    Metrics m;
    const int a = m.ascent();
    const int freeSpace = 90 - a;
    // Middle and bottom use three quarters of the ascent as the visible height of the letters.
    // With an ascent of 12, 78 rows are free: the baselines are 12 for the top, 9 + 39 = 48 for
    // the middle and 78 + 9 = 87 for the bottom. The maximum keeps a middle line from starting
    // above the top one.
    const struct
    {
        int valign;
        int baseline;
    } cases[] = {{0, a}, {1, std::max(a, (a * 3) / 4 + freeSpace / 2)}, {2, freeSpace + (a * 3) / 4}};
    for (const auto& c : cases) {
        auto caption = makeCaption(271, 90, QStringLiteral("Hello"));
        caption->setMargins(QStringLiteral("0"));
        caption->setVAlign(c.valign);
        render(*caption);
        ASSERT_EQ(caption->lineY().size(), 1);
        // lineY counts from the top margin, so the margin is added to compare positions within the
        // control.
        EXPECT_EQ(caption->MarginTop + caption->lineY()[0], c.baseline) << c.valign;
    }
}

TEST(MarkupCaptionTest, LinePlacementByAlignment)
{
    Metrics m;
    const double word = m.width("Title");
    const struct
    {
        const char* text;
        int lineX;
    } cases[] = {
        {"Title", 0},
        {"[center]Title[/center]", int(200 - word) / 2},
        {"[align=right]Title", int(200 - word)},
    };
    for (const auto& c : cases) {
        auto caption = makeCaption(200, 40, QString::fromLatin1(c.text));
        render(*caption);
        ASSERT_EQ(caption->lineX().size(), 1) << c.text;
        EXPECT_EQ(caption->lineX()[0], c.lineX) << c.text;
    }
}

TEST(MarkupCaptionTest, JustifiedLinesShareTheirSpace)
{
    Metrics m;
    const double t = m.width("xx");
    const double s = m.width(" ");
    // Room for three words and their spaces, not for a fourth word.
    const int usable = int(3 * t + 3 * s) + 1;
    // Guards the premise that a fourth word does not fit. With words of 14 and spaces of 3, usable
    // is 52 and four words with their gaps need 65, so five words break into three and two.
    ASSERT_LE(usable, 4 * t + 3 * s);
    auto caption = makeCaption(usable, 100, QStringLiteral("[align=3]xx xx xx xx xx"));
    caption->Multiline = true;
    render(*caption);
    ASSERT_EQ(caption->lineSpace().size(), 2);
    // Divided by three, not by the two gaps between the words, because the space after the third
    // word counts as well. With words of 14 in 52 pixels that gives 10 / 3, about 3.33, for each
    // space.
    EXPECT_DOUBLE_EQ(caption->lineSpace()[0], (usable - 3 * t) / 3);
    EXPECT_DOUBLE_EQ(caption->lineSpace()[1], s); // the last line keeps natural spaces

    // A line end ends the line without spreading it.
    auto ended = makeCaption(usable, 100, QStringLiteral("[align=3]xx xx\nxx"));
    ended->Multiline = true;
    render(*ended);
    ASSERT_EQ(ended->lineSpace().size(), 2);
    EXPECT_DOUBLE_EQ(ended->lineSpace()[0], s);
}

TEST(MarkupCaptionTest, OverlongWordAndSingleLine)
{
    // A word wider than the usable width that comes first on its line leaves an empty line.
    auto caption = makeCaption(30, 100, QStringLiteral("Extraordinarily"));
    caption->Multiline = true;
    render(*caption);
    // The break is made before the word even though nothing precedes it, giving one empty line and
    // one with the word.
    EXPECT_EQ(caption->lineX().size(), 2);

    // Without Multiline everything is one line.
    auto single = makeCaption(30, 100, QStringLiteral("one two\nthree"));
    render(*single);
    EXPECT_EQ(single->lineX().size(), 1);
}

TEST(MarkupCaptionTest, GradientBackgroundPixels)
{
    auto caption =
        makeCaption(60, 90, QStringLiteral("[backcolor=#FF0000][backcolor=lime][backcolor=blue]x"));
    caption->VerticalBackground = true;
    ASSERT_EQ(caption->BackColor.size(), 3);
    // Three colours over 90 rows make two bands of 45. Row 45 closes the first band at full green
    // and row 46 opens the second at full green, so both rows show the same colour.
    const QImage image = render(*caption);
    const int x = 55; // right of the text
    EXPECT_EQ(image.pixel(x, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(x, 45) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(image.pixel(x, 46) & 0xFFFFFF, 0x00FF00u);
    // Row 22 of the first band: 23/45 of red, 22/45 of green.
    EXPECT_EQ(image.pixel(x, 22) & 0xFFFFFF,
              qRgb(int(255 * (23.0f / 45)), int(255 * (22.0f / 45)), 0) & 0xFFFFFF);
    // The last row is 43 steps into the second band, which starts at row 46. It therefore stops
    // short of pure blue: 255 * 2 / 45 leaves 11 of green and 255 * 43 / 45 gives 243 of blue,
    // both cut to whole numbers.
    EXPECT_EQ(image.pixel(x, 89) & 0xFFFFFF,
              qRgb(0, int(255 * (2.0f / 45)), int(255 * (43.0f / 45))) & 0xFFFFFF);

    // Horizontal bands run left to right.
    auto across = makeCaption(90, 20, QStringLiteral("[backcolor=black][backcolor=white] "));
    const QImage wide = render(*across);
    EXPECT_EQ(wide.pixel(0, 15) & 0xFFFFFF, 0x000000u);
    // Two colours make a single band 90 wide, so column 45 is halfway: 127.5, cut to 127 or 0x7F.
    EXPECT_EQ(wide.pixel(45, 15) & 0xFFFFFF, 0x7F7F7Fu);
    EXPECT_EQ(wide.pixel(45, 0), wide.pixel(45, 19));

    // Without background tags the colours set before the text are dropped: window colour.
    auto plain = makeCaption(40, 20, QString());
    plain->BackColor = {QColor(Qt::red)};
    plain->setText(QStringLiteral(" "));
    EXPECT_TRUE(plain->BackColor.isEmpty());
    EXPECT_EQ(render(*plain).pixel(30, 10) & 0xFFFFFF, 0xEDEDEDu);
}

TEST(MarkupCaptionTest, LinkIsBlueUnderlinedAndLosesItsUnderlineUnderTheMouse)
{
    ScriptedHost host;
    ScopedHost scope(host);
    auto caption =
        makeCaption(200, 40, QStringLiteral("go [url=https://Example.org/A_Page]my site[/url] now"));
    const QImage resting = render(*caption);
    ASSERT_EQ(caption->urlPositions().size(), 1);
    const UrlSelection link = caption->urlPositions()[0];
    EXPECT_EQ(link.UrlText, "https://Example.org/A_Page");
    Metrics m;
    EXPECT_EQ(link.X1, int(m.width("go ")));
    EXPECT_NEAR(link.Width(), m.width("my site"), 3);
    // Two rows are added below the link's rectangle so that the underline is counted even if it
    // lies beneath it.
    const QRect area(link.X1, link.Y1, link.Width(), link.Height() + 2);
    const int blueResting = countColour(resting, 0x0000FF, area);
    EXPECT_GT(blueResting, link.Width() - 4); // at least the underline
    EXPECT_EQ(countColour(resting, 0x0000FF, QRect(0, 0, link.X1, 40)), 0);

    // Repaints are compared with this starting count, since building and rendering the caption may
    // already have asked for some.
    const int before = caption->repaintRequests();
    caption->Event_MouseMove(link.X1 + 2, link.Y1 + 3);
    EXPECT_EQ(caption->urlOver(), 0);
    EXPECT_EQ(caption->toolTip(), "https://Example.org/A_Page");
    EXPECT_EQ(caption->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(caption->repaintRequests(), before + 1);
    // Moving on within the link (across the space) costs nothing.
    caption->Event_MouseMove(link.X2 - 2, link.Y1 + 3);
    EXPECT_EQ(caption->repaintRequests(), before + 1);
    const QImage hovered = render(*caption);
    const int blueHovered = countColour(hovered, 0x0000FF, area);
    EXPECT_GT(blueHovered, 0);
    EXPECT_LT(blueHovered, blueResting);

    // The point (0, 0) is outside the link, yet the link opens: a press goes by urlOver, set by
    // the last move, and not by its own coordinates.
    EXPECT_TRUE(caption->Event_MouseDown(0, 0));
    ASSERT_EQ(host.openedUrls.size(), 1);
    // The path keeps its letter case (the host name is case-blind anyway).
    EXPECT_EQ(host.openedUrls[0].toString(), QStringLiteral("https://example.org/A_Page"));

    // Leaving repaints once and restores the arrow; further moves repaint nothing.
    caption->Event_MouseMove(1, 1);
    EXPECT_EQ(caption->urlOver(), -1);
    EXPECT_EQ(caption->toolTip(), "");
    EXPECT_EQ(caption->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(caption->repaintRequests(), before + 2);
    caption->Event_MouseMove(2, 1);
    EXPECT_EQ(caption->repaintRequests(), before + 2);
}

TEST(MarkupCaptionTest, PressesOutsideLinksGoToTheOwner)
{
    ScriptedHost host;
    ScopedHost scope(host);
    auto caption =
        makeCaption(200, 40, QStringLiteral("[url=javascript:alert(1)]bad[/url] [url=b]other[/url]"));
    // The link rectangles are filled in during the paint. The link with the refused scheme gets
    // one too, so the scheme is judged at the press and not in the layout.
    render(*caption);
    ASSERT_EQ(caption->urlPositions().size(), 2);
    QList<QPoint> presses;
    caption->MouseDown = [&](int x, int y) {
        presses << QPoint(x, y);
        return true;
    };
    // No move has set a link yet: the owner gets the press.
    EXPECT_TRUE(caption->Event_MouseDown(3, 4));
    EXPECT_EQ(presses, QList<QPoint>({QPoint(3, 4)}));

    // A link with another scheme is never opened.
    const UrlSelection bad = caption->urlPositions()[0];
    caption->Event_MouseMove(bad.X1 + 1, bad.Y1 + 1);
    EXPECT_TRUE(caption->Event_MouseDown(0, 0));
    EXPECT_TRUE(host.openedUrls.isEmpty());

    // The text changed under a still mouse: the remembered link no longer exists.
    caption->setText(QStringLiteral("plain"));
    render(*caption);
    EXPECT_TRUE(caption->urlPositions().isEmpty());
    // The index outlives the link it pointed to, so a press has to check it against the current
    // list before using it. Here 0 is past the end of an empty list and the press goes to the
    // owner.
    EXPECT_EQ(caption->urlOver(), 0);
    EXPECT_TRUE(caption->Event_MouseDown(7, 8));
    // The two presses are (3, 4) and (7, 8). The one over the refused link is missing: it was
    // answered with true but not passed on to the owner.
    EXPECT_EQ(presses.size(), 2);
    EXPECT_TRUE(host.openedUrls.isEmpty());

    caption->setEnabled(false);
    EXPECT_FALSE(caption->Event_MouseDown(7, 8));
    EXPECT_EQ(presses.size(), 2);
}

TEST(MarkupCaptionTest, BeforeTheTextIsSetNothingIsPainted)
{
    MarkupCaption caption;
    caption.resize(50, 20);
    caption.show();
    EXPECT_EQ(caption.TabWidth(), 0);
    // Setting a tab width has to work while there is still no text storage to apply it to.
    caption.setTabWidth(4);
    EXPECT_EQ(caption.RealText(), "");
    EXPECT_EQ(caption.textStorage(), nullptr);
    const QImage image = render(caption);
    EXPECT_EQ(image.pixel(10, 10), kUntouched);
    caption.Event_MouseMove(3, 3);
    caption.setEnabled(true);
    EXPECT_FALSE(caption.Event_MouseDown(3, 3));
}

TEST(MarkupCaptionTest, PropertiesAndEvents)
{
    auto caption = makeCaption(120, 30, QStringLiteral("[b]bold[/b] [url=http://x.org/]link[/url]"));
    EXPECT_EQ(caption->RealText(), "bold link");
    caption->setCaption(QStringLiteral("[i]a[/i]\tb"));
    EXPECT_EQ(caption->Text(), "[i]a[/i]\tb");
    EXPECT_EQ(caption->Caption(), caption->Text());
    caption->setTabWidth(3);
    EXPECT_EQ(caption->TabWidth(), 3);
    EXPECT_EQ(caption->RealText(), "a\tb");

    // Resized on the first layout, then only when the area changes.
    int resized = 0;
    int refreshed = 0;
    // Declared after the two counters, so it is destroyed before the variables its handlers hold
    // by reference.
    MarkupCaption fresh;
    fresh.resize(20, 30);
    fresh.setText(QStringLiteral("x"));
    fresh.show();
    fresh.Resized = [&] { ++resized; };
    fresh.Refreshed = [&](double time) {
        EXPECT_EQ(time, 0);
        ++refreshed;
    };
    render(fresh);
    EXPECT_EQ(resized, 1);
    render(fresh);
    // Swapping the sides keeps the area at 600, so Resized stays silent although the shape
    // changed. At 31 by 20 the area is 620 and it fires.
    fresh.resize(30, 20);
    render(fresh);
    EXPECT_EQ(resized, 1);
    fresh.resize(31, 20);
    render(fresh);
    EXPECT_EQ(resized, 2);
    // Refreshed fires once for each of the four renders, whether or not the size changed.
    EXPECT_EQ(refreshed, 4);

    // Background and foreground handlers; a failing handler ends the paint quietly.
    fresh.DrawBackGround = [](Graphics& g) {
        g.ForeColor = QColor(0x10, 0x20, 0x30);
        g.FillRect(0, 0, 31, 20);
        return true;
    };
    EXPECT_EQ(render(fresh).pixel(28, 18) & 0xFFFFFF, 0x102030u);
    fresh.DrawForeGround = [](Graphics&) { throw std::runtime_error("handler failed"); };
    QImage image;
    EXPECT_NO_THROW(image = render(fresh));
    // The background was drawn before the foreground handler threw, and what had been painted up
    // to then is kept.
    EXPECT_EQ(image.pixel(28, 18) & 0xFFFFFF, 0x102030u);
}

TEST(MarkupCaptionTest, NeighbouringLinkWordsShareOneRectangle)
{
    // Addresses are compared without regard to letter case, so "one" and "two" merge into one
    // rectangle. The third word has another address and gets its own, making two for three words.
    auto caption = makeCaption(300, 30,
                               QStringLiteral("[url=http://a.org]one[/url][url=HTTP://A.ORG]two[/url] "
                                              "[url=http://b.org]three[/url]"));
    render(*caption);
    ASSERT_EQ(caption->urlPositions().size(), 2);
    Metrics m;
    EXPECT_NEAR(caption->urlPositions()[0].Width(), m.width("onetwo"), 2);
}

TEST(MarkupCaptionTest, RoundBorderCornersShowTheWindowColour)
{
    auto caption = makeCaption(60, 30, QStringLiteral("[backcolor=#204060] "));
    caption->Border = true;
    caption->RoundBorder = true;
    caption->BorderColor = QColor(0xFF, 0x00, 0x00);
    const QImage image = render(*caption);
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xEDEDEDu);
    EXPECT_EQ(image.pixel(30, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(30, 15) & 0xFFFFFF, 0x204060u);

    caption->RoundBorder = false;
    const QImage square = render(*caption);
    EXPECT_EQ(square.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(square.pixel(59, 29) & 0xFFFFFF, 0xFF0000u);

    caption->Border = false;
    caption->RoundBorder = true;
    // RoundBorder has no effect without Border: the corner shows the background colour, not the
    // window's.
    EXPECT_EQ(render(*caption).pixel(0, 0) & 0xFFFFFF, 0x204060u);
}
