/*
 * Estimates how many bytes the process can still take. Available() starts from the largest qint64
 * and lowers it with each limit it can read on Linux, so the tightest one wins and an unreadable
 * one is skipped. A value set for tests replaces the whole measurement.
 */
#include "platform/MemoryRoom.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <algorithm>
#include <limits>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

std::optional<qint64>& overridden()
{
    static std::optional<qint64> bytes;
    return bytes;
}

QByteArray readSmallFile(const char* path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(64 * 1024);
}

// A "Name:   1234 kB" line of a /proc file, in bytes.
std::optional<qint64> procField(const QByteArray& text, const QByteArray& name)
{
    for (const QByteArray& line : text.split('\n')) {
        if (!line.startsWith(name))
            continue;
        // simplified() collapses the padding, so "   1234 kB" splits into "1234" and "kB" and
        // gives 1263616 bytes.
        const QList<QByteArray> parts = line.mid(name.size()).simplified().split(' ');
        bool ok = false;
        const qint64 value = parts.value(0).toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return parts.value(1) == "kB" ? value * 1024 : value;
    }
    return std::nullopt;
}

std::optional<qint64> number(const QByteArray& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    // A control group without a limit holds the word "max", which fails to parse and so counts as
    // no limit.
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

namespace MemoryRoom {

qint64 Available()
{
    if (overridden())
        return *overridden();
    qint64 room = std::numeric_limits<qint64>::max();
#ifdef Q_OS_LINUX
    if (const auto available = procField(readSmallFile("/proc/meminfo"), "MemAvailable:"))
        room = std::min(room, *available);
    // The address space the process may still take.
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        // If the size in use cannot be read, the whole limit counts as room.
        const qint64 used = procField(readSmallFile("/proc/self/status"), "VmSize:").value_or(0);
        // Usage above the limit gives 0, never a negative room.
        room = std::min(room, std::max<qint64>(static_cast<qint64>(limit.rlim_cur) - used, 0));
    }
    // The control group's limit (cgroup v2).
    const std::optional<qint64> most = number(readSmallFile("/sys/fs/cgroup/memory.max"));
    const std::optional<qint64> current = number(readSmallFile("/sys/fs/cgroup/memory.current"));
    if (most && current)
        room = std::min(room, std::max<qint64>(*most - *current, 0));
#endif
    return room;
}

void setAvailableForTests(std::optional<qint64> bytes)
{
    // An empty optional brings the real measurement back.
    overridden() = bytes;
}

} // namespace MemoryRoom
