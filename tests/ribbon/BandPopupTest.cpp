// The command band with its pop-ups: the application menu opened from the band's menu button,
// a collapsed section opened in full, both reporting through the band's events.
#include "ribbon/CommandBand.h"

#include "RibbonTestSupport.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonHelpWindow.h"
#include "ribbon/RibbonMenu.h"
#include "ribbon/RibbonMenuOption.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

// Builds an enabled button with no caption, no pictures and no menu of its own, so a click on it
// ends in the band's Action event instead of opening a menu.
std::shared_ptr<RibbonButton> popupButton(const QString& name)
{
    return std::make_shared<RibbonButton>(name, QString(), Picture(), Picture(), 0, false, false, true, true,
                                          QString(), Picture());
}

// The priority decides which section gives way first when the band is too narrow. The section with
// the larger number collapses first: the fixture gives Open 1 and Edit 2, and Edit is the one the
// 120 pixel band collapses.
std::shared_ptr<RibbonSection> section(const QString& name, int priority,
                                       QList<std::shared_ptr<RibbonButton>> buttons)
{
    auto s = std::make_shared<RibbonSection>(name, QString(), 0, false, priority, Picture(), true, true,
                                             QString(), Picture());
    s->Buttons = buttons;
    return s;
}

// Holds one window with one band. The band is a child of the window, so Qt deletes it with the
// window and the tests must not delete it. What the band reports is written to log as text, and
// the tests compare that log.
class BandPopupTest : public ::testing::Test
{
protected:
    // The handlers are in place before the window is shown, because menu, tabs and style exist
    // only after the band has run Open. The ASSERT in here leaves this helper, not the calling
    // test. The final full refresh lays the sections out, so their positions and modes can be read
    // afterwards.
    void open(int style, int width)
    {
        window.resize(width, 200);
        band = new CommandBand(&window);
        band->setGeometry(0, 0, width, 116);
        band->Open = [this, style] {
            band->setBackColor(QColor(0xDFE9F5));
            band->LeftOffset = 0;
            band->HideButtonLeft = 99999;
            band->Menu = std::make_shared<RibbonMenu>(Picture(), true, 660, -1, -1, 1, 17);
            band->Menu->Options << std::make_shared<RibbonMenuOption>(
                QStringLiteral("New"), QStringLiteral("&New"), Picture(), false, true, true, QString(),
                QString(), false);
            band->Menu->RecentFiles << QStringLiteral("/tmp/skins/one.xml");
            auto tab = std::make_shared<RibbonTab>(QStringLiteral("Home"), QStringLiteral("&Home"), true,
                                                   Picture(), QString());
            tab->Sections << section(QStringLiteral("Open"), 1,
                                     {popupButton(QStringLiteral("Open")),
                                      popupButton(QStringLiteral("Save")),
                                      popupButton(QStringLiteral("Close"))})
                          << section(QStringLiteral("Edit"), 2,
                                     {popupButton(QStringLiteral("Undo")),
                                      popupButton(QStringLiteral("Redo")), popupButton(QStringLiteral("Cut")),
                                      popupButton(QStringLiteral("Copy"))});
            band->Tabs << tab;
            band->setValue(0);
            band->SetStyle(style);
        };
        band->Action = [this](const QString& s, const QString& b) {
            log << QStringLiteral("Action %1 %2").arg(s, b);
        };
        band->OpenRecent = [this](const QString& f) { log << QStringLiteral("OpenRecent ") + f; };
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        band->FullRefresh = true;
        band->Redisplay();
    }
    void TearDown() override
    {
        // The pop-up window is shared between bands. One left open here would be found by
        // ExistingShared in the next test, so it is closed, and the pending events run while this
        // test's band still exists.
        if (RibbonHelpWindow* w = RibbonHelpWindow::ExistingShared())
            w->CloseWindow();
        QApplication::processEvents();
    }

    QWidget window;
    CommandBand* band = nullptr;
    QStringList log;
};

} // namespace

TEST_F(BandPopupTest, MenuButtonOpensTheApplicationMenu)
{
    open(3, 800);
    // The band paints the menu's own button: the arrow at (33, 9) in style 3's colour.
    EXPECT_EQ(band->buffer().image().pixel(34, 10) & 0xFFFFFFu, 0x888888u);

    ASSERT_TRUE(band->Event_MouseDown(10, 10));
    RibbonHelpWindow* popup = RibbonHelpWindow::ExistingShared();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->MenuView);
    EXPECT_EQ(popup->Menu, band->Menu);
    EXPECT_EQ(popup->owner(), band);
    EXPECT_EQ(popup->pos(), band->mapToGlobal(QPoint(0, 0)));
    // 660 is the width given to the RibbonMenu in open.
    EXPECT_EQ(popup->width(), 660);
    // The release that belongs to the opening press must not choose anything, so the log is still
    // empty after the queued choices have run.
    band->Event_MouseUp(10, 10);
    runQueuedChoices();
    EXPECT_TRUE(log.isEmpty());

    // A release on the option raises the band's Action with the menu's section name.
    QTest::mouseClick(popup->Display(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    runQueuedChoices();
    EXPECT_EQ(log, QStringList{QStringLiteral("Action MenuButton New")});
    EXPECT_FALSE(popup->isVisible());

    // A recent file raises OpenRecent.
    log.clear();
    // The first choice closed the pop-up, so the menu is opened again and the shared window is
    // fetched anew instead of relying on the old pointer.
    band->Event_MouseDown(10, 10);
    popup = RibbonHelpWindow::ExistingShared();
    ASSERT_NE(popup, nullptr);
    // The digit 1 chooses the first recent file, the one entry the fixture put into RecentFiles.
    QTest::keyClick(popup->Display(), Qt::Key_1);
    runQueuedChoices();
    EXPECT_EQ(log, QStringList{QStringLiteral("OpenRecent /tmp/skins/one.xml")});
}

TEST_F(BandPopupTest, CollapsedSectionOpensInFullAndReportsThroughTheBand)
{
    open(1, 120);
    const auto edit = band->Tabs.at(0)->Sections.at(1);
    ASSERT_EQ(edit->TempMode, 2) << "the narrow band collapses the section of lower priority";
    // The point lies 10 pixels inside the collapsed section and 22 pixels below the tab strip, so
    // the press lands on the section's body and not on a tab.
    const int x = edit->X + 10;
    const int y = band->TabHeight + 2 + 20;
    ASSERT_TRUE(band->Event_MouseDown(x, y));
    RibbonHelpWindow* popup = RibbonHelpWindow::ExistingShared();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->Section, edit);
    // While the pop-up shows the section, the band is frozen and the section's mode goes from 2,
    // collapsed, to 3. Both must go back when the pop-up closes, which the end of the test checks.
    EXPECT_TRUE(band->Freeze);
    EXPECT_EQ(edit->TempMode, 3);
    EXPECT_EQ(popup->height(), 86);
    band->Event_MouseUp(x, y);

    // Drawing is what sets a button's X and Y. After this redraw they are positions inside the
    // pop-up, so they may be read for the click only from here on.
    popup->Redraw(0);
    const auto copy = edit->Buttons.at(3);
    const QPoint p(copy->X + 10, copy->Y + 20);
    QTest::mouseClick(popup->Display(), Qt::LeftButton, Qt::NoModifier, p);
    runQueuedChoices();
    // The choice carries the section's own name, Edit, just as if the button had been clicked on
    // the band itself.
    EXPECT_EQ(log, QStringList{QStringLiteral("Action Edit Copy")});
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(band->Freeze);
    EXPECT_EQ(edit->TempMode, 2);
}
