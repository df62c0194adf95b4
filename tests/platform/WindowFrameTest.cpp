#include "platform/WindowFrame.h"

#include <gtest/gtest.h>

#include <QWidget>

// A window without a frame has no edges, shown or not; another has room for a usual frame before
// the window system framed it.
TEST(WindowFrameTest, AFramelessWindowHasNoEdges)
{
    QWidget frameless(nullptr, Qt::Window | Qt::FramelessWindowHint);
    EXPECT_TRUE(WindowFrame::edges(frameless).isNull());
    EXPECT_EQ(WindowFrame::inside(QRect(0, 0, 800, 600), frameless), QRect(0, 0, 800, 600));
    QWidget framed;
    EXPECT_FALSE(WindowFrame::edges(framed).isNull());
}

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
