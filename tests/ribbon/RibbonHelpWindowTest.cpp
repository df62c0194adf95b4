/*
 * Drives the ribbon's pop-up window in its three forms: a tooltip, a collapsed section shown in
 * full, and the application menu. The fixtures give it a band whose callbacks write into a log,
 * then send mouse, key and timer events and read back the log, the pop-up's state and its painted
 * pixels. A choice closes the pop-up first and is reported from a queue, so the tests run that
 * queue before they look at the log. The section and menu tests use the shared pop-up, which is
 * closed after each test. Mouse positions are canvas pixels that follow from the style 3 layout
 * built here.
 */
#include "ribbon/RibbonHelpWindow.h"

#include "RibbonTestSupport.h"
#include "platform/Graphics.h"
#include "ribbon/ColorArithmetic.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonMenu.h"
#include "ribbon/RibbonMenuOption.h"
#include "ribbon/RibbonMenuTimer.h"
#include "ribbon/RibbonSection.h"
#include "support/QtPrinters.h"
#include "support/ScriptedHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The name is what the band's Action reports, the "&" in the caption marks the letter that chooses
// the option, and the help text appears as the canvas's tooltip while the mouse is over it.
std::shared_ptr<RibbonMenuOption> helpOption(const QString& name, const QString& caption,
                                             bool hasMenu = false, bool enabled = true,
                                             const QString& help = QString())
{
    return std::make_shared<RibbonMenuOption>(name, caption, roundIcon(32, QColor(0x3A7BD5)), hasMenu,
                                              enabled, true, help, QString(), false);
}

// The main window's menu in style 3: option 0 at y 20..63, a separator, option 2 (with
// sub-options) at 66..109, option 3 (disabled) at 110..153, option 4 at 154..197; recent file k
// at y 48 + 21k .. 67 + 21k from x 302; the sub-options of option 2 at y 46 + 44j .. 89 + 44j.
std::shared_ptr<RibbonMenu> helpMenu()
{
    // The 660 is the width the pop-up takes when it opens.
    auto menu = std::make_shared<RibbonMenu>(roundIcon(16, QColor(0x3A7BD5)), true, 660, -1, -1, 1, 17);
    menu->ShowFullPath = true;
    menu->Options << helpOption(QStringLiteral("New"), QStringLiteral("&New"), false, true,
                                QStringLiteral("Starts a new skin"));
    // A default-built option is the separator. It takes index 1 and the two pixel rows 64 and 65,
    // so Save As has index 2 and starts at y 66.
    menu->Options << std::make_shared<RibbonMenuOption>();
    auto saveAs = helpOption(QStringLiteral("SaveAs"), QStringLiteral("Save &As"), true, true,
                             QStringLiteral("Saves under another name"));
    saveAs->SubCaption = QStringLiteral("Save a copy of the skin");
    // With the column open, the XML entry covers y 46 to 89 and the project entry 90 to 133, so
    // the tests reach them at y 60 and y 100.
    saveAs->SubOptions << std::make_shared<RibbonMenuOption>(
                              QStringLiteral("SaveAsXML"), QStringLiteral("&XML file"),
                              roundIcon(32, QColor(0x40A040)), false, true, true,
                              QStringLiteral("Only the text"), QStringLiteral("The skin's text alone"), true)
                       << std::make_shared<RibbonMenuOption>(
                              QStringLiteral("SaveAsProject"), QStringLiteral("&Project"),
                              roundIcon(32, QColor(0xC06020)), false, true, true, QString(),
                              QStringLiteral("The text, the picture's path and the bookmarks"), true);
    menu->Options << saveAs;
    // Disabled, yet its caption marks a letter: the keyboard tests need an accelerator that must
    // not choose anything.
    menu->Options << helpOption(QStringLiteral("Export"), QStringLiteral("&Export"), false, false);
    menu->Options << helpOption(QStringLiteral("Close"), QStringLiteral("&Close"));
    // The three files cover y 48 to 67, 69 to 88 and 90 to 109. Clicking at y 80 therefore opens
    // two.xml, and hovering at y 100 finds three.xml.
    menu->RecentFiles << QStringLiteral("/tmp/skins/one.xml") << QStringLiteral("/tmp/skins/two.xml")
                      << QStringLiteral("/tmp/skins/three.xml");
    menu->RecentCaption = QStringLiteral("Recent Files");
    menu->SetStyle(3);
    return menu;
}

class PopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These colours are shared by the whole ribbon, so they are set before every test; the
        // tooltip test reads them back as the ends of its background ramp.
        RibbonModule::myColors.PopupTopColor = QColor(0xEEEEEE);
        RibbonModule::myColors.PopupBottomColor = QColor(0xD7D7D7);
        band.LeftOffset = 0;
        band.Action = [this](const QString& s, const QString& b) {
            log << QStringLiteral("Action %1 %2").arg(s, b);
        };
        band.OpenRecent = [this](const QString& file) { log << QStringLiteral("OpenRecent ") + file; };
    }
    void TearDown() override
    {
        // The shared pop-up would otherwise carry over into the next test. ExistingShared may
        // return null, as it does not have to find one.
        if (RibbonHelpWindow* w = RibbonHelpWindow::ExistingShared())
            w->CloseWindow();
        // Lets events still queued by the closing run while band, menu and log exist.
        QApplication::processEvents();
    }

    // Opens a new menu at (40, 30) and replaces the fixture's menu pointer with it. A choice
    // closes the pop-up for good, so a test that makes several calls this again and uses the new
    // window. The wait is checked with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    RibbonHelpWindow* openMenu()
    {
        menu = helpMenu();
        RibbonHelpWindow* w = RibbonHelpWindow::Shared();
        w->ShowMenu(40, 30, &band, menu);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }

    CommandBand band;
    // The same object the pop-up shows, so tests can read or set its highlighted entry and open
    // column directly.
    std::shared_ptr<RibbonMenu> menu;
    QStringList log;
};

} // namespace

