/*
 * Exercises a ribbon tab on in-memory images, then reads back its fields, return values, pixels
 * and XML children. Layout and mouse tests build a tab from one-button sections, choose a style,
 * then draw or simulate a width. Drawing has to come before the mouse calls, because it fills
 * SectionWidths and the hit walk visits no section until then. Expected positions are built from
 * the layout's own steps, 4 pixels before the first section and 2 after each visible one, so
 * changing either step affects several tests at once.
 */
#include "ribbon/RibbonTab.h"
#include "RibbonTestSupport.h"
#include "platform/Graphics.h"
#include "platform/XmlNode.h"
#include "ribbon/ColorArithmetic.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonSection.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <memory>

namespace {

// With an empty caption the tab takes its name as the caption, so a test that needs no accelerator
// can pass a name alone.
std::shared_ptr<RibbonTab> tab(const QString& name = QStringLiteral("Home"),
                               const QString& caption = QString())
{
    return std::make_shared<RibbonTab>(name, caption, true, Picture(), QString());
}

// A section of one large button of a fixed width: large = width + 9.
std::shared_ptr<RibbonSection> sectionOf(int buttonWidth, int priority = 0)
{
    // The width goes into the section's name, so sections of equal width share a name; the tests
    // tell them apart by their position in Sections.
    auto s = std::make_shared<RibbonSection>(QStringLiteral("S%1").arg(buttonWidth), QStringLiteral("Edit"),
                                             0, false, priority, Picture(), true, true, QString(), Picture());
    s->Buttons.append(std::make_shared<RibbonButton>(QStringLiteral("B"), QStringLiteral("B"), Picture(),
                                                     Picture(), buttonWidth, false, false, true, true,
                                                     QString(), Picture()));
    return s;
}

// The body starts at row 24 and the tab is given width - 8, so a 400-pixel surface leads to
// LastWidth 392. Mouse calls in the tests count y from the body top instead, without the 24.
QImage drawBody(RibbonTab& t, int width = 400, int height = 120, bool force = false)
{
    QImage surface(width, height, QImage::Format_ARGB32);
    surface.fill(0xFFEEEEEEu);
    Graphics g(&surface);
    t.Draw(g, 0, 24, 0, 0, width - 8, 0, force);
    // QPainter must be finished with an image before that image is handed on or destroyed, so
    // painting ends before the return value is made.
    g.painter().end();
    return surface;
}

} // namespace

TEST(RibbonTabTest, NewTab)
{
    const auto t = tab(QStringLiteral("Skin Elements"));
    EXPECT_EQ(t->Caption, QStringLiteral("Skin Elements"));
    EXPECT_TRUE(t->Sections.isEmpty());
    EXPECT_TRUE(t->SectionWidths.isEmpty());
    EXPECT_EQ(t->LastMouseOver, 0);
    EXPECT_EQ(t->NecessaryWidth, 0);
    EXPECT_EQ(t->LastWidth, 0);
    EXPECT_EQ(t->Style, 0);
    EXPECT_TRUE(t->ShortCut.isEmpty());
    // No SetStyle has run yet. The baseline already equals the 17 that style 0 gives, but
    // SelectedBorderColor2 stays black until a style fills it in.
    EXPECT_EQ(t->myMetrics.TextBaseline, 17);
    EXPECT_EQ(hex(t->myColors.SelectedBorderColor2), 0x000000u);
}

