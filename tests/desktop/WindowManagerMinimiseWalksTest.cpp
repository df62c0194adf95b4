// Minimising the program's windows on a desktop with a window manager (openbox) and no task bar,
// with the minimise button openbox draws in every dialog's title bar: a modal dialog comes back
// at once (the main window it blocks too) and can be answered, after which the main window has
// the keyboard; a tool window (the emulator too) minimised comes back at once, stays in front of
// the main window when the user clicks into it, and gets the keyboard back by its own command;
// the emulator opened again lies whole on the screen, in front, and Escape closes it. Each walk
// runs as a child on a screen of its own with openbox managing it (run_on_xvfb.sh).

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenGrab.h"
#include "WindowManager.h"

#include "app/About_Window.h"
#include "app/CheckForUpdate_Window.h"
#include "app/Message_Window.h"
#include "app/Translate_Window.h"
#include "editor/CodeEditField.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "platform/Host.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "settings_window/SettingsWindow.h"
#include "support/ModalGuard.h"
#include "support/TestFolders.h"
#include "tools/CloneElementsWindow.h"
#include "tools/FindElement_Window.h"
#include "tools/Find_Window.h"
#include "tools/PictureHighlight_Window.h"
#include "tools/SkinEmulator.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>
#include <optional>

using namespace DesktopProgram;

namespace {

// Counts the times the window system minimised a window, as the program heard of it.
class MinimizedCount : public QObject
{
public:
    explicit MinimizedCount(QWidget& window) : QObject(&window) { window.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && static_cast<QWidget*>(watched)->isMinimized())
            ++count;
        return false;
    }
};

// The program's shown window of the class, if any.
template <typename Window> QWidget* shownWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (dynamic_cast<Window*>(window) && window->isVisible())
            return window;
    return nullptr;
}

// A window of the program opened by a command: its name, the command, the window once open.
struct ToolWindow
{
    QString name;
    std::function<bool(MainWindow&)> choose;
    std::function<QWidget*()> window;
};

class WindowManagerMinimiseWalks : public DesktopWalk
{
protected:
    // True in the child that runs under openbox on a screen of that size, with the real input
    // and the window manager there; the parent starts the child and is done.
    static bool inChild(const QString& screen = QStringLiteral("1600x1000x24"))
    {
        if (!RealInput::available()) {
            ADD_FAILURE() << "no real input on the walk's screen";
            return false;
        }
        if (!inChildOnScreen({screen}))
            return false;
        if (!WindowManager::running()) {
            ADD_FAILURE() << "no window manager manages the walk's screen";
            return false;
        }
        return true;
    }

    // Waits until the window manager framed the shown window, keeps it on the screen (not
    // minimised) and the frame stays where it is.
    static bool waitForFrame(const QString& name, const QWidget& window)
    {
        return WindowManager::waitForFrame(name, window, [&] { return !WindowManager::minimized(window); });
    }

    // The window is on the screen (not minimised), the window manager's active window, in front
    // of the main window, and holds the program's keyboard.
    static bool inFrontWithTheKeyboard(QWidget& window, MainWindow& w)
    {
        return window.isVisible() && !window.isMinimized() && !WindowManager::minimized(window) &&
               !WindowManager::minimized(w) && window.windowHandle() && window.windowHandle()->isExposed() &&
               WindowManager::active(window) && QApplication::activeWindow() == &window &&
               QGuiApplication::focusWindow() == window.windowHandle() &&
               (&window == &w || WindowManager::inFrontOf(window, w));
    }

    // The user minimises the window with the minimise button of its title bar (a window without
    // one through the window manager, as a task bar asks); true once the program heard that the
    // window was minimised.
    bool minimizeByHand(const QString& name, QWidget& window, bool* button = nullptr)
    {
        // A list open over the window (the action editor's suggestions) holds the pointer: the
        // user closes it first.
        if (QApplication::activePopupWidget()) {
            RealInput::key(Qt::Key_Escape);
            if (!waitFor(QStringLiteral("the list over %1 to close").arg(name),
                         [] { return !QApplication::activePopupWidget(); }))
                return false;
        }
        auto* seen = new MinimizedCount(window);
        const QPointer<MinimizedCount> watch(seen);
        const std::optional<QPoint> at = WindowManager::minimizeButton(window);
        if (button)
            *button = bool(at);
        // A dialog opened by a press (the action editor from the grid) holds the walk before the
        // click's release was given: the hand lets go of the button first.
        RealInput::releaseHeldButton();
        const auto heard = [&] { return !watch || watch->count > 0; };
        // A click the window manager let pass (on a busy machine the frame may have moved since
        // the button was found) is made again where the button now stands, as a hand would.
        for (int click = 0; click < 3 && !heard(); ++click) {
            if (click > 0 && WindowManager::minimized(window))
                break;
            const std::optional<QPoint> now = click == 0 ? at : WindowManager::minimizeButton(window);
            if (now)
                RealInput::clickScreenPixel(*now);
            else
                WindowManager::minimize(window);
            (void)QTest::qWaitFor([&] { return heard() || ModalGuard::expired(); }, 15000);
        }
        const bool minimized = waitFor(QStringLiteral("%1 to be minimised").arg(name), heard);
        delete watch.data();
        return minimized;
    }

