/*
 * Checks the conversion of milliseconds to sixtieths of a second, the clock that tests can
 * replace, and the double-click interval in both units. Clock and interval are shared by the whole
 * process, so each test that changes one holds a guard that restores it.
 */
#include "platform/Ticks.h"
#include "platform/MacCalls.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QStyleHints>
#include <QThread>

namespace {

// Puts the real clock back even when a test fails half-way.
struct ClockGuard
{
    ~ClockGuard() { Ticks::setSource({}); }
};

struct DoubleClickGuard
{
    // Read when the guard is made, so the guard must stand before the first change.
    int saved = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    ~DoubleClickGuard() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(saved); }
};

} // namespace

TEST(TicksTest, TicksAreSixtiethsOfTheReplaceableClock)
{
    ClockGuard guard;
    qint64 now = 0;
    Ticks::setSource([&now] { return now; });
    struct Case
    {
        qint64 ms;
        qint64 ticks;
    };
    // Partial ticks are dropped, never rounded up.
    for (const Case c : {Case{0, 0}, Case{16, 0}, Case{17, 1}, Case{1000, 60}, Case{1500, 90},
                         Case{60000, 3600}, Case{86400000, 5184000}}) {
        // The source reads this variable by reference, so the assignment moves the clock: 17 * 60
        // / 1000 gives 1 tick, 16 ms gives none.
        now = c.ms;
        EXPECT_EQ(Ticks::milliseconds(), c.ms);
        EXPECT_EQ(Ticks::ticks(), c.ticks) << c.ms;
    }
}

TEST(TicksTest, AnEmptySourceRestoresTheRealClock)
{
    ClockGuard guard;
    Ticks::setSource([] { return qint64(-12345); });
    ASSERT_EQ(Ticks::milliseconds(), -12345);
    Ticks::setSource({});
    const qint64 first = Ticks::milliseconds();
    EXPECT_GE(first, 0);
    QThread::msleep(25);
    // The bound leaves 5 ms of slack for a coarse sleep or clock.
    EXPECT_GE(Ticks::milliseconds() - first, 20);
}

TEST(TicksTest, DoubleClickIntervalFollowsThePlatformSetting)
{
    DoubleClickGuard guard;
    for (int ms : {250, 400, 600}) {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(ms);
        EXPECT_EQ(Ticks::doubleClickMilliseconds(), ms);
        EXPECT_EQ(Ticks::doubleClickTicks(), ms * 60 / 1000);
        EXPECT_EQ(MacCalls::GetDblTime(), ms * 60 / 1000);
    }
}