TEST(RibbonTabTest, StylesAndColours)
{
    auto t = tab();
    t->SetStyle(99, false);
    EXPECT_EQ(hex(t->myColors.HoverFillColor), 0xEAF0F9u);
    EXPECT_EQ(t->myMetrics.TextBaseline, 17);

    auto four = tab();
    // The second argument decides whether style 4 supplies its 16 x 16 icon; the tab named other
    // passes false and stays without one. Going back to style 0 replaces the colours and moves the
    // baseline from 14 to 17, but does not take the icon away.
    four->SetStyle(4, true);
    EXPECT_FALSE(four->Icon.isNull()); // the house
    EXPECT_EQ(four->Icon.size(), QSize(16, 16));
    EXPECT_EQ(four->myMetrics.TextBaseline, 14);
    four->SetStyle(0, false);
    EXPECT_FALSE(four->Icon.isNull()); // stays
    EXPECT_EQ(hex(four->myColors.SelectedBorderColor2), 0x8089A4u);
    EXPECT_EQ(four->myMetrics.TextBaseline, 17);

    auto other = tab();
    other->SetStyle(4, false);
    EXPECT_TRUE(other->Icon.isNull());

    auto six = tab();
    // Style 6 takes its selected text colour from this module-wide value, so it must be set before
    // SetStyle and put back afterwards for the tests that follow. The checks in between are
    // EXPECTs, which carry on after a failure; an ASSERT would return early and skip the restore.
    const QColor saved = RibbonModule::myColors.AccentColor;
    RibbonModule::myColors.AccentColor = QColor(0x1979CA);
    six->SetStyle(6, false);
    EXPECT_EQ(hex(six->myColors.SelectedTextColor), 0x1979CAu);
    EXPECT_EQ(hex(six->myColors.TextColor), 0x666666u);
    EXPECT_EQ(hex(six->myColors.SelectedBorderColor), 0xBAC9DBu);
    RibbonModule::myColors.AccentColor = saved;

    auto colour = tab();
    colour->SetStyle(3, false);
    EXPECT_EQ(hex(colour->myColors.SeparatorColor1), 0x999999u);
    // A colour set here lasts only until the next SetStyle, which loads the style's own table
    // again. A caller who wants both has to call SetStyle first and SetColor second.
    colour->SetColor(QColor(0xDFE9F5));
    EXPECT_EQ(hex(colour->myColors.SeparatorColor1), 0x9CB1C7u);
    EXPECT_EQ(hex(colour->myColors.SeparatorColor2), 0xA4B7CFu);
    colour->SetStyle(3, false);
    EXPECT_EQ(hex(colour->myColors.SeparatorColor1), 0x999999u);
}

TEST(RibbonTabTest, LayoutShrinksByPriority)
{
    // Four sections of priorities 4, 3, 2, 1 from left to right.
    const auto build = [](int style) {
        auto t = tab();
        for (int p : {4, 3, 2, 1})
            t->Sections.append(sectionOf(100, p));
        t->SetStyle(style, false);
        return t;
    };
    auto t = build(0);
    // The 2 is the gap counted after each section, the last one included. Taking a large section
    // as 100 + 9 = 109, four of them need 4 x 111 = 444, so 444 still fits and 443 is the first
    // width that forces a change.
    const int large = t->Sections[0]->Simulate(0) + 2;
    t->Simulate(10000, 0);
    EXPECT_EQ(t->NecessaryWidth, 4 * large);
    for (const auto& s : t->Sections)
        EXPECT_EQ(s->TempMode, 0);
    // A width equal to the need fits at once.
    t->Simulate(4 * large, 0);
    EXPECT_EQ(t->Sections[3]->TempMode, 0);

    // Too narrow for anything: style 0 collapses all four after pass 8.
    t->Simulate(10, 0);
    for (const auto& s : t->Sections)
        EXPECT_EQ(s->TempMode, 2);
    // Room for all but one large section: the rightmost (priority 1) turns small first.
    t->Simulate(4 * large - 1, 0);
    // The call before this one left all four sections at mode 2, so the 0 below shows that the
    // modes are worked out afresh and not carried over. One small section already saves the single
    // missing pixel, so priority 2 stays large.
    EXPECT_EQ(t->Sections[3]->TempMode, 1);
    EXPECT_EQ(t->Sections[2]->TempMode, 0);

    // Every style folds its sections when small ones do not fit, lowest priority first.
    for (const int style : {3, 4}) {
        auto mac = build(style);
        mac->Simulate(10, 0);
        for (const auto& s : mac->Sections)
            EXPECT_EQ(s->TempMode, 2) << style;
        // Adds up the row with every section small, gaps included. One pixel less than this sum
        // cannot hold four unfolded sections, so at least one has to fold.
        int small = 0;
        for (const auto& s : mac->Sections)
            small += s->Simulate(1) + 2;
        // One pixel short of all small: the lowest priority folds first, and a section folds
        // only when every section of a lower priority has.
        mac->Simulate(small - 1, 0);
        EXPECT_EQ(mac->Sections[3]->TempMode, 2) << style;
        // Comparing neighbours is enough to prove the order: if section i is folded, i + 1 must be
        // too, so the folded ones form an unbroken run at the right end. Modes 1, 1, 2, 2 pass,
        // while 1, 2, 1, 2 fail at i = 1.
        for (int i = 0; i + 1 < 4; ++i)
            EXPECT_TRUE(mac->Sections[i]->TempMode != 2 || mac->Sections[i + 1]->TempMode == 2) << style;
    }

    // Priority 0 never shrinks.
    auto fixed = tab();
    // Width 10 cannot be met here, yet the sections stay large: a tab of priority 0 sections may
    // need more room than it is given.
    fixed->Sections = {sectionOf(100, 0), sectionOf(100, 0)};
    fixed->SetStyle(0, false);
    fixed->Simulate(10, 0);
    EXPECT_EQ(fixed->Sections[0]->TempMode, 0);

    auto empty = tab();
    // The need is the sum over the sections with no fixed margin, so a tab without sections needs
    // 0.
    empty->Simulate(10, 0);
    EXPECT_EQ(empty->NecessaryWidth, 0);
}