    // The tool windows as the user opens them: the ribbon's buttons, the application menu.
    static QList<ToolWindow> toolWindows()
    {
        const auto ribbon = [](int tab, const char* section, const char* button) {
            return [=](MainWindow& main) {
                return showRibbonTab(main, tab) &&
                       clickRibbonButton(main, QString::fromLatin1(section), QString::fromLatin1(button));
            };
        };
        return {
            {QStringLiteral("Settings"), ribbon(3, "Options", "Settings"),
             [] { return static_cast<QWidget*>(SettingsWindow::existing()); }},
            {QStringLiteral("Translate"), ribbon(3, "Options", "Translate"),
             [] { return shownWindow<Translate_Window>(); }},
            {QStringLiteral("Check for Update"), ribbon(3, "Options", "Update"),
             [] { return shownWindow<CheckForUpdate_Window>(); }},
            {QStringLiteral("About"),
             [](MainWindow& main) { return chooseInApplicationMenu(main, QStringLiteral("About")); },
             [] { return shownWindow<About_Window>(); }},
            {QStringLiteral("Find and Replace"), ribbon(0, "Modification", "Find"),
             [] { return static_cast<QWidget*>(Find_Window::Existing()); }},
            {QStringLiteral("Find Element"), ribbon(0, "Selection", "FindElement"),
             [] { return static_cast<QWidget*>(FindElement_Window::Existing()); }},
            {QStringLiteral("Clone Elements"), ribbon(2, "XML Options", "Clone"),
             [] { return static_cast<QWidget*>(CloneElementsWindow::Existing()); }},
            {QStringLiteral("Picture Highlighter"), ribbon(2, "XML Options", "Matrix"),
             [] { return static_cast<QWidget*>(PictureHighlight_Window::Existing()); }},
        };
    }

    // The tool window opened by its command, framed by the window manager, in front with the
    // keyboard.
    static QPointer<QWidget> openToolInFront(MainWindow& w, const ToolWindow& tool)
    {
        QPointer<QWidget> window;
        if (!tool.choose(w))
            return nullptr;
        if (!waitFor(QStringLiteral("%1 to open").arg(tool.name), [&] {
                window = tool.window();
                return window && window->isVisible();
            }))
            return nullptr;
        if (!waitForFrame(tool.name, *window))
            return nullptr;
        if (!waitFor(QStringLiteral("%1 in front with the keyboard").arg(tool.name),
                     [&] { return window && inFrontWithTheKeyboard(*window, w); }))
            return nullptr;
        return window;
    }

    // The tool window closed (by the walk, where the user's Escape left it open), after which
    // the main window has the keyboard.
    void expectToolClosed(MainWindow& w, const ToolWindow& tool, const QPointer<QWidget>& window)
    {
        if (window && window->isVisible())
            window->close();
        ASSERT_TRUE(waitFor(QStringLiteral("%1 to close").arg(tool.name),
                            [&] { return !window || !window->isVisible(); }));
        expectMainWindowWithTheKeyboard(w, tool.name);
    }

    // What the screen shows where the window lies is the window itself, as rendered afresh:
    // nothing stands over it.
    static bool screenShows(QWidget& window)
    {
        QGuiApplication::sync();
        if (!window.screen() || !window.isVisible())
            return false;
        const QImage shown = ScreenGrab::area(window);
        const QImage fresh = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (shown.size() != fresh.size())
            return false;
        for (int y = 0; y < shown.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(fresh.constScanLine(y));
            for (int x = 0; x < shown.width(); ++x)
                if ((a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF))
                    return false;
        }
        return true;
    }

