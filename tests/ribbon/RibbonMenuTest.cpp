#include "ribbon/RibbonMenu.h"
#include "RibbonTestSupport.h"
#include "platform/Graphics.h"
#include "ribbon/ColorArithmetic.h"
#include "ribbon/RibbonMenuOption.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include <QImage>
#include <algorithm>
#include <cmath>

#include <memory>

namespace {

std::shared_ptr<RibbonMenuOption> option(const QString& name, const QString& caption, bool hasMenu = false,
                                         bool enabled = true, bool visible = true)
{
    return std::make_shared<RibbonMenuOption>(name, caption, Picture(), hasMenu, enabled, visible,
                                              QStringLiteral("Help of ") + name, QString(), false);
}

// The menu of the main window's ribbon, in style 3: T 20, F 20, S 1, O 300, so the rows are
// option 0 at y 20..63, the separator at 64..65, option 2 at 66..109, option 3 at 110..153,
// option 4 at 154..197, and recent file k at y 47 + 21k .. 67 + 21k from x 302.
std::shared_ptr<RibbonMenu> sampleMenu()
{
    auto menu = std::make_shared<RibbonMenu>(Picture(), true, 660, -1, -1, 1, 17);
    menu->Options << option(QStringLiteral("New"), QStringLiteral("&New"));
    menu->Options << std::make_shared<RibbonMenuOption>();
    auto saveAs = option(QStringLiteral("SaveAs"), QStringLiteral("Save &As"), true);
    saveAs->SubCaption = QStringLiteral("Save a copy");
    saveAs->SubOptions << option(QStringLiteral("SaveAsXML"), QStringLiteral("&XML file"))
                       << option(QStringLiteral("SaveAsProject"), QStringLiteral("&Project"));
    menu->Options << saveAs;
    menu->Options << option(QStringLiteral("Export"), QStringLiteral("&Export"), false, false);
    menu->Options << option(QStringLiteral("Close"), QStringLiteral("&Close"));
    menu->RecentFiles << QStringLiteral("/tmp/skins/one.xml") << QStringLiteral("/tmp/skins/two.xml")
                      << QStringLiteral("/tmp/skins/three.xml");
    menu->SetStyle(3);
    menu->Height();
    return menu;
}

QImage render(RibbonMenu& menu, int width, int height, int top = 0)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    Graphics g(&image);
    menu.Draw(g, true, top, 0);
    return image;
}

} // namespace

TEST(RibbonMenuTest, NewMenuHasTheStyleZeroDefaults)
{
    RibbonMenu menu;
    EXPECT_EQ(menu.Width, 700);
    EXPECT_EQ(menu.OptionsWidth(), 350);
    EXPECT_EQ(menu.myMetrics.TopHeight, 20);
    EXPECT_EQ(menu.myMetrics.FooterHeight, 18);
    EXPECT_EQ(menu.myMetrics.SideOffset, 1);
    EXPECT_EQ(menu.RecentCaption, QStringLiteral("Recent Files"));
    EXPECT_EQ(menu.ShowSubOptions, -1);
    EXPECT_EQ(hex(menu.myColors.LineDarkColor), 0xCFDBEBu);
    EXPECT_EQ(hex(menu.myColors.TopLineColor), 0xABB8C9u);
    EXPECT_EQ(hex(menu.myColors.FrameColor), 0x8492A6u);

    for (const auto& [set, read] : {std::pair{0, 300}, {-1, 300}, {1, 1}, {420, 420}}) {
        menu.setOptionsWidth(set);
        EXPECT_EQ(menu.OptionsWidth(), read) << set;
    }
}