TEST(RibbonTabTest, DrawingLaysOutOnlyWhenNeeded)
{
    auto t = tab();
    t->Sections = {sectionOf(100, 1), sectionOf(100, 2)};
    t->SetStyle(3, false);
    // Two large sections need about 2 x 111 = 222 pixels, well below both 392 and 382, so the step
    // from a 400 to a 390 surface gives no reason for a new layout.
    drawBody(*t, 400);
    EXPECT_EQ(t->LastWidth, 392);
    const int need = t->NecessaryWidth;
    // Narrower but still enough: the modes stay and nothing is measured.
    t->Sections[0]->TempWidth = 1;
    drawBody(*t, 390);
    // The 1 is a planted value that measuring a 100-pixel button could not give, so finding it
    // again proves that the section was not measured. LastWidth is brought up to date all the
    // same.
    EXPECT_EQ(t->Sections[0]->TempWidth, 1);
    EXPECT_EQ(t->LastWidth, 382);
    // Forced: measured again.
    drawBody(*t, 390, 120, true);
    EXPECT_NE(t->Sections[0]->TempWidth, 1);
    EXPECT_EQ(t->NecessaryWidth, need);
}

TEST(RibbonTabTest, HitPathsOverSectionsAndGaps)
{
    auto t = tab();
    t->Sections = {sectionOf(10), sectionOf(10)};
    t->SetStyle(3, false);
    // The draw makes the sections ready to be hit. Round widths then replace the measured ones,
    // which works because the hit walk reads SectionWidths.
    drawBody(*t);
    // Sections 120 and 80 pixels wide.
    t->SectionWidths = {120, 80};
    struct Case
    {
        int x;
        QString section;
    };
    // Section 0 covers 4 to 4 + 120 - 1 = 123, the gap is 124 and 125, section 1 covers 126 to 126
    // + 80 - 1 = 205, and 206 lies past the end.
    const Case cases[] = {
        {4, "0"}, {123, "0"}, {124, "-1"}, {125, "-1"}, {126, "1"}, {205, "1"}, {206, "-1"},
    };
    for (const Case& c : cases) {
        const QString path = t->MouseDown(c.x, 40);
        // Only the part before the dot is compared inside a section, since the part after it
        // depends on which button lies under x.
        EXPECT_EQ(path.section(QLatin1Char('.'), 0, 0), c.section) << c.x << " " << path.toStdString();
        if (c.section == "-1") {
            EXPECT_EQ(path, QStringLiteral("-1.-1")) << c.x;
        }
    }
    // Row 86 is the last one that reaches a section. Below it the answer is a single -1, unlike
    // the two-part -1.-1 of a gap, so code that splits the path must cope with both forms.
    EXPECT_EQ(t->MouseDown(10, 86).section(QLatin1Char('.'), 0, 0), QStringLiteral("0"));
    EXPECT_EQ(t->MouseDown(10, 87), QStringLiteral("-1"));
}

TEST(RibbonTabTest, HiddenSectionsTakeNoRoomInTheHitWalk)
{
    // The middle section is hidden: the drawing puts the third right after the first, and a
    // click there must reach the third.
    auto t = tab();
    t->Sections = {sectionOf(40), sectionOf(40), sectionOf(40)};
    t->Sections[1]->Visible = false;
    t->SetStyle(3, false);
    drawBody(*t);
    const int first = t->SectionWidths[0];
    // The hidden section adds neither its width nor its 2-pixel gap. It still keeps its place in
    // the numbering, so the path below starts with 2 and not 1.
    EXPECT_EQ(t->Sections[2]->X, 4 + first + 2);
    const QString path = t->MouseDown(4 + first + 2 + 10, 30);
    EXPECT_EQ(path.section(QLatin1Char('.'), 0, 0), QStringLiteral("2")) << path.toStdString();
}

