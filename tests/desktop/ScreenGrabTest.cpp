// What a walk reads back from the screen is what Qt's own reading of the screen gives, pixel for
// pixel: wherever the window lies (within the screen, or reaching past an edge, where the
// reading falls back to Qt's), and grab after grab as the window changes and takes other sizes.

#include "ScreenGrab.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

// A window no two neighbouring pixels of which are alike, in a shade the test picks, placed
// exactly where it is asked (no window manager moves it).
class PatternWindow : public QWidget
{
public:
    PatternWindow() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint) {}

    // Shown at the place in the shade, once the window has painted it in its own time and the
    // paint has reached the server (never painted on demand).
    void show(QRect place, int shade)
    {
        mShade = shade;
        const int before = mPaints;
        setGeometry(place);
        QWidget::show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
        update();
        // The paint is flushed to the server within the same event as the paint itself; the
        // round trip after it sees the server done with it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return mPaints > before; }));
        QGuiApplication::sync();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QImage pattern(size(), QImage::Format_RGB32);
        for (int y = 0; y < pattern.height(); ++y)
            for (int x = 0; x < pattern.width(); ++x)
                pattern.setPixel(x, y, qRgb((x * 7 + mShade) % 256, (y * 5 + mShade) % 256, (x + y) % 256));
        QPainter(this).drawImage(0, 0, pattern);
        ++mPaints;
    }

private:
    int mShade = 0;
    int mPaints = 0;
};

QImage readByQt(QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Where they differ, the first pixel that does.
std::string sameAsQt(QWidget& window)
{
    const QImage ours = ScreenGrab::window(window.windowHandle()).copy();
    const QImage qts = readByQt(window);
    if (ours.size() != qts.size())
        return "sizes differ";
    if (ours.devicePixelRatio() != qts.devicePixelRatio())
        return "pixel ratios differ";
    for (int y = 0; y < qts.height(); ++y)
        for (int x = 0; x < qts.width(); ++x)
            if (ours.pixel(x, y) != qts.pixel(x, y))
                return QStringLiteral("pixel %1,%2: %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(ours.pixel(x, y), 8, 16)
                    .arg(qts.pixel(x, y), 8, 16)
                    .toStdString();
    return "";
}

} // namespace

TEST(ScreenGrab, ReadsWhatQtReadsWhereverTheWindowLies)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const struct
    {
        const char* where;
        QRect place;
        bool whole; // wholly on the screen
    } cases[] = {
        {"within the screen", QRect(40, 30, 301, 203), true},
        {"at the top left corner", QRect(0, 0, 160, 90), true},
        {"at the bottom right corner", QRect(screen.right() - 159, screen.bottom() - 89, 160, 90), true},
        {"past the left edge", QRect(-60, 50, 200, 120), false},
        {"past the bottom edge", QRect(100, screen.bottom() - 50, 200, 120), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        PatternWindow window;
        window.show(c.place, 11);
        EXPECT_EQ(sameAsQt(window), "");
        // Wholly on the screen, what it last painted is what a fresh rendering of it gives.
        if (c.whole)
            EXPECT_EQ(ScreenGrab::window(window.windowHandle()).copy(),
                      window.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
}

TEST(ScreenGrab, EachGrabShowsTheWindowAsItIsNowAtEverySize)
{
    PatternWindow window;
    const struct
    {
        QRect place;
        int shade;
    } steps[] = {
        {QRect(20, 20, 240, 160), 0},
        {QRect(20, 20, 240, 160), 90},  // the same size, other pixels
        {QRect(60, 40, 420, 300), 170}, // larger, elsewhere
        {QRect(60, 40, 97, 41), 33},    // smaller, an odd width
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shade);
        window.show(step.place, step.shade);
        const QImage grabbed = ScreenGrab::window(window.windowHandle());
        ASSERT_EQ(grabbed.size(), step.place.size());
        // The shade reached the screen: the first pixel holds it.
        EXPECT_EQ(grabbed.pixel(0, 0), qRgb(step.shade % 256, step.shade % 256, 0));
        EXPECT_EQ(sameAsQt(window), "");
    }
}