TEST(RibbonMenuTest, StylesSetTheirColoursAndLeaveTheRest)
{
    RibbonMenu menu;
    menu.SetStyle(1);
    EXPECT_EQ(hex(menu.myColors.SideColor), 0xBDD3EFu);
    EXPECT_EQ(menu.myMetrics.FooterHeight, 22);
    EXPECT_EQ(menu.myMetrics.SideOffset, 6);
    menu.SetStyle(3);
    EXPECT_EQ(hex(menu.myColors.TopLineColor), 0x999999u);
    // Entries style 3 leaves keep the values of style 1.
    EXPECT_EQ(hex(menu.myColors.ButtonColor3), 0x1C438Au);
    EXPECT_EQ(hex(menu.myColors.SideColor), 0xBDD3EFu);
    EXPECT_EQ(hex(menu.myColors.FrameColor), 0x9BAFCAu);
    // Style 4 changes nothing.
    menu.SetStyle(4);
    EXPECT_EQ(hex(menu.myColors.TopLineColor), 0x999999u);
    EXPECT_EQ(menu.myMetrics.FooterHeight, 20);

    // The flat styles take the ribbon's accent as it is when they are set.
    const QColor saved = RibbonModule::myColors.AccentColor;
    RibbonModule::myColors.AccentColor = QColor(0x1979CA);
    menu.SetStyle(5);
    RibbonModule::myColors.AccentColor = QColor(0x404040);
    EXPECT_EQ(hex(menu.myColors.OptionsBackColor), 0x1979CAu);
    EXPECT_EQ(hex(menu.myColors.ButtonColor1), 0x1979CAu);
    EXPECT_EQ(menu.myMetrics.SideOffset, 0);
    RibbonModule::myColors.AccentColor = saved;
}

TEST(RibbonMenuTest, TranslatedRecentCaptionOutlivesTheStyle)
{
    RibbonMenu menu;
    menu.RecentCaption = QStringLiteral("Fichiers récents");
    menu.SetStyle(3);
    EXPECT_EQ(menu.RecentCaption, QStringLiteral("Fichiers récents"));
    EXPECT_EQ(menu.RecentOver, -1);
}

TEST(RibbonMenuTest, SetColorDerivesFromTheBase)
{
    RibbonMenu menu;
    menu.Options << option(QStringLiteral("New"), QString());
    menu.SetColor(QColor(0xDFE9F5)); // light: lines come out darker
    EXPECT_LT(RibbonModule::ColorMean(menu.myColors.LineDarkColor),
              RibbonModule::ColorMean(QColor(0xDFE9F5)));
    EXPECT_EQ(hex(menu.myColors.RecentOverBorderColor), 0xFFB700u);
    EXPECT_EQ(hex(menu.myColors.DisclosureColor), 0xEFEFEFu);
    EXPECT_EQ(hex(menu.Options.at(0)->myColors.TextNormal), 0x1E395Bu);
    menu.SetColor(QColor(0x303848)); // dark: lighter
    EXPECT_GT(RibbonModule::ColorMean(menu.myColors.LineDarkColor),
              RibbonModule::ColorMean(QColor(0x303848)));
}

TEST(RibbonMenuTest, HeightCountsVisibleRows)
{
    RibbonMenu menu;
    EXPECT_EQ(menu.Height(), 20 + 18 + 2);
    menu.DefaultHeight = 100;
    EXPECT_EQ(menu.Height(), 100);
    menu.DefaultHeight = -1;
    menu.Options << option(QStringLiteral("A"), QString()) << std::make_shared<RibbonMenuOption>()
                 << option(QStringLiteral("Hidden"), QString(), false, true, false);
    EXPECT_EQ(menu.Height(), 20 + 44 + 2 + 18 + 2);
    EXPECT_EQ(menu.CurrentHeight(), 86);
}

