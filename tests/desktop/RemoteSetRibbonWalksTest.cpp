// A remote set (a pages.xml naming the pages of a remote control's skin) opened with the real
// keyboard and Qt's own file dialog, from whichever ribbon tab the user has in front: the Home
// tab, whose page switcher the set shows, looks and answers clicks as after an open from Home
// itself, and the switcher's menu names each page as its file is named.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenGrab.h"

#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "main_window/MainWindow.h"
#include "platform/Graphics.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonHelpWindow.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"
#include "support/TestFolders.h"
#include "tools/SkinEmulator.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <vector>

using namespace DesktopProgram;

namespace {

// A remote set in the folder: its pages.xml and, for each page, its text and its picture.
QString writeRemoteSet(const QString& folder, const QStringList& pages)
{
    QDir().mkpath(folder);
    QString index = QStringLiteral("<pages>\n");
    for (int i = 0; i < pages.size(); ++i) {
        QString escaped = pages.at(i);
        escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
        index += QStringLiteral("<page x=\"%1\" y=\"0\">%2</page>\n").arg(i).arg(escaped);
        TestFolders::writeFile(folder + QLatin1Char('/') + pages.at(i) + QStringLiteral(".xml"),
                               QStringLiteral("<skin name=\"page%1\" version=\"1\" width=\"320\" "
                                              "height=\"460\">\n<button action=\"play\">\n<pos x=\"10\" "
                                              "y=\"10\"/>\n<size width=\"60\" height=\"40\"/>\n</button>\n"
                                              "</skin>\n")
                                   .arg(i));
        QImage picture(320, 460, QImage::Format_RGB32);
        picture.fill(QColor(30 + 40 * i, 60, 90));
        EXPECT_TRUE(picture.save(folder + QLatin1Char('/') + pages.at(i) + QStringLiteral(".bmp")));
    }
    index += QStringLiteral("</pages>\n");
    return TestFolders::writeFile(folder + QStringLiteral("/pages.xml"), index);
}

// Where each section and each button of the Home tab was last drawn.
struct HomeLayout
{
    std::vector<QString> names;
    std::vector<QRect> places;
};

HomeLayout homeLayout(CommandBand& ribbon)
{
    HomeLayout layout;
    for (const auto& section : ribbon.Tabs.at(0)->Sections) {
        layout.names.push_back(section->Name);
        layout.places.push_back(QRect(section->X, section->Y, section->TempWidth, section->TempMode));
        for (const auto& button : section->Buttons) {
            if (!button->Visible)
                continue;
            layout.names.push_back(section->Name + QLatin1Char('.') + button->Name);
            layout.places.push_back(QRect(button->X, button->Y, button->RealWidth, button->TempMode));
        }
    }
    return layout;
}

QString describe(const HomeLayout& layout)
{
    QString text;
    for (size_t i = 0; i < layout.names.size(); ++i) {
        const QRect& r = layout.places[i];
        text += QStringLiteral("  %1 at %2,%3 width %4 mode %5\n")
                    .arg(layout.names[i])
                    .arg(r.x())
                    .arg(r.y())
                    .arg(r.width())
                    .arg(r.height());
    }
    return text;
}

// The band as the screen shows it.
QImage bandOnScreen(CommandBand& ribbon)
{
    return ScreenGrab::area(ribbon);
}

class RemoteSetRibbonWalks : public DesktopWalk
{
protected:
    // A real click on a tab's label in the strip.
    bool clickTab(MainWindow& w, int index)
    {
        const std::optional<QPoint> at = ribbonTabPoint(w, index);
        if (!at)
            return false;
        RealInput::click(w.Ribbon(), *at);
        return waitFor(QStringLiteral("the ribbon's tab %1").arg(index),
                       [&] { return w.Ribbon()->Value() == index; });
    }