    // A point of the main window's text outside the tool window's frame, in the text's own
    // coordinates; none where the tool window covers the whole text.
    static std::optional<QPoint> textBeside(MainWindow& w, const QWidget& tool)
    {
        QWidget* text = w.Skin_EditField();
        const QRect covered = WindowManager::frame(tool);
        const QRect shown = WindowManager::onScreen(*text);
        for (const QPoint& at :
             {QPoint(30, 30), QPoint(shown.width() - 30, 30), QPoint(30, shown.height() - 30),
              QPoint(shown.width() - 30, shown.height() - 30)})
            if (!covered.contains(shown.topLeft() + at) &&
                WindowManager::workArea().contains(shown.topLeft() + at))
                return at;
        return std::nullopt;
    }

    // A page of an iPhone remote with its picture, open in the main window; the emulator's
    // command on the ribbon then shows.
    bool openRemotePage(MainWindow& w)
    {
        const QString folder = documents(QStringLiteral("remote"));
        QDir().mkpath(folder);
        const QString page = folder + QStringLiteral("/page.xml");
        TestFolders::writeFile(page, QStringLiteral("<skin name=\"page\" version=\"1\" width=\"320\" "
                                                    "height=\"460\">\n<button action=\"play\">\n"
                                                    "<pos x=\"10\" y=\"10\"/>\n<size width=\"60\" "
                                                    "height=\"40\"/>\n</button>\n</skin>\n"));
        QImage picture(320, 460, QImage::Format_RGB32);
        picture.fill(QColor(30, 60, 90));
        if (!picture.save(folder + QStringLiteral("/page.png")))
            return false;
        w.Open_Picture(folder + QStringLiteral("/page.png"), true);
        CommandBand& band = *w.Ribbon();
        return waitFor(QStringLiteral("the page open with its picture"), [&] {
            const auto button = band.GetButton(QStringLiteral("Emulator"));
            return w.Document == page && button && button->Visible;
        });
    }

    // The emulator's notice was dismissed for good before ("do not show again").
    void seedEmulatorNoticeDismissed()
    {
        seedSettings();
        QString settings = readText(Folders::settingsFile());
        settings.replace(QStringLiteral("RunOnce=0*1\n"), QStringLiteral("RunOnce=0*1*4\n"));
        TestFolders::writeFile(Folders::settingsFile(), settings);
    }

    // The program started, the emulator's notice dismissed for good before, with a page of a
    // remote open; none (the walk failed) where that did not come.
    MainWindow* startWithRemotePage()
    {
        seedEmulatorNoticeDismissed();
        MainWindow* w = start();
        if (!w) {
            ADD_FAILURE() << "the program did not start";
            return nullptr;
        }
        if (!openRemotePage(*w)) {
            ADD_FAILURE() << "the remote's page did not open";
            return nullptr;
        }
        return w;
    }

    // The emulator's command on the ribbon chosen.
    static bool openEmulator(MainWindow& w)
    {
        return showRibbonTab(w, 0) &&
               clickRibbonButton(w, QStringLiteral("Save"), QStringLiteral("Emulator"));
    }

    // The main window on the screen with the keyboard, as after a dialog closed.
    void expectMainWindowWithTheKeyboard(MainWindow& w, const QString& after)
    {
        ASSERT_TRUE(waitForMainWindow(w));
        EXPECT_TRUE(waitFor(QStringLiteral("the main window to have the keyboard after %1").arg(after),
                            [&] { return inFrontWithTheKeyboard(w, w); }))
            << "after " << after.toStdString() << ": the main window "
            << (WindowManager::minimized(w) ? "is minimised" : "is on the screen without the keyboard");
    }
};

} // namespace

