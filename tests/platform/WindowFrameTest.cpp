#include "platform/WindowFrame.h"

#include <gtest/gtest.h>

#include <QWidget>

// A window opened again by its command comes back from minimised, at its own size or maximised
// as it was; a hidden one shows.
TEST(WindowFrameTest, BringBackRestoresAMinimisedWindow)
{
    QWidget window;
    window.show();
    window.setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(window.isMinimized());
    WindowFrame::bringBack(window);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());

    window.setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
    WindowFrame::bringBack(window);
    EXPECT_EQ(window.windowState() & ~Qt::WindowActive, Qt::WindowMaximized);

    QWidget hidden;
    WindowFrame::bringBack(hidden);
    EXPECT_TRUE(hidden.isVisible());
    EXPECT_FALSE(hidden.isMinimized());
}