TEST(RibbonMenuTest, HitTestsOfPoints)
{
    auto menu = sampleMenu();
    ASSERT_EQ(menu->CurrentHeight(), 220);
    menu->Options.at(2)->DoubleButton = true;
    struct Case
    {
        int x, y;
        float v;
        const char* id;
    };
    const Case cases[] = {
        {0, 10, -1, ""},           // x = left offset: outside the menu button
        {1, 19, -1, "MainButton"}, // y = T - 1 is inside
        {55, 10, -1, "MainButton"},
        {56, 10, -1, ""},          // x = left offset + 56 is outside
        {100, 20, 0, "New"},       // y = T can be hit
        {100, 64, -1, ""},         // the separator
        {100, 80, 2, "SaveAs"},    // x' = W + S - 20: the command part
        {282, 80, 2, "SaveAs"},    // x' = 281
        {283, 80, 2.5f, "SaveAs"}, // x' = 282 = W + S - 19: the arrow part, same hit id
        {100, 120, -1, ""},        // a disabled option
        {100, 170, 4, "Close"},
        {100, 199, -1, ""}, // below the last option
        {400, 47, -1, ""},  // y' = 27
        {400, 48, -10, "OpenRecent.0"},
        {400, 68, -11, "OpenRecent.1"}, // y' = 48
        {400, 109, -12, "OpenRecent.2"},
        {400, 110, -1, ""}, // no fourth file
        {400, 200, -1, ""}, // y = mHeight - F is tested, nothing there
        {400, 201, -1, ""},
        {301, 60, 0, "New"},            // x' = 300: still the options column
        {302, 60, -10, "OpenRecent.0"}, // x' = 301 = W + S: the recent column
        {659, 60, -10, "OpenRecent.0"}, // x' = Width - S - 1
        {660, 60, -1, ""},              // x' = Width - S
    };
    for (const Case& c : cases) {
        EXPECT_EQ(menu->OptionFromXY(c.x, c.y), c.v) << c.x << "," << c.y;
        EXPECT_EQ(menu->MouseDown(c.x, c.y), QString::fromUtf8(c.id)) << c.x << "," << c.y;
    }
    // With a sub-option column shown every point right of the options column asks it.
    menu->ShowSubOptions = 2;
    EXPECT_EQ(menu->MouseDown(400, 60), QStringLiteral("SaveAs.SaveAsXML"));
    EXPECT_EQ(menu->MouseDown(400, 100), QStringLiteral("SaveAs.SaveAsProject"));
    EXPECT_EQ(menu->MouseDown(400, 30), QString());  // the column's heading
    EXPECT_EQ(menu->MouseDown(400, 140), QString()); // below its last row
}

TEST(RibbonMenuTest, HoverIdsFollowTheMouse)
{
    auto menu = sampleMenu();
    menu->ClearAllStates(true);
    menu->Options.at(4)->DoubleButton = true;
    struct Step
    {
        int x, y;
        const char* id;
    };
    const Step steps[] = {
        {100, 40, "0"},    {120, 41, "-2"}, // entering the row, then moving inside it
        {20, 10, "-1"},    {30, 10, "-2"},  // the menu button clears once
        {400, 57, "-10"},  {401, 58, "-2"}, {400, 78, "-11"},
        {100, 64, "-1"},   {100, 65, "-2"},                     // the separator is no entry
        {100, 80, "2Sub"}, {101, 81, "-2"}, {290, 170, "4Sub"}, // the arrow part of a split entry
        {100, 120, "-1"},                                       // a disabled entry
        {400, 10, "-2"}, // the top band beside the button, nothing hovered
    };
    for (const Step& s : steps)
        EXPECT_EQ(menu->MouseMove(s.x, s.y), QString::fromUtf8(s.id)) << s.x << "," << s.y;

    menu->MouseMove(400, 78);
    EXPECT_EQ(menu->RecentOver, 1);
    EXPECT_EQ(menu->LastMouseOver, -11);
    menu->MouseMove(290, 170);
    EXPECT_EQ(menu->Options.at(4)->State, 2);
    EXPECT_EQ(menu->RecentOver, -1);

    // With the column of option 2 shown: every point right of the options column asks it, and
    // moves over the options column report again each time.
    menu->ShowSubOptions = 2;
    EXPECT_EQ(menu->MouseMove(400, 60), QStringLiteral("2Sub.0"));
    EXPECT_EQ(menu->Options.at(2)->State, 1);
    EXPECT_EQ(menu->Options.at(2)->SubOptions.at(0)->State, 1);
    EXPECT_EQ(menu->MouseMove(400, 100), QStringLiteral("2Sub.1"));
    EXPECT_EQ(menu->Options.at(2)->SubOptions.at(0)->State, 0);
    EXPECT_EQ(menu->MouseMove(400, 30), QStringLiteral("2Sub.-1"));
    EXPECT_EQ(menu->MouseMove(100, 40), QStringLiteral("0"));
    EXPECT_EQ(menu->MouseMove(101, 41), QStringLiteral("0"));
    EXPECT_EQ(menu->Options.at(2)->State, 0);
    // The arrow part alternates between its two states while a column is shown.
    EXPECT_EQ(menu->MouseMove(290, 170), QStringLiteral("4Sub"));
    EXPECT_EQ(menu->Options.at(4)->State, 2);
    EXPECT_EQ(menu->MouseMove(291, 170), QStringLiteral("4"));
    EXPECT_EQ(menu->Options.at(4)->State, 1);
}