// Each modal dialog minimised with openbox's button comes back at once with the main window it
// blocks: it has the keyboard, so a real Escape answers it, and the main window has the
// keyboard afterwards.
TEST_F(WindowManagerMinimiseWalks, AMinimisedModalDialogComesBackAndIsAnswered)
{
    if (!inChild())
        return;
    MainWindow* w = startWithSkin(copySkinWithLongAction(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    const auto question = [w](const QString& message) {
        MessageRequest request;
        request.parent = w;
        request.title = QStringLiteral("Question");
        request.message = message;
        request.actionButton = QStringLiteral("Yes");
        request.alternateButton = QStringLiteral("No");
        request.cancelButton = QStringLiteral("Cancel");
        Host::instance().message(request);
        return true;
    };
    QString longText;
    for (int line = 1; line <= 40; ++line)
        longText += QStringLiteral("Finding %1 of the check\n").arg(line);
    const QList<QPair<QString, std::function<bool()>>> dialogs = {
        {QStringLiteral("a question"), [&] { return question(QStringLiteral("Save the changes?")); }},
        {QStringLiteral("a long report"), [&] { return question(longText); }},
        {QStringLiteral("a notice"),
         [w] {
             Message_Window::Show(QStringLiteral("A notice"), 0, 0, w);
             return true;
         }},
        {QStringLiteral("Contact Me"),
         [w] {
             return showRibbonTab(*w, 3) &&
                    clickRibbonButton(*w, QStringLiteral("Options"), QStringLiteral("Contact"));
         }},
        {QStringLiteral("Graphic Relative Positions"),
         [w] {
             return showRibbonTab(*w, 2) &&
                    clickRibbonButton(*w, QStringLiteral("XML Options"), QStringLiteral("Relative"));
         }},
        // The action editor is left out: its list of actions, a window of its own, takes the
        // keyboard once the editor holds it, and on a slow machine the walk's click on the
        // editor's minimise button then came while the list was taking it.
        {QStringLiteral("the open dialog"),
         [] {
             RealInput::key(Qt::Key_O, Qt::ControlModifier);
             return true;
         }},
    };
    for (const auto& [name, open] : dialogs) {
        SCOPED_TRACE(name.toStdString());
        bool answered = false;
        answers.add(name, [&, name = name](QWidget* dialog) {
            const QPointer<QWidget> window(dialog->window());
            bool button = false;
            if (waitForFrame(name, *window) && minimizeByHand(name, *window, &button)) {
                EXPECT_TRUE(button) << "no minimise button in the title bar of " << name.toStdString();
                screenshot(QStringLiteral("minimise-modal-%1")
                               .arg(name)
                               .replace(QLatin1Char(' '), QLatin1Char('-')));
                EXPECT_TRUE(waitFor(QStringLiteral("%1 back in front with the keyboard").arg(name),
                                    [&] { return window && inFrontWithTheKeyboard(*window, *w); }))
                    << name.toStdString() << " was left "
                    << (window && WindowManager::minimized(*window) ? "minimised" : "without the keyboard")
                    << ", the main window " << (WindowManager::minimized(*w) ? "minimised" : "blocked");
            }
            // Answered with a real key where it has the keyboard (a first Escape may close a list
            // of suggestions only); else closed, so the walk goes on.
            for (int escape = 0;
                 escape < 3 && window && window->isVisible() && inFrontWithTheKeyboard(*window, *w);
                 ++escape) {
                escapeOnce(*window);
            }
            if (window && window->isVisible()) {
                ADD_FAILURE() << "Escape did not answer " << name.toStdString();
                window->close();
            }
            answered = true;
        });
        ASSERT_TRUE(open());
        ASSERT_TRUE(waitFor(QStringLiteral("%1 to be answered").arg(name), [&] { return answered; }));
        ASSERT_TRUE(waitForAnswers());
        expectMainWindowWithTheKeyboard(*w, name);
        if (HasFatalFailure())
            return;
    }
    expectAnswering(*w);
}

// Each tool window minimised with openbox's button (which minimises the main window it stands
// over with it) comes back at once with the main window, in front with the keyboard; a click
// into the main window's text gives the main window the keyboard and leaves the tool window in
// front; the tool window's command gives it the keyboard again.
TEST_F(WindowManagerMinimiseWalks, EachToolWindowComesBackByItsCommand)
{
    if (!inChild())
        return;
    MainWindow* w = startWithSkin(copyPublishedSkin(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    for (const ToolWindow& tool : toolWindows()) {
        SCOPED_TRACE(tool.name.toStdString());
        const QPointer<QWidget> window = openToolInFront(*w, tool);
        ASSERT_TRUE(window) << tool.name.toStdString() << " did not open in front with the keyboard";
        bool button = false;
        ASSERT_TRUE(minimizeByHand(tool.name, *window, &button));
        EXPECT_TRUE(button) << "no minimise button in the title bar of " << tool.name.toStdString();
        // Back, and staying so: the window manager's and the program's answers are through.
        int steady = 0;
        EXPECT_TRUE(waitFor(QStringLiteral("%1 back at once in front with the keyboard").arg(tool.name),
                            [&] {
                                steady = window && inFrontWithTheKeyboard(*window, *w) ? steady + 1 : 0;
                                return steady >= 10;
                            }))
            << tool.name.toStdString() << " was left "
            << (window && WindowManager::minimized(*window) ? "minimised" : "behind or without the keyboard")
            << ", the main window " << (WindowManager::minimized(*w) ? "minimised" : "on the screen");
        screenshot(QStringLiteral("minimise-tool-%1-back-at-once")
                       .arg(tool.name)
                       .replace(QLatin1Char(' '), QLatin1Char('-')));
        // A click on the main window's text beside it gives the main window the keyboard.
        const std::optional<QPoint> beside = window ? textBeside(*w, *window) : std::nullopt;
        ASSERT_TRUE(beside) << tool.name.toStdString() << " covers the main window's text";
        RealInput::click(w->Skin_EditField(), *beside);
        ASSERT_TRUE(waitFor(QStringLiteral("the main window to have the keyboard"),
                            [&] { return inFrontWithTheKeyboard(*w, *w); }));
        ASSERT_TRUE(tool.choose(*w));
        EXPECT_TRUE(waitFor(QStringLiteral("%1 in front with the keyboard by its command").arg(tool.name),
                            [&] { return window && inFrontWithTheKeyboard(*window, *w); }))
            << tool.name.toStdString() << " was left "
            << (window && WindowManager::minimized(*window) ? "minimised" : "behind or without the keyboard");
        screenshot(QStringLiteral("minimise-tool-%1-back")
                       .arg(tool.name)
                       .replace(QLatin1Char(' '), QLatin1Char('-')));
        if (window && inFrontWithTheKeyboard(*window, *w))
            RealInput::key(Qt::Key_Escape);
        expectToolClosed(*w, tool, window);
        if (HasFatalFailure())
            return;
    }
    expectAnswering(*w);
}

// With the main window maximised on a small screen, each tool window stays in front of it when
// the user clicks into the main window's text: the window manager stacks it above the main
// window and the screen shows it whole, while the main window has the keyboard.
TEST_F(WindowManagerMinimiseWalks, EachToolWindowStaysInFrontOfTheMaximisedMainWindow)
{
    if (!inChild(QStringLiteral("1024x700x24")))
        return;
    MainWindow* w = startWithSkin(copyPublishedSkin(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    if (!w->isMaximized()) {
        WindowManager::setMaximized(*w, true);
        ASSERT_TRUE(waitFor(QStringLiteral("the main window maximised"),
                            [&] { return WindowManager::maximized(*w) && w->isMaximized(); }));
    }
    for (const ToolWindow& tool : toolWindows()) {
        SCOPED_TRACE(tool.name.toStdString());
        const QPointer<QWidget> window = openToolInFront(*w, tool);
        ASSERT_TRUE(window) << tool.name.toStdString() << " did not open in front with the keyboard";
        const std::optional<QPoint> beside = textBeside(*w, *window);
        ASSERT_TRUE(beside) << tool.name.toStdString() << " covers the main window's text";
        RealInput::click(w->Skin_EditField(), *beside);
        ASSERT_TRUE(waitFor(QStringLiteral("the main window to have the keyboard"), [&] {
            return inFrontWithTheKeyboard(*w, *w) && w->Skin_EditField()->hasFocus();
        }));
        EXPECT_TRUE(window && WindowManager::inFrontOf(*window, *w))
            << "the window manager stacks " << tool.name.toStdString() << " behind the main window";
        EXPECT_TRUE(window && !WindowManager::minimized(*window))
            << tool.name.toStdString() << " was minimised";
        EXPECT_TRUE(waitFor(QStringLiteral("the screen to show %1").arg(tool.name),
                            [&] { return window && screenShows(*window); }))
            << "the screen does not show " << tool.name.toStdString() << " where it lies";
        screenshot(
            QStringLiteral("tool-in-front-%1").arg(tool.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        expectToolClosed(*w, tool, window);
        if (HasFatalFailure())
            return;
    }
    expectAnswering(*w);
}

// The emulator opened, left in front while the main window has the keyboard and opened again
// lies whole on the screen's free area and comes to the front with the keyboard; minimised, it
// comes back at once, and its command still brings it to the keyboard. On
// a laptop's screen the device is about as tall as the screen: opened below the canvas's top,
// it reaches below the screen unless it is moved up.
TEST_F(WindowManagerMinimiseWalks, TheEmulatorOpenedAgainLiesOnTheScreenInFront)
{
    if (!inChild(QStringLiteral("1366x768x24")))
        return;
    MainWindow* w = startWithRemotePage();
    ASSERT_TRUE(w);
    const auto expectWholeInFront = [&](const QString& step) {
        SCOPED_TRACE(step.toStdString());
        QPointer<SkinEmulator> emulator;
        ASSERT_TRUE(waitFor(QStringLiteral("the emulator on the screen"), [&] {
            emulator = SkinEmulator::Existing();
            return emulator && emulator->isVisible() && WindowManager::framed(*emulator);
        }));
        ASSERT_TRUE(waitForFrame(QStringLiteral("the emulator"), *emulator));
        EXPECT_TRUE(waitFor(QStringLiteral("the emulator in front with the keyboard"),
                            [&] { return emulator && inFrontWithTheKeyboard(*emulator, *w); }))
            << "the emulator is "
            << (WindowManager::minimized(*emulator) ? "minimised" : "behind or without the keyboard");
        screenshot(QStringLiteral("minimise-emulator-%1").arg(step));
        const QString outside =
            WindowManager::frameOutsideWorkArea(QStringLiteral("the emulator"), *emulator);
        EXPECT_TRUE(outside.isEmpty()) << outside.toStdString();
    };

    ASSERT_TRUE(openEmulator(*w));
    expectWholeInFront(QStringLiteral("first"));
    if (HasFatalFailure())
        return;

    // A click on the main window's text gives the main window the keyboard and leaves the
    // emulator in front of it, as a tool window; its command gives it the keyboard again.
    RealInput::click(w->Skin_EditField(), QPoint(200, 200));
    ASSERT_TRUE(waitFor(QStringLiteral("the main window to have the keyboard"),
                        [&] { return inFrontWithTheKeyboard(*w, *w); }));
    EXPECT_TRUE(SkinEmulator::Existing() && WindowManager::inFrontOf(*SkinEmulator::Existing(), *w))
        << "the window manager stacks the emulator behind the main window";
    ASSERT_TRUE(openEmulator(*w));
    expectWholeInFront(QStringLiteral("again"));
    if (HasFatalFailure())
        return;

    // Minimised as a task bar asks (it has no title bar), it comes back at once with the main
    // window, as a tool window does, and stays so.
    const QPointer<SkinEmulator> minimised = SkinEmulator::Existing();
    ASSERT_TRUE(minimizeByHand(QStringLiteral("the emulator"), *minimised));
    int steady = 0;
    EXPECT_TRUE(waitFor(QStringLiteral("the emulator back at once in front with the keyboard"),
                        [&] {
                            steady = minimised && inFrontWithTheKeyboard(*minimised, *w) ? steady + 1 : 0;
                            return steady >= 10;
                        }))
        << "the emulator was left "
        << (minimised && WindowManager::minimized(*minimised) ? "minimised"
                                                              : "behind or without the keyboard")
        << ", the main window " << (WindowManager::minimized(*w) ? "minimised" : "on the screen");
    ASSERT_TRUE(openEmulator(*w));
    expectWholeInFront(QStringLiteral("after-minimised"));
    if (QPointer<SkinEmulator> emulator = SkinEmulator::Existing()) {
        emulator->close();
        waitFor(QStringLiteral("the emulator to close"), [&] { return !emulator; });
    }
    expectMainWindowWithTheKeyboard(*w, QStringLiteral("the emulator"));
    expectAnswering(*w);
}

// Escape closes the emulator as its device's home button does: a real Escape with the emulator
// in front and holding the keyboard, after which the main window has the keyboard.
TEST_F(WindowManagerMinimiseWalks, EscapeClosesTheEmulator)
{
    if (!inChild(QStringLiteral("1366x768x24")))
        return;
    MainWindow* w = startWithRemotePage();
    ASSERT_TRUE(w);
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        ASSERT_TRUE(openEmulator(*w));
        QPointer<SkinEmulator> emulator;
        ASSERT_TRUE(waitFor(QStringLiteral("the emulator in front with the keyboard"), [&] {
            emulator = SkinEmulator::Existing();
            return emulator && inFrontWithTheKeyboard(*emulator, *w);
        }));
        RealInput::key(Qt::Key_Escape);
        EXPECT_TRUE(waitFor(QStringLiteral("Escape to close the emulator"), [&] { return !emulator; }))
            << "the emulator is still " << (emulator && emulator->isVisible() ? "shown" : "there");
        if (emulator) {
            emulator->close();
            waitFor(QStringLiteral("the emulator to close"), [&] { return !emulator; });
        }
        expectMainWindowWithTheKeyboard(*w, QStringLiteral("the emulator"));
        if (HasFatalFailure())
            return;
    }
    expectAnswering(*w);
}
