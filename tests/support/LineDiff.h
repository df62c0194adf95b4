#pragma once

#include "support/ChangedSpan.h"

#include <QString>
#include <QStringList>

// Where two texts part, as a reader compares them: the lines that differ, numbered as in the
// text before, "-" for a line that went and "+" for one that came.
namespace LineDiff {

inline QString Describe(const QString& before, const QString& now)
{
    const QStringList a = before.split(QLatin1Char('\n'));
    const QStringList b = now.split(QLatin1Char('\n'));
    const ChangedSpan span = ChangedSpan::Between(a, b);
    QStringList out;
    for (qsizetype i = span.head; i < span.end(a.size()); ++i)
        out << QStringLiteral("    %1 -%2").arg(i + 1).arg(a.at(i));
    for (qsizetype i = span.head; i < span.end(b.size()); ++i)
        out << QStringLiteral("    %1 +%2").arg(span.head + 1).arg(b.at(i));
    if (out.isEmpty())
        out << QStringLiteral("    (the same lines)");
    return out.join(QLatin1Char('\n'));
}

} // namespace LineDiff
