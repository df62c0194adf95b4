// The program on a desktop with a window manager (openbox), which puts a frame and a title bar
// around every window: each walk runs as a child on a screen of its own with openbox managing it
// (run_on_xvfb.sh), reads each window's frame from the window manager and checks that the whole
// frame lies on the screen's free area. The main window is looked at as it opens (maximised on a
// first run, or a saved window larger than the screen) and in its other state, as the window
// manager's title bar gives it; the settings window on its first opening; the dialogs offer a
// close box only, and minimising one through the window manager leaves neither it nor the main
// window minimised.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "WindowManager.h"

#include "app/About_Window.h"
#include "app/CheckForUpdate_Window.h"
#include "app/Translate_Window.h"
#include "controls/InfoStrip.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "settings_window/SettingsWindow.h"
#include "support/TestFolders.h"
#include "tools/CloneElementsWindow.h"
#include "tools/FindElement_Window.h"
#include "tools/Find_Window.h"
#include "tools/PictureHighlight_Window.h"
#include "tools/RelativeSkin_Window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QProcess>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

using namespace DesktopProgram;

namespace {

// A screen, a scale and a start: a first run opens the window maximised, a saved window of
// 1500 x 900 opens at its own size (as large as the screen lets it).
struct FrameCase
{
    const char* name;
    const char* screen;
    const char* scale;
    int dpi; // 0: the usual resolution
    bool saved;
    bool scaledByDpi; // the resolution scales the window (1.5 at 144 dpi), as Qt does by itself
};

const FrameCase kCases[] = {
    {"Scale1FirstRun", "1024x700x24", "1", 0, false, false},
    {"Scale1Saved", "1024x700x24", "1", 0, true, false},
    {"Scale2FirstRun", "1024x700x24", "2", 0, false, false},
    {"Scale2Saved", "1024x700x24", "2", 0, true, false},
    {"Dpi144Saved", "1024x700x24", "1", 144, true, false},
    {"Dpi144ScaledFirstRun", "1024x700x24", "1", 144, false, true},
    {"Dpi192FirstRun1366x768", "1366x768x24", "1", 192, false, false},
};

// The case's name stands for it in the test's name and output.
void PrintTo(const FrameCase& c, std::ostream* out)
{
    *out << c.name;
}

QString describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

class WindowManagerWalks : public DesktopWalk, public ::testing::WithParamInterface<FrameCase>
{
protected:
    void expectFrameOnScreen(const QString& name, const QWidget& window)
    {
        const QString outside = WindowManager::frameOutsideWorkArea(name, window);
        EXPECT_TRUE(outside.isEmpty()) << outside.toStdString();
    }

    // The main window whole: its frame on the screen's free area, the status strip inside the
    // window and on the screen.
    void expectMainWindowWhole(MainWindow& w, const QString& step)
    {
        SCOPED_TRACE(step.toStdString());
        ASSERT_TRUE(WindowManager::waitForFrame(QStringLiteral("the main window"), w));
        settle(200);
        screenshot(QStringLiteral("window-manager-%1-%2").arg(QLatin1String(GetParam().name), step));
        expectFrameOnScreen(QStringLiteral("the main window ") + step, w);
        // The strip's lowest pixels lie below the window's edge by design: what the window
        // shows of it, its greater part, lies on the screen.
        const QRect strip = WindowManager::onScreen(*w.macBar());
        const QRect inside = WindowManager::clientArea(w);
        const QRect shown = strip & inside;
        const QRect area = WindowManager::workArea();
        EXPECT_TRUE(area.contains(shown) && 2 * shown.height() > strip.height())
            << "the status strip at " << describe(strip).toStdString() << " in the window's inside "
            << describe(inside).toStdString() << " on the free area " << describe(area).toStdString();
    }