// Both functions take plain numbers and rectangles, so several screens can be tested without
// having them.
TEST(RibbonHelpWindowPlacementTest, ScreenOfAPoint)
{
    // Screen 0 is on the left; screens 1 and 2 are stacked to its right and share the span x 1000
    // to 1799.
    const QList<QRect> screens{QRect(0, 0, 1000, 800), QRect(1000, 0, 800, 600), QRect(1000, 600, 800, 600)};
    struct Case
    {
        int x, y, screen;
    };
    // The screen holding the point wins. Otherwise it is the last one whose horizontal span holds
    // x, and failing that screen 0. The edge is sharp: x 999 belongs to screen 0, x 1000 to its
    // neighbour.
    const Case cases[] = {
        {10, 10, 0},     {999, 799, 0},  {1000, 0, 1},
        {1799, 599, 1},  {1000, 600, 2}, {500, 900, 0}, // below screen 0, inside its span
        {1200, -50, 2},                                 // above every screen: the last whose span holds x
        {1200, 2000, 2},                                // below every screen
        {5000, 10, 0},                                  // in no span at all
        {-5, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RibbonHelpWindow::ScreenIndex(screens, c.x, c.y), c.screen) << c.x << "," << c.y;
    // An empty list also gives 0, so the result alone does not prove that such a screen exists.
    EXPECT_EQ(RibbonHelpWindow::ScreenIndex({}, 10, 10), 0);

    // Pulled left to end 4 pixels inside the available width, also when it merely touches it.
    EXPECT_EQ(RibbonHelpWindow::PulledLeft(700, 260, 0, 960), 696);
    // 699 + 260 = 959 stays short of 960, so nothing moves; one pixel further right, the tooltip
    // ends at 960 and is pulled to 960 - 260 - 4 = 696.
    EXPECT_EQ(RibbonHelpWindow::PulledLeft(699, 260, 0, 960), 699);
    // The available area may start away from 0: it ends at 1000 + 800 = 1800, and 1800 - 260 - 4 =
    // 1536.
    EXPECT_EQ(RibbonHelpWindow::PulledLeft(1700, 260, 1000, 800), 1536);
    EXPECT_EQ(RibbonHelpWindow::PulledLeft(10, 260, 0, 960), 10);
}

// Follows one tooltip from showing to closing. The main window is made active first, since
// otherwise finding it still active afterwards would prove nothing.
TEST_F(PopupTest, TooltipIsPlacedSizedAndNeverTakesTheFocus)
{
    QWidget main;
    main.resize(300, 200);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    // A window owned by the test rather than the shared one, so it can still be examined after it
    // has closed.
    auto tip = std::make_unique<RibbonHelpWindow>();
    const QString text =
        QStringLiteral("Finds a text in the skin, from the caret down, and selects what it finds.");
    tip->ShowTooltip(30, 40, QStringLiteral("Find"), text, Picture());
    EXPECT_TRUE(tip->isVisible());
    EXPECT_TRUE(tip->Tooltip);
    EXPECT_EQ(tip->width(), 260);
    EXPECT_EQ(tip->pos(), QPoint(30, 40));
    EXPECT_FALSE(tip->isActiveWindow());
    EXPECT_TRUE(main.isActiveWindow());
    // Five seconds, once: the tooltip goes away by itself.
    EXPECT_EQ(tip->Timer1()->interval(), 5000);
    EXPECT_TRUE(tip->Timer1()->isActive());
    EXPECT_TRUE(tip->Timer1()->isSingleShot());

    // Height: the fixed part and the text wrapped to 246 pixels.
    const QFont font = Graphics::font(QStringLiteral("System"), 0);
    // The expected height is built from the font really in use, as its metrics differ between
    // machines.
    const int th = int(QFontMetricsF(font).height());
    // The font's point size, rounded; the pixel size stands in when there is no positive point
    // size.
    const int ts = QFontInfo(font).pointSizeF() > 0 ? int(std::lround(QFontInfo(font).pointSizeF()))
                                                    : QFontInfo(font).pixelSize();
    // 246 is the tooltip's width of 260 less the 14 pixels the text is indented.
    const QStringList lines = RibbonHelpWindow::WrapText(font, text, 246);
    // With a single line the text would not have been wrapped, and the width and height checks
    // would show little.
    EXPECT_GE(lines.size(), 2);
    for (const QString& line : lines)
        EXPECT_LE(QFontMetricsF(font).horizontalAdvance(line), 246.0) << line.toStdString();
    // For example, a line height of 15, a size of 9 and two lines give 15 + 11 + 9 + 30 = 65.
    EXPECT_EQ(tip->height(), th + 11 + ts + int(lines.size()) * th);

    // The text starts 14 pixels in, the title 7: nothing dark left of them.
    tip->Redraw(0);
    const QImage& image = tip->Buffer.image();
    // Searches column by column from the left for a pixel whose red is below 0x90. The
    // background's red runs from 0xEE to 0xD7 and is never taken for ink. With no ink the result
    // is -1, which fails the lower bounds below.
    const auto firstDarkColumn = [&](int top, int bottom) {
        for (int x = 0; x < image.width(); ++x)
            for (int y = top; y < bottom; ++y)
                if (qRed(image.pixel(x, y)) < 0x90)
                    return x;
        return -1;
    };
    const int titleLeft = firstDarkColumn(0, th + 4);
    const int textLeft = firstDarkColumn(th + 4 + ts, image.height());
    // Two pixels of play are allowed to the right, because a letter's ink may begin a little after
    // its origin.
    EXPECT_GE(titleLeft, 7);
    EXPECT_LE(titleLeft, 9);
    EXPECT_GE(textLeft, 14);
    EXPECT_LE(textLeft, 16);
    // The background ramp from the ribbon's two pop-up colours.
    EXPECT_EQ(image.pixel(255, 0) & 0xFFFFFFu, 0xEEEEEEu);
    EXPECT_EQ(image.pixel(255, image.height() - 1) & 0xFFFFFFu, 0xD7D7D7u);

    // The mouse and the focus loss leave it alone; the timer closes it.
    EXPECT_FALSE(tip->Display_MouseDown(20, 20));
    tip->Display_LostFocus();
    EXPECT_TRUE(tip->isVisible());
    // The handler is called directly, which spares the test the five seconds.
    tip->Timer1_Action();
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(PopupTest, TooltipWithAPicture)
{
    auto tip = std::make_unique<RibbonHelpWindow>();
    // Stretched to 120 rows so that it is much taller than the one line of text beside it.
    const Picture tall(roundIcon(32, QColor(0x202020)).image().scaled(32, 120));
    tip->ShowTooltip(10, 10, QString(), QStringLiteral("Short"), Picture(tall));
    const QFont font = Graphics::font(QStringLiteral("System"), 0);
    const int th = int(QFontMetricsF(font).height());
    const int ts = QFontInfo(font).pointSizeF() > 0 ? int(std::lround(QFontInfo(font).pointSizeF()))
                                                    : QFontInfo(font).pixelSize();
    // A picture taller than the text sets the height; an empty title still takes its line.
    EXPECT_EQ(tip->height(), th + 11 + ts + 120);
    tip->Redraw(0);
    // The picture's centre: it starts 7 pixels in and below the title, and is 32 by 120, hence 16
    // across and 60 down. There the icon has its plain colour, away from blended edges.
    EXPECT_EQ(tip->Buffer.image().pixel(7 + 16, th + 4 + ts + 60) & 0xFFFFFFu, 0x202020u);
    // A width of 0 means no wrapping: the text comes back whole as one line.
    EXPECT_EQ(RibbonHelpWindow::WrapText(font, QStringLiteral("a b"), 0), QStringList{QStringLiteral("a b")});
}

// Covers a window that was never shown: redrawing it must not create a buffer. The help text is
// set on the canvas as its tooltip, and an empty text clears it.
TEST_F(PopupTest, RedrawOfAHiddenWindowMakesNoBuffer)
{
    auto w = std::make_unique<RibbonHelpWindow>();
    w->Redraw(0);
    EXPECT_TRUE(w->Buffer.isNull());
    w->SetHelpTag(QStringLiteral("x"));
    EXPECT_EQ(w->Display()->toolTip(), QStringLiteral("x"));
    w->SetHelpTag(QString());
    EXPECT_TRUE(w->Display()->toolTip().isEmpty());
}

// --- The collapsed section --------------------------------------------------------------------

class SectionPopupTest : public PopupTest
{
protected:
    // Opens the pop-up on a section with three plain buttons and, at index 3, one with a menu. The
    // base comes first, since the band's callbacks must be in place before anything is chosen.
    void SetUp() override
    {
        PopupTest::SetUp();
        section =
            std::make_shared<RibbonSection>(QStringLiteral("Modification"), QStringLiteral("Modification"), 0,
                                            true, 0, Picture(), true, true, QString(), Picture());
        for (const char* name : {"Cut", "Copy", "Paste"})
            section->Buttons << std::make_shared<RibbonButton>(
                QString::fromUtf8(name), QString(), roundIcon(32, QColor(0x2060C0)),
                roundIcon(16, QColor(0x2060C0)), 0, false, false, true, true, QString(), Picture());
        section->Buttons << std::make_shared<RibbonButton>(
            QStringLiteral("Menu"), QString(), roundIcon(32, QColor(0x2060C0)),
            roundIcon(16, QColor(0x2060C0)), 0, false, true, true, true, QString(), Picture());
        section->SetStyle(3);
        // Puts the section in mode 2 before it is shown. The pop-up switches it to mode 3 while
        // open and has to put 2 back when it closes.
        section->Simulate(2);
        // Set by hand here, so that the tests can see the pop-up clear it on closing.
        band.Freeze = true;
        window = RibbonHelpWindow::Shared();
        window->ShowSection(50, 60, &band, section);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Painting gives the buttons their positions, which the click points below are worked out
        // from.
        window->Redraw(0);
    }
    // A point of button b in the pop-up's canvas.
    QPoint inside(int b) const
    {
        const RibbonButton& button = *section->Buttons.at(b);
        // A little inside the button's top left corner. X and Y are those of the last drawing, so
        // the point must be taken again after the section is laid out anew.
        return QPoint(button.X + 10, button.Y + 20);
    }

    std::shared_ptr<RibbonSection> section;
    // Becomes null when the window is deleted, which lets a test tell a closed pop-up from a
    // deleted one.
    QPointer<RibbonHelpWindow> window;
};

TEST_F(SectionPopupTest, ShowsTheSectionInFull)
{
    EXPECT_FALSE(window->Tooltip);
    EXPECT_FALSE(window->MenuView);
    EXPECT_EQ(section->TempMode, 3);
    // The section is drawn 2 pixels in, which leaves 1 pixel at its right.
    EXPECT_EQ(window->width(), section->TempWidth + 3);
    EXPECT_EQ(window->height(), 86);
    // Unlike a tooltip, this form has no closing timer; it takes the focus and closes when it
    // loses it.
    EXPECT_FALSE(window->Timer1()->isActive());
    EXPECT_TRUE(window->isActiveWindow());
    EXPECT_TRUE(window->Display()->hasFocus());
    // Drawn at x = 2: the first button's left edge.
    EXPECT_GE(section->Buttons.at(0)->X, 2);
    // Keys do nothing.
    EXPECT_FALSE(window->Display_KeyDown(QStringLiteral("1")));
    // A digit is offered to both key handlers. It means something only in the application menu, so
    // both must decline it.
    EXPECT_FALSE(window->Event_KeyDown(QStringLiteral("1")));
    EXPECT_TRUE(window->isVisible());
}

// Checks both halves of a choice: the report, and the tidying up of section, band and shared
// window that goes with closing.
TEST_F(SectionPopupTest, ReleaseOnAButtonReportsItAndCloses)
{
    const QPoint p = inside(1);
    QTest::mouseClick(window->Display(), Qt::LeftButton, Qt::NoModifier, p);
    runQueuedChoices();
    EXPECT_EQ(log, QStringList{QStringLiteral("Action Modification Copy")});
    EXPECT_EQ(section->Buttons.at(1)->State, 1);
    // Closing only schedules the deletion, so the pointer still holds here and visibility can be
    // asked.
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(band.Freeze);
    EXPECT_EQ(section->TempMode, 2);
    // The shared window is gone for the next use, and deleted once its handlers are done.
    EXPECT_NE(RibbonHelpWindow::ExistingShared(), window.data());
    QApplication::processEvents();
    // Outside a running event loop, processEvents leaves deferred deletions waiting, so they are
    // sent explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

// A check box changes on the press, but the report waits for the release. The second look at
// Selected makes sure the release does not switch it back.
TEST_F(SectionPopupTest, CheckBoxSwitchesAtThePressAndTheReleaseReportsIt)
{
    section->Buttons.at(0)->Checkbox = true;
    // The button's kind changed after SetUp laid the section out, so it is laid out and painted
    // again before a point is taken from it.
    section->Simulate(3);
    window->Redraw(0);
    const QPoint p = inside(0);
    ASSERT_TRUE(window->Display_MouseDown(p.x(), p.y()));
    EXPECT_TRUE(section->Buttons.at(0)->Selected);
    runQueuedChoices();
    EXPECT_TRUE(log.isEmpty());
    window->Display_MouseUp(p.x(), p.y());
    EXPECT_TRUE(section->Buttons.at(0)->Selected);
    runQueuedChoices();
    EXPECT_EQ(log, QStringList{QStringLiteral("Action Modification Cut")});
}

TEST_F(SectionPopupTest, PressAndReleaseAreTestedWhereTheSectionIsDrawn)
{
    // The first row where a button is hit (y 3 in style 3): tested at (x - 2, y) for the press
    // as for the release, they agree on the button; a press tested 2 pixels higher would miss it.
    const RibbonButton& b = *section->Buttons.at(2);
    const QPoint edge(b.X + 1, 3);
    // Asks the section itself, in its own coordinates: 2 rows higher, at y 1, no button is hit.
    EXPECT_EQ(section->MouseDown(edge.x() - 2, edge.y() - 2), -1);
    // Clears what that trial press may have left, so the press through the window starts from an
    // idle section.
    section->ClearAllStates(false, false);
    ASSERT_TRUE(window->Display_MouseDown(edge.x(), edge.y()));
    // The pressed button is kept twice, as a number and as text, and the two must agree.
    EXPECT_EQ(window->LastMouseDown, 2);
    EXPECT_EQ(window->MenuMouseDown, QStringLiteral("2"));
    window->Display_MouseUp(edge.x(), edge.y());
    runQueuedChoices();
    EXPECT_EQ(log, QStringList{QStringLiteral("Action Modification Paste")});
}

// Releasing away from the pressed button cancels the choice, but still closes the pop-up.
TEST_F(SectionPopupTest, DraggingOffAButtonReportsNothing)
{
    ASSERT_TRUE(window->Display_MouseDown(inside(0).x(), inside(0).y()));
    // The last column at y 2, just above row 3, where buttons begin to be hit in style 3.
    window->Display_MouseDrag(window->width() - 1, 2);
    EXPECT_EQ(window->LastMouseDown, -1);
    window->Display_MouseUp(window->width() - 1, 2);
    runQueuedChoices();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SectionPopupTest, OptionsLauncher)
{
    // The launcher sits at the section's lower right: 10 pixels from its right edge, shifted by
    // the 2 pixels at which it is drawn, and 7 below the top of the caption.
    const int x = 2 + section->TempWidth - 10;
    const int y = section->myMetrics.CaptionTop + 7;
    ASSERT_TRUE(window->Display_MouseDown(x, y));
    // LastMouseDown is a button's index from 0 up, -1 for nothing and -2 for the options launcher.
    EXPECT_EQ(window->LastMouseDown, -2);
    window->Display_MouseUp(x, y);
    runQueuedChoices();
    EXPECT_EQ(log, QStringList{QStringLiteral("Action Modification SectionOptions")});
    EXPECT_EQ(section->OptionsState, 1);
}

// A button with a menu acts on the press, and its choice arrives through MenuAction instead of
// Action.
TEST_F(SectionPopupTest, DropDownButtonOpensItsMenuAtThePress)
{
    ScriptedHost host;
    ScopedHost scoped(host);
    auto entries = std::make_shared<MenuEntry>();
    MenuEntry item;
    item.text = QStringLiteral("Paste special");
    entries->children << item;
    section->Buttons.at(3)->Menu = entries;
    // The answer has to be queued before the press, because the menu is opened and answered within
    // Display_MouseDown.
    host.queueMenu(QStringLiteral("Paste special"));
    QStringList chosen;
    band.MenuAction = [&](const QString& s, const QString& b, const MenuEntry& e) {
        chosen << s + QLatin1Char(' ') + b + QLatin1Char(' ') + e.key();
    };
    window->Display_MouseDown(inside(3).x(), inside(3).y());
    EXPECT_EQ(host.menus.size(), 1);
    EXPECT_EQ(chosen, QStringList{QStringLiteral("Modification Menu Paste special")});
    // Closed without any release; the queue, run next, must not add an Action for the button
    // itself.
    EXPECT_FALSE(window->isVisible());
    runQueuedChoices();
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(SectionPopupTest, HoverAndExit)
{
    window->Display_MouseMove(inside(0).x(), inside(0).y());
    // State 1 is the hovered button, 0 the idle one.
    EXPECT_EQ(section->Buttons.at(0)->State, 1);
    window->Display_MouseExit();
    EXPECT_EQ(section->Buttons.at(0)->State, 0);
    // Losing the focus closes the pop-up.
    window->Display_LostFocus();
    EXPECT_FALSE(window->isVisible());
    // Losing the focus must release the band just as a choice does.
    EXPECT_FALSE(band.Freeze);
}

// --- The application menu ---------------------------------------------------------------------

TEST_F(PopupTest, MenuOpensCleanAtItsSize)
{
    RibbonHelpWindow* w = openMenu();
    EXPECT_TRUE(w->MenuView);
    EXPECT_EQ(w->size(), QSize(660, 220));
    EXPECT_EQ(w->pos(), QPoint(40, 30));
    // -1 stands for no highlighted entry here, and for no open column in the next line.
    EXPECT_EQ(menu->LastMouseOver, -1);
    EXPECT_EQ(menu->ShowSubOptions, -1);
    EXPECT_TRUE(w->Display()->hasFocus());
    EXPECT_EQ(w->owner(), &band);
}

// Tells apart the clicks that choose something, those that only close the menu and those that
// leave it open. Each choice closes the menu, so every further case opens another.
TEST_F(PopupTest, ReleasesRaiseTheirEvents)
{
    RibbonHelpWindow* w = openMenu();
    QWidget* d = w->Display();
    // Over nothing: the menu stays open.
    QTest::mouseClick(d, Qt::LeftButton, Qt::NoModifier, QPoint(100, 120));
    runQueuedChoices();
    // The click at y 120 fell on the disabled Export, rows 110 to 153, which counts as nothing to
    // choose.
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(w->isVisible());
    // A right click is not followed by a report.
    QTest::mouseClick(d, Qt::RightButton, Qt::NoModifier, QPoint(100, 40));
    runQueuedChoices();
    EXPECT_TRUE(log.isEmpty());
    // An option.
    QTest::mouseClick(d, Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    runQueuedChoices();
    EXPECT_EQ(log, QStringList{QStringLiteral("Action MenuButton New")});
    EXPECT_FALSE(w->isVisible());

    log.clear();
    w = openMenu();
    QTest::mouseClick(w->Display(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 80));
    runQueuedChoices();
    EXPECT_EQ(log, QStringList{QStringLiteral("OpenRecent /tmp/skins/two.xml")});

    log.clear();
    w = openMenu();
    // Above the first option, which starts at y 20: a click here closes the menu without a choice.
    QTest::mouseClick(w->Display(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    runQueuedChoices();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(w->isVisible());
}

// A choice may open a modal dialog, whose event loop deletes the pop-up (it closes as it loses
// the focus, and is deleted later): the pop-up is closed before the choice runs, and the choice
// runs only once the handler that made it has returned, so nothing touches the pop-up after.
TEST_F(PopupTest, AChoiceRunsAfterThePopupClosedAndItsHandlerReturned)
{
    // One row per way to choose, each with the log line it must produce.
    const struct
    {
        const char* how;
        std::function<void(RibbonHelpWindow&)> choose;
        const char* chosen;
    } cases[] = {
        {"click",
         [](RibbonHelpWindow& w) {
             QTest::mouseClick(w.Display(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
         },
         "Action MenuButton New"},
        {"letter", [](RibbonHelpWindow& w) { QTest::keyClick(w.Display(), Qt::Key_N); },
         "Action MenuButton New"},
        {"digit", [](RibbonHelpWindow& w) { QTest::keyClick(w.Display(), Qt::Key_2); },
         "OpenRecent /tmp/skins/two.xml"},
    };
    for (const auto& c : cases) {
        log.clear();
        QPointer<RibbonHelpWindow> popup(openMenu());
        // Starts as true so that the check fails as well if the choice never runs.
        bool openWhenChosen = true;
        bool inHandler = false;
        const auto dialog = [&] {
            openWhenChosen = popup && popup->isVisible();
            // What a modal dialog's event loop does to a closed pop-up.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        // These callbacks replace the fixture's. One called while the handler is still running
        // adds a suffix to its log line, and the comparison below then fails.
        band.Action = [&](const QString& s, const QString& b) {
            log << QStringLiteral("Action %1 %2").arg(s, b) +
                       (inHandler ? QStringLiteral(" (in the handler)") : QString());
            dialog();
        };
        band.OpenRecent = [&](const QString& file) {
            log << QStringLiteral("OpenRecent ") + file +
                       (inHandler ? QStringLiteral(" (in the handler)") : QString());
            dialog();
        };
        inHandler = true;
        c.choose(*popup);
        inHandler = false;
        // Closed as soon as the handler returns, before the queue has run.
        EXPECT_FALSE(popup && popup->isVisible()) << c.how;
        runQueuedChoices();
        EXPECT_EQ(log, QStringList{QLatin1String(c.chosen)}) << c.how;
        EXPECT_FALSE(openWhenChosen) << c.how;
        EXPECT_FALSE(popup) << c.how << ": deleted by the dialog's loop";
    }
}

TEST_F(PopupTest, SubOptionOpensAfterARestAndReportsBothNames)
{
    RibbonHelpWindow* w = openMenu();
    // y 80 lies in Save As, rows 66 to 109. The window notes the place as "2Sub": option 2, with
    // sub-options.
    w->Display_MouseMove(100, 80);
    EXPECT_EQ(w->MenuMouseDown, QStringLiteral("2Sub"));
    ASSERT_TRUE(w->SubTimer);
    EXPECT_EQ(w->SubTimer->interval(), 500);
    EXPECT_EQ(w->SubTimer->OptionId(), 2);
    // Two similar names: ShowSubOption tells that a column is wanted, while the menu's
    // ShowSubOptions holds the option whose column is open, still -1 until the timer fires.
    EXPECT_TRUE(w->ShowSubOption);
    EXPECT_EQ(menu->ShowSubOptions, -1);
    // Asks repeatedly and goes on once the column opens, normally soon after the 500 milliseconds;
    // the long limit is for slow machines.
    QTRY_COMPARE_WITH_TIMEOUT(menu->ShowSubOptions, 2, 30000);

    // Into the column: the sub-option's help shows; the column stays.
    w->Display_MouseMove(400, 100);
    // y 100 is in the second entry, rows 90 to 133, so its index 1 follows the dot.
    EXPECT_EQ(w->MenuMouseDown, QStringLiteral("2Sub.1"));
    w->Display_MouseMove(400, 60);
    EXPECT_EQ(w->Display()->toolTip(), QStringLiteral("Only the text"));
    EXPECT_TRUE(w->ShowSubOption);

    ASSERT_TRUE(w->Display_MouseDown(400, 60));
    w->Display_MouseUp(400, 60);
    runQueuedChoices();
    // A sub-option is reported with its parent's name in front, joined by a dot.
    EXPECT_EQ(log, QStringList{QStringLiteral("Action MenuButton SaveAs.SaveAsXML")});
    EXPECT_FALSE(w->isVisible());
}

TEST_F(PopupTest, PlainOptionBeforeTheRestCancelsTheColumn)
{
    RibbonHelpWindow* w = openMenu();
    w->Display_MouseMove(100, 80);
    // Held weakly, since the window may delete this timer when it starts the next one.
    const QPointer<RibbonMenuTimer> first = w->SubTimer;
    w->Display_MouseMove(100, 40);
    EXPECT_EQ(w->Display()->toolTip(), QStringLiteral("Starts a new skin"));
    // Either outcome will do, deleted or stopped, as long as it can no longer open the column.
    EXPECT_FALSE(first && first->isActive());
    ASSERT_TRUE(w->SubTimer);
    // The new timer carries -1, meaning that no column is to be shown.
    EXPECT_EQ(w->SubTimer->OptionId(), -1);
    EXPECT_FALSE(w->ShowSubOption);
    // Longer than the 500 milliseconds of the first timer, which would have opened the column by
    // now.
    QTest::qWait(700);
    EXPECT_EQ(menu->ShowSubOptions, -1);

    // A recent file shows its full path; an empty place clears the help.
    w->Display_MouseMove(400, 100);
    // The same point that meets a sub-option while a column is open meets the third recent file
    // when none is.
    EXPECT_EQ(w->Display()->toolTip(), QStringLiteral("/tmp/skins/three.xml"));
    // y 64 is in the separator, between New ending at 63 and Save As starting at 66.
    w->Display_MouseMove(100, 64);
    EXPECT_TRUE(w->Display()->toolTip().isEmpty());
}

TEST_F(PopupTest, TimerOfAClosedMenuDoesNothing)
{
    RibbonHelpWindow* w = openMenu();
    // A timer that outlives its pop-up (the pop-up owns its timers otherwise).
    auto timer = std::make_unique<RibbonMenuTimer>(w, 2);
    // Takes the timer away from the window, which would otherwise delete it along with itself.
    timer->setParent(nullptr);
    w->CloseWindow();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(timer->owner(), nullptr);
    // Fired by hand with its owner gone. The menu lives on through the fixture, so an opened
    // column would show.
    timer->Event_Action();
    EXPECT_EQ(menu->ShowSubOptions, -1);
}

TEST_F(PopupTest, DigitsOpenRecentFiles)
{
    RibbonHelpWindow* w = openMenu();
    // There are three recent files, so 4 is declined and the menu stays open.
    EXPECT_FALSE(w->Event_KeyDown(QStringLiteral("4")));
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(w->Display(), Qt::Key_3);
    runQueuedChoices();
    EXPECT_EQ(log, QStringList{QStringLiteral("OpenRecent /tmp/skins/three.xml")});
    EXPECT_FALSE(w->isVisible());
}

TEST_F(PopupTest, ReturnChoosesTheHighlightedEntry)
{
    RibbonHelpWindow* w = openMenu();
    // Nothing highlighted: handled, nothing chosen.
    EXPECT_TRUE(w->Event_KeyDown(QStringLiteral("\r")));
    EXPECT_TRUE(w->isVisible());
    // Down twice: New, then over the separator to Save As; Return chooses it.
    QTest::keyClick(w->Display(), Qt::Key_Down);
    QTest::keyClick(w->Display(), Qt::Key_Down);
    // Index 1 is the separator, so the second Down goes from 0 to 2.
    EXPECT_EQ(menu->LastMouseOver, 2);
    // Set directly instead of waiting for the timer. While a column is open, Return and Space are
    // handled but do not choose the option it belongs to.
    menu->ShowSubOptions = 2;
    EXPECT_TRUE(w->Event_KeyDown(QStringLiteral(" "))); // a column is shown: nothing chosen
    runQueuedChoices();
    EXPECT_TRUE(log.isEmpty());
    menu->ShowSubOptions = -1;
    QTest::keyClick(w->Display(), Qt::Key_Return);
    runQueuedChoices();
    EXPECT_EQ(log, QStringList{QStringLiteral("Action MenuButton SaveAs")});
    EXPECT_FALSE(w->isVisible());

    // Tab to the recent files, Down to the second, Return opens it.
    log.clear();
    w = openMenu();
    QTest::keyClick(w->Display(), Qt::Key_Down);
    QTest::keyClick(w->Display(), Qt::Key_Tab);
    QTest::keyClick(w->Display(), Qt::Key_Down);
    // Recent files use negative numbers, apart from the options' indices and from -1 for nothing:
    // the second file is -11.
    EXPECT_EQ(menu->LastMouseOver, -11);
    EXPECT_TRUE(w->isVisible());
    // Space chooses the highlighted entry just as Return does.
    QTest::keyClick(w->Display(), Qt::Key_Space);
    runQueuedChoices();
    EXPECT_EQ(log, QStringList{QStringLiteral("OpenRecent /tmp/skins/two.xml")});
}

TEST_F(PopupTest, AcceleratorsChooseOnlyEntriesThatCanBeChosen)
{
    RibbonHelpWindow* w = openMenu();
    menu->Options << helpOption(QStringLiteral("Exit"), QStringLiteral("E&xit"));
    // A doubled "&&" is a literal ampersand and marks no letter.
    menu->Options << helpOption(QStringLiteral("Fish"), QStringLiteral("Fish && Chips"));
    menu->Options << helpOption(QStringLiteral("Plain"), QStringLiteral("Plain"));
    // "e" marks the disabled Export only: not chosen; "0" is no recent file and no letter.
    EXPECT_FALSE(w->Event_KeyDown(QStringLiteral("e")));
    EXPECT_FALSE(w->Event_KeyDown(QStringLiteral("0")));
    // Plain begins with this letter but does not mark it, and a first letter alone is not enough.
    EXPECT_FALSE(w->Event_KeyDown(QStringLiteral("p")));
    EXPECT_TRUE(w->isVisible());
    runQueuedChoices();
    EXPECT_TRUE(log.isEmpty());
    // Case does not matter: "A" finds the mark in "Save &As". An option with sub-options can be
    // chosen directly this way.
    EXPECT_TRUE(w->Event_KeyDown(QStringLiteral("A")));
    runQueuedChoices();
    EXPECT_EQ(log, QStringList{QStringLiteral("Action MenuButton SaveAs")});
    EXPECT_FALSE(w->isVisible());

    log.clear();
    w = openMenu();
    QTest::keyClick(w->Display(), Qt::Key_N);
    runQueuedChoices();
    EXPECT_EQ(log, QStringList{QStringLiteral("Action MenuButton New")});

    // Escape closes the menu without a choice.
    log.clear();
    w = openMenu();
    QTest::keyClick(w->Display(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    runQueuedChoices();
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(PopupTest, ReturnOnADisabledEntryChoosesNothing)
{
    RibbonHelpWindow* w = openMenu();
    // Put there directly, so the test does not depend on whether a key or the mouse could
    // highlight a disabled entry.
    menu->LastMouseOver = 3; // the disabled Export
    // The key counts as handled although nothing is chosen, and the menu stays open.
    EXPECT_TRUE(w->Event_KeyDown(QStringLiteral("\r")));
    runQueuedChoices();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(PopupTest, HighlightedRowIsPainted)
{
    RibbonHelpWindow* w = openMenu();
    w->Display_MouseMove(100, 40);
    const QImage& image = w->Buffer.image();
    // Style 3's row highlight over option 0 (y 20..63): its border and its ramp.
    EXPECT_EQ(image.pixel(150, 20) & 0xFFFFFFu, 0xD5D5D5u);
    // Near the middle of the row, at y 42 of 20 to 63, and far enough right to be clear of the
    // icon and caption.
    EXPECT_EQ(image.pixel(250, 42) & 0xFFFFFFu, 0xF6F6F6u);
    // Option 4 is not highlighted: the column's own colour.
    EXPECT_EQ(image.pixel(250, 176) & 0xFFFFFFu, menu->myColors.OptionsBackColor.rgb() & 0xFFFFFFu);
    // Leaving the canvas clears it.
    w->Display_MouseExit();
    // The image is fetched from the buffer again, as leaving the canvas repaints it.
    EXPECT_EQ(w->Buffer.image().pixel(250, 42) & 0xFFFFFFu,
              menu->myColors.OptionsBackColor.rgb() & 0xFFFFFFu);
}

// Saves the menu with a recent file under the mouse, and again with the column open, for a person
// to look at. The checks cover only that the column opens and the pictures are written.
TEST_F(PopupTest, PictureOfTheOpenMenu)
{
    RibbonHelpWindow* w = openMenu();
    w->Display_MouseMove(100, 40);
    w->Display_MouseMove(400, 80);
    const QString dir = QDir::tempPath();
    EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/vexlor-application-menu.png")));
    w->Display_MouseMove(100, 80);
    QTRY_COMPARE_WITH_TIMEOUT(menu->ShowSubOptions, 2, 30000);
    w->Display_MouseMove(400, 60);
    EXPECT_TRUE(w->grab().save(dir + QStringLiteral("/vexlor-application-menu-sub.png")));
    // On a real display, the screen as the pop-up shows on it.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // Lets pending painting reach the screen before it is copied.
        QApplication::processEvents();
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(
            dir + QStringLiteral("/vexlor-application-menu-screen.png")));
    }
}
