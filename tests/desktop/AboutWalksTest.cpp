// The About window as a user opens it from the application menu, on a real screen.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenGrab.h"

#include "app/About_Window.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <set>

using namespace DesktopProgram;

namespace {

class AboutWalks : public DesktopWalk
{
protected:
    // The credits box as it is on the screen.
    static QImage creditsOnScreen(About_Window& about) { return ScreenGrab::area(*about.ThanksCanvas()); }

    // How many colours the picture holds: one for an empty box, many once text is drawn on it.
    static int coloursIn(const QImage& image)
    {
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y) & 0xFFFFFF);
        return int(colours.size());
    }

    // Whether some pixel of the picture is as dark as text.
    static bool hasText(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    return true;
        return false;
    }
};

} // namespace

// The pointer rests in the middle of the window, where About opens, so the credits box comes up
// under it and pauses at once: it shows the list all the same, and scrolls once the pointer
// leaves it.
TEST_F(AboutWalks, TheCreditsShowUnderTheRestingPointerAndScrollOnceItLeaves)
{
    ASSERT_TRUE(RealInput::available());
    MainWindow* w = startWithSkin(copyPublishedSkin(Folders::documents() + QStringLiteral("/skins")));
    ASSERT_TRUE(w);
    const QPoint middle = w->rect().center();
    RealInput::moveTo(w, middle);
    ASSERT_TRUE(waitFor(QStringLiteral("the pointer in the window's middle"),
                        [&] { return QCursor::pos() == w->mapToGlobal(middle); }));

    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("About")));
    ASSERT_TRUE(waitFor(QStringLiteral("the About window"), [] {
        return About_Window::Instance() && About_Window::Instance()->isVisible() &&
               About_Window::Instance()->windowHandle() &&
               About_Window::Instance()->windowHandle()->isExposed();
    }));
    About_Window& about = *About_Window::Instance();
    QWidget* box = about.ThanksCanvas();
    ASSERT_TRUE(QRect(box->mapToGlobal(QPoint(0, 0)), box->size()).contains(QCursor::pos()))
        << "About opens with the credits box under the pointer";
    ASSERT_TRUE(waitFor(QStringLiteral("the credits to pause under the pointer"),
                        [&] { return !about.Timer1()->isActive(); }));

    ASSERT_TRUE(waitFor(QStringLiteral("the credits on the screen"), [&] {
        const QImage shown = creditsOnScreen(about);
        return coloursIn(shown) > 2 && hasText(shown);
    }));
    screenshot(QStringLiteral("about-credits-under-the-pointer"));

    // The pointer leaves the box: the list moves on.
    const int paused = about.offset;
    RealInput::moveTo(&about, QPoint(about.width() / 2, 5));
    ASSERT_TRUE(waitFor(QStringLiteral("the credits to scroll"), [&] { return about.offset < paused - 10; }));
    const QImage moved = creditsOnScreen(about);
    EXPECT_GT(coloursIn(moved), 2);
    EXPECT_TRUE(hasText(moved));
    screenshot(QStringLiteral("about-credits-scrolling"));

    about.activateWindow();
    ASSERT_TRUE(waitFor(QStringLiteral("the About window to be active"), [] {
        return About_Window::Instance() && About_Window::Instance()->isActiveWindow();
    }));
    RealInput::key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor(QStringLiteral("the About window to close"),
                        [] { return !About_Window::Instance() || !About_Window::Instance()->isVisible(); }));
    if (About_Window::Instance())
        About_Window::Instance()->close();
    expectAnswering(*w);
}