TEST(RibbonMenuTest, ClearAllStatesKeepsOrDropsTheSelection)
{
    auto menu = sampleMenu();
    menu->MouseMove(100, 40);
    EXPECT_TRUE(menu->ClearAllStates(false));
    EXPECT_EQ(menu->LastMouseOver, 0);
    EXPECT_EQ(menu->Options.at(0)->State, 0);
    EXPECT_FALSE(menu->ClearAllStates(true));
    EXPECT_EQ(menu->LastMouseOver, -1);
}

TEST(RibbonMenuTest, KeysMoveOnlyBetweenEntriesThatCanBeChosen)
{
    auto menu = sampleMenu();
    // Entry 0 a separator, 1 hidden, 2 disabled: the keys pass over all three.
    menu->Options.prepend(option(QStringLiteral("Off"), QStringLiteral("&Off"), false, false));
    menu->Options.prepend(option(QStringLiteral("Gone"), QStringLiteral("&Gone"), false, true, false));
    menu->Options.prepend(std::make_shared<RibbonMenuOption>());
    // 0 sep, 1 hidden, 2 disabled, 3 New, 4 sep, 5 SaveAs, 6 Export (disabled), 7 Close
    const QString tab(QChar(9)), up(QChar(30)), down(QChar(31)), esc(QChar(27));
    menu->ClearAllStates(true);

    EXPECT_TRUE(menu->KeyDown(down));
    EXPECT_EQ(menu->LastMouseOver, 3);
    EXPECT_EQ(menu->Options.at(3)->State, 1);
    EXPECT_FALSE(menu->KeyDown(up)); // nothing choosable above
    EXPECT_EQ(menu->LastMouseOver, 3);
    EXPECT_TRUE(menu->KeyDown(down));
    EXPECT_EQ(menu->LastMouseOver, 5);
    EXPECT_EQ(menu->Options.at(3)->State, 0);
    EXPECT_TRUE(menu->KeyDown(down)); // over the disabled Export
    EXPECT_EQ(menu->LastMouseOver, 7);
    // Down from the last entry reaches the recent files, Up from the first comes back.
    EXPECT_TRUE(menu->KeyDown(down));
    EXPECT_EQ(menu->LastMouseOver, -10);
    EXPECT_EQ(menu->RecentOver, 0);
    EXPECT_EQ(menu->Options.at(7)->State, 0);
    EXPECT_TRUE(menu->KeyDown(up));
    EXPECT_EQ(menu->LastMouseOver, 7);
    EXPECT_EQ(menu->RecentOver, -1);
    // A submenu shown for an entry closes when the keys move to another one.
    EXPECT_TRUE(menu->KeyDown(up));
    EXPECT_EQ(menu->LastMouseOver, 5);
    menu->ShowSubOptions = 5;
    EXPECT_TRUE(menu->KeyDown(down));
    EXPECT_EQ(menu->ShowSubOptions, -1);
    EXPECT_TRUE(menu->KeyDown(up));
    EXPECT_EQ(menu->LastMouseOver, 5);

    // Tab to the recent files and through them, then back to the first entry that can be chosen.
    EXPECT_TRUE(menu->KeyDown(tab));
    EXPECT_EQ(menu->LastMouseOver, -10);
    EXPECT_EQ(menu->RecentOver, 0);
    EXPECT_EQ(menu->Options.at(5)->State, 0);
    EXPECT_TRUE(menu->KeyDown(down));
    EXPECT_TRUE(menu->KeyDown(down));
    EXPECT_EQ(menu->LastMouseOver, -12);
    EXPECT_FALSE(menu->KeyDown(down));
    EXPECT_TRUE(menu->KeyDown(up));
    EXPECT_TRUE(menu->KeyDown(up));
    EXPECT_EQ(menu->LastMouseOver, -10);
    EXPECT_TRUE(menu->KeyDown(tab));
    EXPECT_EQ(menu->LastMouseOver, 3);
    EXPECT_EQ(menu->RecentOver, -1);

    // Other keys are not the menu's.
    EXPECT_FALSE(menu->KeyDown(esc));
    EXPECT_FALSE(menu->KeyDown(QString(QChar(28))));
    EXPECT_FALSE(menu->KeyDown(QStringLiteral("n")));

    // Without recent files Tab from an entry is refused; without entries Down answers true.
    menu->RecentFiles.clear();
    EXPECT_FALSE(menu->KeyDown(tab));
    RibbonMenu empty;
    empty.ClearAllStates(true);
    EXPECT_TRUE(empty.KeyDown(down));
    EXPECT_EQ(empty.LastMouseOver, -1);
    EXPECT_FALSE(empty.KeyDown(tab));
}

