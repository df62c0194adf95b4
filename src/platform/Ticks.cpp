/*
 * Reads time from one replaceable function or, while that is empty, from a timer started at its
 * first use.
 */
#include "platform/Ticks.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStyleHints>

namespace {

QElapsedTimer& realClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock;
}

std::function<qint64()>& source()
{
    static std::function<qint64()> fn;
    return fn;
}

} // namespace

namespace Ticks {

qint64 milliseconds()
{
    if (source())
        return source()();
    return realClock().elapsed();
}

qint64 ticks()
{
    // Rounded down to whole ticks: 16 ms give 0, 17 ms give 1.
    return milliseconds() * 60 / 1000;
}

void setSource(std::function<qint64()> millisecondsSource)
{
    source() = std::move(millisecondsSource);
}

int doubleClickMilliseconds()
{
    // Style hints belong to a GUI application; without one 400 ms serve, which make 24 ticks.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QGuiApplication::styleHints()->mouseDoubleClickInterval();
    return 400;
}

int doubleClickTicks()
{
    return doubleClickMilliseconds() * 60 / 1000;
}

} // namespace Ticks
