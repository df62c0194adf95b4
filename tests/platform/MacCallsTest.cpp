/*
 * Checks two window-system helpers on real Qt objects, reading the result back from the widget or
 * the drag, and passes them null objects, which they must accept.
 */
#include "platform/MacCalls.h"

#include <gtest/gtest.h>

#include <QDrag>
#include <QImage>
#include <QPixmap>
#include <QWidget>

TEST(MacCallsTest, WindowModifiedMarkFollowsTheDocument)
{
    QWidget window;
    // Qt shows the modified mark at "[*]" and warns when a modified window's title lacks it.
    window.setWindowTitle(QStringLiteral("Skin.xml [*]"));
    window.show();
    MacCalls::SetWindowModified(&window, true);
    EXPECT_TRUE(window.isWindowModified());
    MacCalls::SetWindowModified(&window, false);
    EXPECT_FALSE(window.isWindowModified());
    MacCalls::SetWindowModified(nullptr, true); // no window: nothing happens
}

TEST(MacCallsTest, DragShowsThePictureWithItsHotSpot)
{
    QWidget source;
    QImage image(40, 12, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30));
    // A different last corner shows that the picture arrives whole and unflipped.
    image.setPixel(39, 11, qRgb(200, 100, 50));
    QDrag drag(&source);
    MacCalls::SetDragImage(&drag, image, 20, 6);
    const QImage shown = drag.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), QSize(40, 12));
    EXPECT_EQ(shown.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(shown.pixel(39, 11), qRgb(200, 100, 50));
    EXPECT_EQ(drag.hotSpot(), QPoint(20, 6));

    // No picture leaves the drag as it was.
    QDrag plain(&source);
    const QPoint defaultHotSpot = plain.hotSpot();
    // The hot spot (3, 3) must be dropped together with the empty picture.
    MacCalls::SetDragImage(&plain, QImage(), 3, 3);
    EXPECT_TRUE(plain.pixmap().isNull());
    EXPECT_EQ(plain.hotSpot(), defaultHotSpot);
    MacCalls::SetDragImage(nullptr, image, 0, 0);
}