TEST(RibbonMenuTest, OptionIndexByPath)
{
    auto menu = sampleMenu();
    menu->Options << option(QStringLiteral("saveas"), QString(), true);
    menu->Options.last()->SubOptions << option(QStringLiteral("Other"), QString());
    EXPECT_EQ(menu->GetOptionIndex(QStringLiteral("CLOSE")), QStringLiteral("4"));
    EXPECT_EQ(menu->GetOptionIndex(QStringLiteral("SaveAs.saveasproject")), QStringLiteral("2.1"));
    EXPECT_EQ(menu->GetOptionIndex(QStringLiteral("SaveAs.SaveAsXML.more")), QStringLiteral("2.0"));
    EXPECT_EQ(menu->GetOptionIndex(QStringLiteral("SaveAs.Other")), QStringLiteral("5.0"));
    EXPECT_EQ(menu->GetOptionIndex(QStringLiteral("Nothing")), QStringLiteral("-1"));
    EXPECT_EQ(menu->GetOptionIndex(QStringLiteral("SaveAs.Nothing")), QStringLiteral("-1"));
}

TEST(RibbonMenuTest, ButtonAloneInTheStrip)
{
    RibbonMenu menu;
    QImage image(120, 40, QImage::Format_ARGB32);
    image.fill(QColor(0x123456));
    {
        Graphics g(&image);
        menu.Draw(g, false, 24, 0);
    }
    EXPECT_EQ(menu.myMetrics.TopHeight, 24);
    EXPECT_EQ(menu.LeftOffset(), 0);
    // Nothing outside the 56 x 24 button changes.
    for (const QPoint p : {QPoint(56, 5), QPoint(100, 10), QPoint(10, 24), QPoint(55, 39)})
        EXPECT_EQ(image.pixel(p) & 0xFFFFFFu, 0x123456u) << p.x() << "," << p.y();
    // The arrow at (33, 9): row 1 of the 9 x 6 picture is drawn from x 1 to 7, its corners not.
    EXPECT_EQ(image.pixel(34, 10) & 0xFFFFFFu, 0xEFEFEFu);
    EXPECT_EQ(image.pixel(37, 13) & 0xFFFFFFu, 0xEFEFEFu);
    EXPECT_NE(image.pixel(33, 13) & 0xFFFFFFu, 0xEFEFEFu);
    // The lower band's ramp inside the face (the face's mask shows it there).
    EXPECT_NE(image.pixel(28, 20) & 0xFFFFFFu, 0x123456u);

    // With a left offset the button moves and the offset is kept for the hit tests.
    menu.Draw(*std::make_unique<Graphics>(&image), false, 0, 8);
    EXPECT_EQ(menu.LeftOffset(), 8);
    EXPECT_EQ(menu.myMetrics.TopHeight, 24);
}

