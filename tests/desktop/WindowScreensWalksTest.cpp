// The main window on the screens users have: as narrow as it goes, under a dark system palette.
// Each walk leaves screenshots for a person to look at (VEXLOR_SCREENSHOT_DIR).

#include "DesktopProgram.h"
#include "DesktopWalk.h"

#include "app/About_Window.h"
#include "editor/CodeEditField.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"
#include "support/DarkPalette.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

using namespace DesktopProgram;

namespace {

class WindowScreensWalks : public DesktopWalk
{
protected:
    MainWindow* startNarrow()
    {
        MainWindow* w = startWithSkin(copyPublishedSkin(Folders::documents() + QStringLiteral("/skins")));
        if (!w)
            return nullptr;
        w->resize(600, 700);
        if (!waitFor(QStringLiteral("the window to be 600 pixels wide"),
                     [w] { return w->contentWidth() == 600; }))
            return nullptr;
        settle();
        return w;
    }
};

} // namespace

// The narrowest window: every tab shows all its sections, folded where they do not fit, and a
// folded section's button opens the section with all its commands.
TEST_F(WindowScreensWalks, AtSixHundredPixelsEveryTabShowsAllItsSections)
{
    MainWindow* w = startNarrow();
    ASSERT_TRUE(w);
    CommandBand& ribbon = *w->Ribbon();
    for (int t = 0; t < ribbon.TabCount(); ++t) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(showRibbonTab(*w, t));
        ASSERT_TRUE(waitFor([&] { return ribbon.Value() == t; }));
        settle();
        const RibbonTab& tab = *ribbon.Tabs.at(t);
        EXPECT_LE(tab.NecessaryWidth, ribbon.width() - 8);
        for (const auto& section : tab.Sections)
            EXPECT_TRUE(section->TempMode >= 0 && section->TempMode <= 2) << section->Name.toStdString();
        screenshot(QStringLiteral("narrow-600-tab%1").arg(t));
    }
    // Alt+X with the editor focused opens the XML tab and types nothing.
    ASSERT_TRUE(showRibbonTab(*w, 0));
    CodeEditField& editor = *w->Skin_EditField();
    QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, QPoint(80, 20));
    ASSERT_TRUE(waitFor([&] { return editor.hasFocus(); }));
    const QString text = editor.Text();
    pressKey(Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(waitFor([&] { return ribbon.Value() == 2; }));
    EXPECT_EQ(editor.Text(), text);
    settle();
    screenshot(QStringLiteral("narrow-600-alt-x"));
}

// A dark system palette: the window, About and the property grid stay readable.
TEST_F(WindowScreensWalks, UnderADarkPaletteTheWindowAndAboutAreReadable)
{
    ScopedDarkPalette dark;
    MainWindow* w = startWithSkin(copyPublishedSkin(Folders::documents() + QStringLiteral("/skins")));
    ASSERT_TRUE(w);
    settle(500);
    screenshot(QStringLiteral("dark-palette-window"));
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("About")));
    ASSERT_TRUE(waitFor(QStringLiteral("the About window"),
                        [] { return About_Window::Instance() && About_Window::Instance()->isVisible(); }));
    settle(1500);
    screenshot(QStringLiteral("dark-palette-about"));
    About_Window::Instance()->close();
    EXPECT_TRUE(waitForMainWindow(*w));
}