TEST(RibbonTabTest, ButtonPathsAndHover)
{
    auto t = tab();
    t->Sections = {sectionOf(40), sectionOf(40)};
    t->SetStyle(3, false);
    // A new tab with sections answers for section 0.
    int x = 0;
    // LastMouseOver starts at 0 although no mouse has moved, hence section 0; the -1 after the dot
    // says that no button in it is hovered.
    EXPECT_EQ(t->MouseOverIndex(x, 0), QStringLiteral("0.-1"));
    // Before any drawing no section is visited.
    EXPECT_EQ(t->MouseMove(10, 10), 0);
    EXPECT_EQ(t->LastMouseOver, -1);
    EXPECT_EQ(t->MouseOverIndex(x, 0), QStringLiteral("-1.-1"));

    drawBody(*t);
    // Left edge of the second section. Its button begins 4 pixels further in, and another 5 lands
    // inside the button.
    const int second = 4 + t->SectionWidths[0] + 2;
    EXPECT_EQ(t->MouseDown(second + 4 + 5, 20), QStringLiteral("1.0"));
    // Clears what the MouseDown may have left, so that the 4 returned by the next move comes from
    // the hover alone.
    t->ClearAllStates(false);
    EXPECT_EQ(t->MouseMove(4 + 4 + 5, 20), 4);
    EXPECT_EQ(t->LastMouseOver, 0);
    // MouseOverIndex also writes the hovered button's left edge to x: section at 4 plus inset 4
    // gives 8. Starting from 0 shows that this call wrote it.
    x = 0;
    EXPECT_EQ(t->MouseOverIndex(x, 20), QStringLiteral("0.0"));
    EXPECT_EQ(x, 4 + 4);
    // Onto the section to the right: the left one is reset first, the right one waits.
    EXPECT_EQ(t->MouseMove(second + 4 + 5, 20), 4);
    EXPECT_FALSE(t->Sections[0]->MouseOver());
    EXPECT_FALSE(t->Sections[1]->MouseOver());
    // Hover reaches the right section only with this further move. Both steps return 4, so the
    // result does not tell a reset from a new hover.
    EXPECT_EQ(t->MouseMove(second + 4 + 6, 20), 4);
    EXPECT_TRUE(t->Sections[1]->MouseOver());
    // The first call has a hover to reset; the second finds nothing left to change and returns 0.
    EXPECT_EQ(t->ClearAllStates(false), 4);
    EXPECT_EQ(t->ClearAllStates(false), 0);
}

TEST(RibbonTabTest, SeparatorsFollowExpandedSections)
{
    // Style 3: dotted separators 3 pixels left of the next section's pen, 6 below the body top.
    auto t = tab();
    t->Sections = {sectionOf(40), sectionOf(40)};
    t->SetStyle(3, false);
    const QImage image = drawBody(*t);
    // The separator's first dot, at pen - 3, falls on the last column of the first section, and
    // the next one, at pen - 1, in the gap. Dots take every second pixel, so pen - 2 keeps the
    // surface's #EEEEEE.
    const int pen = 4 + t->SectionWidths[0] + 2;
    EXPECT_EQ(image.pixel(pen - 3, 24 + 6) & 0xFFFFFFu, 0x999999u);
    EXPECT_EQ(image.pixel(pen - 3, 24 + 7) & 0xFFFFFFu, 0xEEEEEEu);
    EXPECT_EQ(image.pixel(pen - 1, 24 + 6) & 0xFFFFFFu, 0x999999u);
    EXPECT_EQ(image.pixel(pen - 2, 24 + 6) & 0xFFFFFFu, 0xEEEEEEu);
}

TEST(RibbonTabTest, Accelerators)
{
    struct Case
    {
        const char* caption;
        QString shortcut; // expected ShortCut, "?" when unchanged
        const char* shown;
    };
    // A doubled ampersand is shown as one and sets no shortcut. In A&&B&C the later single one is
    // then plain text too, while a leading marker, as in &Save, still works with doubled ones
    // after it. An ampersand at the very end disappears and empties the shortcut.
    const Case cases[] = {
        {"&File", "F", "File"},
        {"A&&B&C", "?", "A&B&C"},
        {"Save && Exit", "?", "Save & Exit"},
        {"&Save && Close && Quit", "S", "Save & Close & Quit"},
        {"Tab&", "", "Tab"},
        {"Home", "?", "Home"},
    };
    QImage scratch(1, 1, QImage::Format_ARGB32);
    for (const Case& c : cases) {
        auto t = tab(QStringLiteral("t"), QString::fromUtf8(c.caption));
        // The planted ? separates a shortcut left alone, as for Home, from one set to empty, as
        // for Tab&.
        t->ShortCut = QStringLiteral("?");
        Graphics g(&scratch);
        const int width = t->DrawLabel(g, 0, 0, 24, 10, false, false);
        EXPECT_EQ(t->ShortCut, c.shortcut) << c.caption;
        // DrawLabel has drawn with this same Graphics, so its font settings are put back to plain
        // before the expected text is measured. The other 28 pixels are the label's fixed part.
        g.TextSize = 0;
        g.Bold = false;
        g.Underline = false;
        EXPECT_EQ(width, int(std::ceil(g.StringWidth(QString::fromUtf8(c.shown)))) + 28) << c.caption;
    }
    auto hidden = tab(QStringLiteral("t"), QStringLiteral("&XML"));
    hidden->Visible = false;
    Graphics g(&scratch);
    // A hidden tab returns before its caption is read: it takes no width, and &XML sets no
    // shortcut.
    EXPECT_EQ(hidden->DrawLabel(g, 0, 0, 24, 10, false, false), 0);
    EXPECT_TRUE(hidden->ShortCut.isEmpty());

    // An icon adds its width and 4.
    auto plain = tab(QStringLiteral("Home"));
    auto iconic =
        std::make_shared<RibbonTab>(QStringLiteral("Home"), QString(), true, Picture(16, 16), QString());
    EXPECT_EQ(iconic->DrawLabel(g, 0, 0, 24, 10, false, false),
              plain->DrawLabel(g, 0, 0, 24, 10, false, false) + 20);
}