TEST(RibbonMenuTest, RecentFilesSitOnTheirBaselinesAndTheFirstNineAreUnderlined)
{
    RibbonMenu menu; // style 0: T 20 until drawn, F 18, S 1
    menu.DefaultHeight = 200;
    for (int i = 0; i < 12; ++i)
        menu.RecentFiles << QStringLiteral("/tmp/skins/skin%1.xml").arg(i + 1);
    ASSERT_EQ(menu.Height(), 200);
    const QImage image = render(menu, 700, 200, 24);
    ASSERT_EQ(menu.myMetrics.TopHeight, 24);
    const int x0 = 1 + 350;
    // The names start after the widest number ("12") and a blank, never closer than 24 pixels.
    const int nameX = [&] {
        QImage probe(10, 10, QImage::Format_ARGB32);
        Graphics g(&probe);
        const double numbers = QFontMetricsF(g.currentFont()).horizontalAdvance(QStringLiteral("12 "));
        return std::max(x0 + 24, x0 + 10 + int(std::ceil(numbers)));
    }();

    // Each entry as it should look: its number (underlined) and file name drawn alone on the
    // column's colour at the expected baseline.
    const auto expected = [&](int i, int baseline, bool underline) {
        QImage ref(700, 200, QImage::Format_ARGB32);
        ref.fill(menu.myColors.RecentBackColor);
        Graphics g(&ref);
        g.ForeColor = menu.myColors.RecentTextColor;
        g.Underline = underline;
        g.DrawString(QString::number(i + 1), x0 + 10, baseline);
        g.Underline = false;
        g.DrawString(QStringLiteral("skin%1.xml").arg(i + 1), nameX, baseline);
        return ref;
    };
    const auto sameArea = [](const QImage& a, const QImage& b, const QRect& r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return false;
        return true;
    };
    const int baselines[] = {66, 87, 108, 129, 150, 171};
    for (int i = 0; i < 6; ++i) {
        const QRect area(x0 + 3, baselines[i] - 14, 200, 20);
        EXPECT_TRUE(sameArea(image, expected(i, baselines[i], true), area)) << "entry " << i + 1;
        EXPECT_FALSE(sameArea(image, expected(i, baselines[i], false), area)) << "entry " << i + 1;
    }
    // The seventh, at 192, would end below 200 - 18 - 5 = 177: not drawn; the footer is there.
    EXPECT_EQ(image.pixel(x0 + 12, 188) & 0xFFFFFFu, image.pixel(x0 + 150, 188) & 0xFFFFFFu);

    // Entries 10 and later are not underlined.
    RibbonMenu tall;
    tall.DefaultHeight = 400;
    tall.RecentFiles = menu.RecentFiles;
    tall.Height();
    const QImage all = render(tall, 700, 400, 24);
    const int tenth = 66 + 9 * 21;
    const QRect area(x0 + 3, tenth - 14, 200, 20);
    QImage ref(700, 400, QImage::Format_ARGB32);
    ref.fill(tall.myColors.RecentBackColor);
    {
        Graphics g(&ref);
        g.ForeColor = tall.myColors.RecentTextColor;
        g.DrawString(QStringLiteral("10"), x0 + 10, tenth);
        g.DrawString(QStringLiteral("skin10.xml"), nameX, tenth);
        // A blank lies between "10" and its name.
        EXPECT_GE(nameX, x0 + 10 +
                             int(std::ceil(
                                 QFontMetricsF(g.currentFont()).horizontalAdvance(QStringLiteral("10 ")))));
    }
    EXPECT_TRUE(sameArea(all, ref, area));
}

