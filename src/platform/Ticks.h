#pragma once

#include <QtGlobal>
#include <functional>

// The program's clock: milliseconds since start and ticks of 1/60 s. Tests replace the
// source to make time stand still or jump.
namespace Ticks {

qint64 milliseconds();
qint64 ticks(); // milliseconds() * 60 / 1000

// Replace the clock; an empty function restores the real one.
void setSource(std::function<qint64()> millisecondsSource);

// The platform's double-click interval.
int doubleClickMilliseconds();
int doubleClickTicks();

} // namespace Ticks