TEST(RibbonTabTest, StyleThreeSelectedLabel)
{
    auto t = tab(QStringLiteral("Home"));
    t->SetStyle(3, false);
    QImage strip(200, 24, QImage::Format_ARGB32);
    strip.fill(0xFFEEEEEEu);
    Graphics g(&strip);
    // Sample columns are counted from the returned width because the caption's width depends on
    // the installed font.
    const int N = t->DrawLabel(g, 10, 0, 24, 10, true, false);
    g.painter().end();
    // The selected label: a white-to-#EEEEEE fill inside a #ABABAB outline.
    EXPECT_EQ(strip.pixel(10 + N / 2, 2) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(strip.pixel(10 + N / 2, 23) & 0xFFFFFFu, 0xEEEEEEu); // the ramp's last row
    EXPECT_EQ(strip.pixel(10 + 3, 2) & 0xFFFFFFu, 0xABABABu);
    EXPECT_EQ(strip.pixel(10 + N + 2, 10) & 0xFFFFFFu, 0xEEEEEEu);
    // The caption in black.
    int darkest = 255;
    for (int y = 4; y < 20; ++y)
        for (int x = 10; x < 10 + N; ++x)
            darkest = std::min(darkest, qGray(strip.pixel(x, y)));
    // Smoothed text need not reach pure black, so the test asks only for a level below 40. The
    // #ABABAB outline, at grey 171, cannot meet that limit by itself.
    EXPECT_LT(darkest, 40);
}

TEST(RibbonTabTest, DefinitionElement)
{
    auto t = tab(QStringLiteral("Home"));
    t->Sections = {sectionOf(40), sectionOf(50)};
    XmlNode root(XmlNode::Kind::Element, QStringLiteral("ribbon"));
    t->appendToXMLNode(root, false, false);
    const XmlNode& e = *root.child(0);
    // With the first flag false, a visible tab writes no attribute, as visible is the default; a
    // hidden tab writes visible="False" even so. Passing true writes the default as well.
    EXPECT_EQ(e.attributeCount(), 0);
    QStringList children;
    for (const XmlNode* child : e.elements())
        children << child->name();
    EXPECT_EQ(children, (QStringList{"name", "caption", "section", "section"}));

    t->Visible = false;
    t->IconName = QStringLiteral("home.png");
    t->appendToXMLNode(root, false, false);
    EXPECT_EQ(root.child(1)->attribute("visible"), "False");
    EXPECT_FALSE(root.child(1)->firstChild("icon")); // a name without an icon writes none

    auto iconic = std::make_shared<RibbonTab>(QStringLiteral("X"), QStringLiteral("&XML"), true,
                                              Picture(16, 16), QString());
    iconic->appendToXMLNode(root, true, false);
    EXPECT_EQ(root.child(2)->attribute("visible"), "True");
    // The raw caption is stored with its ampersand, so the accelerator survives in the definition.
    EXPECT_EQ(root.child(2)->firstChild("caption")->innerText(), QStringLiteral("&XML"));
    EXPECT_EQ(root.child(2)->firstChild("icon")->childCount(), 0);
    iconic->appendToXMLNode(root, false, true);
    // The second flag embeds the picture as text and marks it binary; without it, this icon
    // element, which has no IconName, stays empty.
    EXPECT_EQ(root.child(3)->firstChild("icon")->attribute("binary"), "True");
    EXPECT_FALSE(root.child(3)->firstChild("icon")->innerText().isEmpty());
}