TEST(RibbonMenuTest, HoveredRecentFileIsHighlightedBehindItsEntry)
{
    auto menu = sampleMenu(); // style 3
    menu->RecentOver = 2;
    const QImage image = render(*menu, 660, 220);
    const int x0 = 301;
    const int baseline = 20 + 42 + 2 * 21;
    const int top = baseline - 15;
    // The rounded border's straight part on the highlight's top row, the ramp inside it.
    EXPECT_EQ(image.pixel(x0 + 2 + 100, top) & 0xFFFFFFu, 0xD5D5D5u);
    EXPECT_EQ(image.pixel(x0 + 2 + 100, top + 20) & 0xFFFFFFu, 0xD5D5D5u);
    // Its corners are cleared: the column shows through.
    EXPECT_NE(image.pixel(x0 + 2, top) & 0xFFFFFFu, 0xD5D5D5u);
    // The entry above has no highlight.
    EXPECT_NE(image.pixel(x0 + 2 + 100, top - 21) & 0xFFFFFFu, 0xD5D5D5u);
}

TEST(RibbonMenuTest, SubOptionColumnCoversTheRecentColumn)
{
    auto menu = sampleMenu();
    const QImage closed = render(*menu, 660, 220);
    menu->ShowSubOptions = 2;
    const QImage open = render(*menu, 660, 220);
    const auto& sub = menu->Options.at(2);
    EXPECT_EQ(sub->SubWidth, 660 - 302 - 1);
    // The heading band and the panel's body in the option's colours.
    EXPECT_EQ(open.pixel(500, 30) & 0xFFFFFFu, hex(sub->myColors.PanelHeaderBack));
    EXPECT_EQ(open.pixel(640, 180) & 0xFFFFFFu, hex(sub->myColors.PanelBack));
    EXPECT_NE(closed.pixel(640, 180), open.pixel(640, 180));
    // The options column is the same in both.
    for (int y = 20; y < 200; y += 7)
        EXPECT_EQ(closed.pixel(150, y), open.pixel(150, y)) << y;
}

// A screen narrower than the menu: the menu takes no more than the room right of its place, the
// options' column gives way (keeping half the menu), and each caption stands inside its column,
// one shortened for want of room ending in "…".
TEST(RibbonMenuTest, AMenuNarrowerThanItsTextsKeepsItsCaptionsInTheirColumns)
{
    for (const int room : {1400, 660, 512, 400, 250}) {
        const std::shared_ptr<RibbonMenu> menu = sampleMenu();
        menu->Options << option(QStringLiteral("Long"),
                                QStringLiteral("&Write the skin out under a much longer name than usual"));
        menu->Height();
        const int shown = menu->ShownWidth(room);
        EXPECT_LE(shown, room);
        const int S = menu->myMetrics.SideOffset;
        const int O = menu->OptionsWidth();
        EXPECT_GE(O, std::min(300, (shown - 2 * S) / 2)) << room;
        EXPECT_LE(S + O, shown) << room;
        std::vector<Graphics::DrawnText> log;
        Graphics::setTextLog(&log);
        render(*menu, shown, menu->CurrentHeight());
        Graphics::setTextLog(nullptr);
        bool longShown = false;
        for (const Graphics::DrawnText& d : log) {
            if (d.text.isEmpty() || d.box.left() >= S + O)
                continue;
            EXPECT_LE(d.box.right(), S + O + 0.5) << room << " \"" << d.text.toStdString() << "\"";
            if (d.text.startsWith(QStringLiteral("rite the skin")) ||
                d.text.startsWith(QStringLiteral("W"))) {
                longShown = true;
                const QString whole = QStringLiteral("rite the skin out under a much longer name than usual");
                EXPECT_TRUE(d.text == whole || d.text.endsWith(QChar(0x2026)) ||
                            d.text == QStringLiteral("W"))
                    << room << " \"" << d.text.toStdString() << "\"";
            }
        }
        EXPECT_TRUE(longShown) << room;
    }
}
