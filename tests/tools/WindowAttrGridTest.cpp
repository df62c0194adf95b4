/*
 * Follows the grid the main window hands out as floating is switched on and then undone by closing
 * the window. Setting the flag alone creates nothing here: the next GetAttrGrid() call does, and
 * later calls return the same grid. Closing must clear both the flag and the splitter lock.
 */
#include "main_window/MainWindowTestSupport.h"

#include "controls/Splitter.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "tools/WindowAttrGrid.h"

namespace {

class WindowAttrGridTest : public MainWindowFixture
{
};

TEST_F(WindowAttrGridTest, WhileFloatingTheMainWindowHandsOutTheWindowsGridAndClosingGivesTheDockedOneBack)
{
    MainWindow& w = build();
    w.show();
    AttrGridBox& docked = w.GetAttrGrid();
    EXPECT_EQ(WindowAttrGrid::Existing(), nullptr);

    w.FloatingAttrGrid = true;
    // Set to true first, so that the false read after closing shows that closing cleared it.
    w.Splitter2()->Lock = true;
    AttrGridBox& floating = w.GetAttrGrid();
    WindowAttrGrid* window = WindowAttrGrid::Existing();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(&floating, &window->AttrGrid()->grid());
    EXPECT_NE(&floating, &docked);
    EXPECT_EQ(&w.GetAttrGrid(), &floating);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowTitle().isEmpty());
    EXPECT_EQ(window->size(), QSize(210, 381));
    // A new window's grid is hidden and holds no rows.
    EXPECT_FALSE(window->AttrGrid()->isVisible());
    EXPECT_EQ(floating.ListCount(), 0);
    EXPECT_EQ(floating.PropertyString(), QStringLiteral("Property"));

    // The grid fills the window at any size.
    window->resize(300, 500);
    EXPECT_EQ(window->AttrGrid()->geometry(), QRect(0, 0, 300, 500));
    window->AttrGrid()->show();
    saveScreenshot(*window, QStringLiteral("floating_grid.png"));

    window->close();
    // No event loop runs between these lines, so pending deferred deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowAttrGrid::Existing(), nullptr);
    EXPECT_FALSE(w.FloatingAttrGrid);
    EXPECT_FALSE(w.Splitter2()->Lock);
    EXPECT_EQ(&w.GetAttrGrid(), &docked);
}

} // namespace
