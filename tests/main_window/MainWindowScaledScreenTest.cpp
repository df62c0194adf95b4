// The window on a screen under a fractional scale. The main window program runs this test a
// second time at QT_SCALE_FACTOR=1.5 on a 2560 x 1440 screen (tests/CMakeLists.txt), where the
// screen is 1706.67 units wide and its width in whole units, 1707, is 2560.5 pixels.

#include "MainWindowTestSupport.h"

#include "support/HighDensity.h"

#include <QScreen>

TEST_F(MainWindowFixture, AtAFractionalScaleTheWindowStaysWithinTheScreensPixels)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const qreal ratio = screen->devicePixelRatio();
    EXPECT_EQ(ratio, testScaleFactor());
    // The screen's own pixels: named by the scaled run, else the screen's size at one pixel a
    // unit.
    const QStringList named = qEnvironmentVariable("VEXLOR_TEST_SCREEN_PIXELS").split(QLatin1Char('x'));
    const QSize pixels =
        named.size() == 2 ? QSize(named.at(0).toInt(), named.at(1).toInt()) : screen->geometry().size();
    ASSERT_FALSE(pixels.isEmpty());
    struct Case
    {
        const char* name;
        bool maximized;
        int x, y, width, height;
    } cases[] = {
        {"larger than the screen", false, 0, 0, 6000, 4000},
        {"reaching past the right and bottom edges", false, 900, 500, 1600, 1100},
        {"exactly as wide as the screen's units", false, 0, 0, screen->availableGeometry().width(),
         screen->availableGeometry().height() - 40},
        {"maximised", true, 0, 0, 800, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seed(QStringLiteral("[Position]\nMaximize=%1\nX=%2\nY=%3\nW=%4\nH=%5\n[Params]\nRunOnce=0*1\n"
                            "[Version]\nLang=English\n")
                 .arg(c.maximized ? 1 : 0)
                 .arg(c.x)
                 .arg(c.y)
                 .arg(c.width)
                 .arg(c.height));
        MainWindow& w = open();
        const QRect placed = w.geometry();
        EXPECT_GE(placed.left(), 0);
        EXPECT_GE(placed.top(), 0);
        // The window's right and bottom edges, in the screen's pixels.
        EXPECT_LE(std::ceil((placed.left() + placed.width()) * ratio), pixels.width())
            << placed.left() << " + " << placed.width();
        EXPECT_LE(std::ceil((placed.top() + placed.height()) * ratio), pixels.height())
            << placed.top() << " + " << placed.height();
        window.reset();
    }
}
