#pragma once

#include <QString>
#include <QStringList>

// Where two texts part, as a reader compares them: the lines that differ, numbered as in the
// text before, "-" for a line that went and "+" for one that came.
namespace LineDiff {

inline QString Describe(const QString& before, const QString& now)
{
    const QStringList a = before.split(QLatin1Char('\n'));
    const QStringList b = now.split(QLatin1Char('\n'));
    qsizetype head = 0;
    while (head < a.size() && head < b.size() && a.at(head) == b.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a.at(a.size() - 1 - tail) == b.at(b.size() - 1 - tail))
        ++tail;
    QStringList out;
    for (qsizetype i = head; i < a.size() - tail; ++i)
        out << QStringLiteral("    %1 -%2").arg(i + 1).arg(a.at(i));
    for (qsizetype i = head; i < b.size() - tail; ++i)
        out << QStringLiteral("    %1 +%2").arg(head + 1).arg(b.at(i));
    if (out.isEmpty())
        out << QStringLiteral("    (the same lines)");
    return out.join(QLatin1Char('\n'));
}

} // namespace LineDiff