    // The window manager's title bar maximises the window or brings it back to its own size.
    bool setMaximized(MainWindow& w, bool maximized)
    {
        WindowManager::setMaximized(w, maximized);
        return waitFor(
            QStringLiteral("the window manager to %1 the window")
                .arg(maximized ? QStringLiteral("maximise") : QStringLiteral("restore")),
            [&] { return WindowManager::maximized(w) == maximized && w.isMaximized() == maximized; });
    }

    // A dialog asks for its close box and neither a minimise nor a maximise button.
    void expectCloseBoxOnly(const QString& name, const QWidget& window)
    {
        const QStringList buttons = WindowManager::askedButtons(window);
        EXPECT_EQ(buttons, QStringList{QStringLiteral("CLOSE")})
            << name.toStdString() << " asks for " << buttons.join(QLatin1Char(' ')).toStdString();
    }

    // The window manager asked to minimise the window (as its button or a task bar asks) while
    // it is the active window, as a press on its minimise button makes it: openbox minimises the
    // main window it stands over with it, and both come back at once. The window manager has
    // handled the request once it shows the mark asked for after it.
    void expectMinimizingLeavesTheMainWindow(const QString& name, QWidget& window, MainWindow& w)
    {
        ASSERT_TRUE(waitFor(QStringLiteral("%1 to be the active window").arg(name), [&] {
            return WindowManager::active(window) && QApplication::activeWindow() == &window;
        }));
        WindowManager::minimize(window);
        WindowManager::setAbove(window, true);
        ASSERT_TRUE(waitFor(QStringLiteral("the window manager to handle the requests"),
                            [&] { return WindowManager::above(window); }));
        EXPECT_TRUE(
            waitFor(QStringLiteral("%1 and the main window on the screen").arg(name),
                    [&] { return !WindowManager::minimized(w) && !WindowManager::minimized(window); }))
            << "minimising " << name.toStdString() << " left "
            << (WindowManager::minimized(w) ? "the main window" : "itself") << " minimised";
        WindowManager::setAbove(window, false);
    }

    // A window of the program opened as the program opens it: framed, its frame on the screen;
    // a dialog with its close box only. Closed again.
    void checkDialog(MainWindow& w, const QString& name, const std::function<QWidget*()>& open,
                     bool closeBoxOnly)
    {
        SCOPED_TRACE(name.toStdString());
        const QPointer<QWidget> window(open());
        ASSERT_TRUE(window) << name.toStdString() << " did not open";
        ASSERT_TRUE(WindowManager::waitForFrame(name, *window));
        screenshot(QStringLiteral("window-manager-%1-%2").arg(QLatin1String(GetParam().name), name));
        expectFrameOnScreen(name, *window);
        if (closeBoxOnly)
            expectCloseBoxOnly(name, *window);
        expectMinimizingLeavesTheMainWindow(name, *window, w);
        window->close();
        waitFor(QStringLiteral("%1 to close").arg(name), [&] { return !window || !window->isVisible(); });
        ASSERT_TRUE(waitForMainWindow(w));
        if (WindowManager::minimized(w)) {
            // Brought back, so that the walk goes on with the window in sight.
            w.showNormal();
            w.activateWindow();
        }
    }
};

} // namespace