    // Ctrl+O and the file's path typed into Qt's file dialog.
    void openByKeys(MainWindow& w, const QString& path, const QString& document)
    {
        ASSERT_TRUE(waitForMainWindow(w));
        answers.add(QStringLiteral("open ") + QFileInfo(path).fileName(), ModalAnswers::typeFileName(path));
        RealInput::key(Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(waitForAnswers());
        ASSERT_TRUE(waitFor(QStringLiteral("%1 open").arg(document), [&] {
            return w.Document == document && !w.Skin_Canvas()->BackGround().isNull();
        }));
        ASSERT_TRUE(waitForMainWindow(w));
    }

    // The pointer off the band, its hover gone and its last paint on the screen.
    void leaveBand(MainWindow& w)
    {
        RealInput::moveTo(w.Skin_EditField(), QPoint(80, 20));
        ASSERT_TRUE(waitFor(QStringLiteral("the band without hover"), [&] {
            RibbonHelpWindow* tip = w.Ribbon()->toolTipWindow();
            return !w.Ribbon()->underMouse() && (!tip || !tip->isVisible());
        }));
        settle(300);
    }
};

} // namespace

// The set opened while another tab is shown shows its page switcher on the Home tab, which is
// laid out when it is shown next: its sections and buttons stand where an open from Home puts
// them, the screen shows the same band, and a click on "Open in Emulator" reaches that button.
TEST_F(RemoteSetRibbonWalks, HomeTabIsLaidOutAlikeWhicheverTabTheSetWasOpenedFrom)
{
    ASSERT_TRUE(RealInput::available());
    const QString skin = copyPublishedSkin(documents(QStringLiteral("skins")));
    const QString set = documents(QStringLiteral("remote"));
    const QString pages =
        writeRemoteSet(set, {QStringLiteral("main"), QStringLiteral("fx"), QStringLiteral("deck")});
    const QString firstPage = set + QStringLiteral("/main.xml");
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    CommandBand& ribbon = *w->Ribbon();
    ASSERT_GE(ribbon.TabCount(), 4);

    HomeLayout fresh;
    QImage freshBand;
    for (int tab = 0; tab < ribbon.TabCount(); ++tab) {
        SCOPED_TRACE(tab);
        // The plain skin again, opened with Home shown: no page switcher.
        ASSERT_TRUE(clickTab(*w, 0));
        openByKeys(*w, skin, skin);
        ASSERT_FALSE(ribbon.GetButton(QStringLiteral("SwitchPage"))->Visible);
        ASSERT_TRUE(clickTab(*w, tab));
        openByKeys(*w, pages, firstPage);
        ASSERT_TRUE(waitFor(QStringLiteral("the page switcher"),
                            [&] { return ribbon.GetButton(QStringLiteral("SwitchPage"))->Visible; }));
        ASSERT_TRUE(clickTab(*w, 0));
        leaveBand(*w);
        if (tab == 0) {
            fresh = homeLayout(ribbon);
            freshBand = bandOnScreen(ribbon);
            screenshot(QStringLiteral("remote-set-from-home"));
            continue;
        }
        const HomeLayout now = homeLayout(ribbon);
        EXPECT_EQ(now.names, fresh.names);
        EXPECT_TRUE(now.places == fresh.places) << "opened from tab " << tab << ":\n"
                                                << describe(now).toStdString() << "after an open from Home:\n"
                                                << describe(fresh).toStdString();
        // The screen shows the band as after the open from Home, once its paint is through.
        QImage band;
        const bool same = waitFor(
            [&] {
                band = bandOnScreen(ribbon);
                return band == freshBand;
            },
            10000);
        if (!same) {
            screenshot(QStringLiteral("remote-set-from-tab%1").arg(tab));
            const QString folder = qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR");
            if (!folder.isEmpty()) {
                band.save(folder + QStringLiteral("/remote-set-band-tab%1.png").arg(tab));
                freshBand.save(folder + QStringLiteral("/remote-set-band-home.png"));
            }
        }
        EXPECT_TRUE(same) << "the Home tab on the screen differs after the set was opened from tab " << tab;
    }

    // A real click on the emulator's icon, where an open from Home draws it, runs the emulator's
    // command: the emulator (after its once-only notice) and not the Edit menu.
    const auto emulator = ribbon.GetButton(QStringLiteral("Emulator"));
    ASSERT_TRUE(emulator && emulator->Visible);
    const auto at = std::find(fresh.names.begin(), fresh.names.end(), QStringLiteral("Save.Emulator"));
    ASSERT_NE(at, fresh.names.end());
    const QRect icon = fresh.places.at(size_t(at - fresh.names.begin()));
    answers.add(QStringLiteral("the emulator's notice"), ModalAnswers::click(QStringLiteral("OK")));
    RealInput::click(&ribbon, QPoint(icon.x() + icon.width() / 2, icon.y() + 20));
    EXPECT_TRUE(waitFor(QStringLiteral("the emulator"), [] {
        SkinEmulator* shown = SkinEmulator::Existing();
        return shown && shown->isVisible();
    }));
    EXPECT_FALSE(qobject_cast<QMenu*>(QApplication::activePopupWidget())) << "a menu opened";
    ASSERT_TRUE(waitForAnswers());
    if (SkinEmulator* shown = SkinEmulator::Existing())
        shown->close();
    expectAnswering(*w);
}

// A page whose file is named "r&b.xml", in a folder named "R&B set": the page switcher's menu
// shows "r&b.xml" on the screen, as wide as its text, with no letter taken as a key, and a
// click on it opens that page; the application menu's recent files name the folder whole.
TEST_F(RemoteSetRibbonWalks, APageNameWithAnAmpersandShowsAsWritten)
{
    ASSERT_TRUE(RealInput::available());
    const QString skin = copyPublishedSkin(documents(QStringLiteral("skins")));
    const QString set = documents(QStringLiteral("R&B set"));
    const QString pages =
        writeRemoteSet(set, {QStringLiteral("main"), QStringLiteral("r&b"), QStringLiteral("fx")});
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    CommandBand& ribbon = *w->Ribbon();
    ASSERT_TRUE(clickTab(*w, 0));
    openByKeys(*w, pages, set + QStringLiteral("/main.xml"));
    leaveBand(*w);

    const std::optional<QPoint> switcher =
        ribbonButtonPoint(*w, QStringLiteral("Open"), QStringLiteral("SwitchPage"));
    ASSERT_TRUE(switcher);
    // The menu runs its own event loop: it is looked at and answered from within.
    bool seen = false;
    answers.add(QStringLiteral("the page switcher's menu"), [&](QWidget* popup) {
        auto* menu = qobject_cast<QMenu*>(popup);
        EXPECT_TRUE(menu) << "not a menu: " << ModalAnswers::describe(popup).toStdString();
        if (!menu)
            return;
        waitFor(QStringLiteral("the menu on the screen"),
                [&] { return menu->windowHandle() && menu->windowHandle()->isExposed(); });
        settle(300);
        screenshot(QStringLiteral("page-switcher-menu"));
        QAction* page = nullptr;
        for (QAction* action : menu->actions())
            if (action->data().toString() == QLatin1String("1"))
                page = action;
        EXPECT_TRUE(page) << "no entry for the second page";
        if (!page) {
            RealInput::key(Qt::Key_Escape);
            return;
        }
        seen = true;
        EXPECT_TRUE(QKeySequence::mnemonic(page->text()).isEmpty())
            << "\"" << page->text().toStdString() << "\" takes a letter as a key";
        // The entry's text on the screen: its ink spans the width of "r&b.xml" in the menu's
        // font ("rb.xml" is narrower by the "&").
        const QRect row = menu->actionGeometry(page).adjusted(2, 2, -2, -2);
        const QImage shown = ScreenGrab::area(*menu, row);
        const QRgb ground = shown.pixel(shown.width() - 1, shown.height() / 2);
        int left = shown.width();
        int right = -1;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (std::abs(qGray(shown.pixel(x, y)) - qGray(ground)) > 80) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        const QFontMetrics metrics(menu->font());
        const int written = metrics.horizontalAdvance(QStringLiteral("r&b.xml"));
        const int ampersand = written - metrics.horizontalAdvance(QStringLiteral("rb.xml"));
        EXPECT_GT(ampersand, 3);
        EXPECT_LE(std::abs((right - left + 1) - written), ampersand / 2)
            << "the entry's text is " << right - left + 1 << " pixels wide, \"r&b.xml\" " << written;
        RealInput::click(menu, menu->actionGeometry(page).center());
    });
    RealInput::click(&ribbon, *switcher);
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(seen);
    EXPECT_TRUE(waitFor(QStringLiteral("the page r&b.xml open"),
                        [&] { return w->Document == set + QStringLiteral("/r&b.xml"); }));
    ASSERT_TRUE(waitForMainWindow(*w));

    // The recent files as the application menu draws them.
    std::vector<Graphics::DrawnText> log;
    Graphics::setTextLog(&log);
    RibbonHelpWindow* popup = clickApplicationMenu(
        *w,
        [&](RibbonHelpWindow& shown) {
            return std::any_of(log.begin(), log.end(), [&](const Graphics::DrawnText& d) {
                return d.device == &shown.Buffer.image();
            });
        },
        [&] { log.clear(); });
    Graphics::setTextLog(nullptr);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const Graphics::DrawnText& d) {
        return d.text.contains(QLatin1String("/R&B set/"));
    })) << "no recent file names the folder \"R&B set\"";
    RealInput::key(Qt::Key_Escape);
    EXPECT_TRUE(waitFor(QStringLiteral("the application menu to close"), [] {
        RibbonHelpWindow* open = RibbonHelpWindow::ExistingShared();
        return !open || !open->isVisible();
    }));
    expectAnswering(*w);
}
