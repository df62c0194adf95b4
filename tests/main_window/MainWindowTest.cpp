/*
 * Checks a window's title, its two ways of closing and the shared instance. The tests that close a
 * window let pending events run and then start a fresh local event loop, to catch a quit request
 * left behind. Apart from the shared instance, each test builds its own window on the stack.
 */
#include "main_window/MainWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace {

// Titles and texts must match exactly, any mnemonic ampersand included; null means no such item,
// so the caller asserts before using it.
QAction* menuItem(QMainWindow& window, const QString& menuTitle, const QString& itemText)
{
    for (QAction* menuAction : window.menuBar()->actions()) {
        if (menuAction->text() != menuTitle || !menuAction->menu())
            continue;
        for (QAction* item : menuAction->menu()->actions())
            if (item->text() == itemText)
                return item;
    }
    return nullptr;
}

// True when a local event loop still runs until it is told to stop, as modal dialogs and
// menus need; a stray request to quit the application makes every later loop return at once.
bool localEventLoopsStillRun()
{
    QEventLoop loop;
    bool timerFired = false;
    // With the loop as context, the timer's call is dropped if the loop ends early, so it can't
    // touch locals that are gone.
    QTimer::singleShot(20, &loop, [&] {
        timerFired = true;
        loop.exit(7);
    });
    const int result = loop.exec();
    // A loop that returns at once leaves timerFired false and doesn't yield 7.
    return timerFired && result == 7;
}

} // namespace

TEST(MainWindowTest, ShowsTitledVexlorTool)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vexlor Tool"));
    EXPECT_TRUE(window.testAttribute(Qt::WA_QuitOnClose));
}

TEST(MainWindowTest, FileQuitClosesTheWindow)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QAction* quit = menuItem(window, QStringLiteral("File"), QStringLiteral("Quit"));
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->shortcut(), QKeySequence(QKeySequence::Quit));
    quit->trigger();
    EXPECT_FALSE(window.isVisible());
    // Gives a quit request queued by the closing time to take effect before the check.
    QTest::qWait(10);
    EXPECT_TRUE(localEventLoopsStillRun());
}

TEST(MainWindowTest, CloseBoxClosesTheWindow)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    QTest::qWait(10);
    EXPECT_TRUE(localEventLoopsStillRun());
}

TEST(MainWindowTest, SharedInstanceIsCreatedOnce)
{
    MainWindow& first = MainWindow::instance();
    EXPECT_EQ(&first, &MainWindow::instance());
    EXPECT_EQ(first.windowTitle(), QStringLiteral("Vexlor Tool"));
}