TEST_P(WindowManagerWalks, EveryWindowsFrameLiesOnTheScreen)
{
    ASSERT_TRUE(RealInput::available());
    const FrameCase& c = GetParam();
    // The running test once more as a child on its screen, under openbox.
    if (!inChildOnScreen({QString::fromLatin1(c.screen), QString::fromLatin1(c.scale), c.dpi, c.scaledByDpi}))
        return;
    ASSERT_TRUE(WindowManager::running()) << "no window manager manages the walk's screen";
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"));
    seedSettings();
    if (!c.saved) {
        // No window of its own yet, as on a first run: it opens maximised, with the welcome
        // notice over it, which has its frame on the screen and a close box only.
        QString settings = readText(Folders::settingsFile());
        settings.replace(QStringLiteral("[Position]\nMaximize=0\nX=0\nY=0\nW=1500\nH=900\n"), QString());
        TestFolders::writeFile(Folders::settingsFile(), settings);
        answers.add(QStringLiteral("the welcome notice"), [this](QWidget* dialog) {
            QWidget& notice = *dialog->window();
            if (WindowManager::waitForFrame(QStringLiteral("the welcome notice"), notice)) {
                screenshot(
                    QStringLiteral("window-manager-%1-welcome-notice").arg(QLatin1String(GetParam().name)));
                expectFrameOnScreen(QStringLiteral("the welcome notice"), notice);
                expectCloseBoxOnly(QStringLiteral("the welcome notice"), notice);
            }
            ModalAnswers::escape()(dialog);
        });
    }
    MainWindow* w = start({skin});
    ASSERT_TRUE(w);
    waitFor(QStringLiteral("the launch document to open"), [&] { return w->Document == skin; });
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitForMainWindow(*w));
    ASSERT_EQ(w->isMaximized(), !c.saved);

    // As it opened, in the other state, and back.
    expectMainWindowWhole(*w, c.saved ? QStringLiteral("saved") : QStringLiteral("first-run"));
    ASSERT_TRUE(setMaximized(*w, !c.saved));
    expectMainWindowWhole(*w, c.saved ? QStringLiteral("maximised") : QStringLiteral("restored"));
    ASSERT_TRUE(setMaximized(*w, c.saved));
    expectMainWindowWhole(*w, c.saved ? QStringLiteral("restored") : QStringLiteral("maximised-again"));
    if (HasFatalFailure())
        return;

    // Each window as the program opens it; true where it is a dialog with a close box only. The
    // update check keeps its minimise box, the translation editor its minimise and maximise
    // buttons: minimised, they come back at once too.
    const QList<std::tuple<QString, std::function<QWidget*()>, bool>> windows = {
        {QStringLiteral("SettingsWindow"),
         [w] {
             w->ShowSettingsWindow(-1);
             return static_cast<QWidget*>(SettingsWindow::existing());
         },
         true},
        {QStringLiteral("About_Window"), [w] { return static_cast<QWidget*>(About_Window::ShowWindow(w)); },
         true},
        {QStringLiteral("Find_Window"),
         [w] {
             w->ShowFindWindow();
             return static_cast<QWidget*>(Find_Window::Existing());
         },
         true},
        {QStringLiteral("CloneElementsWindow"),
         [w] {
             w->ShowCloneElementsWindow();
             return static_cast<QWidget*>(CloneElementsWindow::Existing());
         },
         true},
        {QStringLiteral("FindElement_Window"),
         [w] {
             w->ShowFindElementWindow(10, 10, 100, 60);
             return static_cast<QWidget*>(FindElement_Window::Existing());
         },
         true},
        {QStringLiteral("RelativeSkin_Window"),
         [w] {
             w->ShowRelativeSkinWindow();
             return static_cast<QWidget*>(RelativeSkin_Window::Existing());
         },
         true},
        {QStringLiteral("PictureHighlight_Window"),
         [w] {
             w->ShowPictureHighlighter();
             return static_cast<QWidget*>(PictureHighlight_Window::Existing());
         },
         true},
        {QStringLiteral("CheckForUpdate_Window"),
         [w] {
             CheckForUpdate_Window::ShowWindow(w);
             return static_cast<QWidget*>(CheckForUpdate_Window::Instance());
         },
         false},
        {QStringLiteral("Translate_Window"),
         [w] { return static_cast<QWidget*>(Translate_Window::ShowWindow(w)); }, false},
    };
    for (const auto& [name, open, closeBoxOnly] : windows) {
        checkDialog(*w, name, open, closeBoxOnly);
        if (HasFatalFailure())
            return;
    }
    expectAnswering(*w);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, WindowManagerWalks, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                             return std::string(info.param.name);
                         });
