#pragma once

#include <QtGlobal>

#include <optional>

// How much more memory this program may take: what the system has available, within the limits
// set on the process (its address-space limit, its control group's). Asked before a large
// allocation that would otherwise end the program.
namespace MemoryRoom {

// The bytes the program may still take; the largest qint64 when nothing says.
qint64 Available();
// Tests set the room they want the program to see; nullopt gives the system's back.
void setAvailableForTests(std::optional<qint64> bytes);

} // namespace MemoryRoom
