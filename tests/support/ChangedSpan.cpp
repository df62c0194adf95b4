/*
 * Measures what two texts or line lists share at their front and back, by one pair of templates
 * that compare items in step until they differ or a limit is reached. Between counts the front
 * first and gives the back only what is left, while CommonStart and CommonEnd count independently
 * and may overlap.
 */
#include "support/ChangedSpan.h"

#include <algorithm>

namespace {

// Counted from the front (or the back) while the two agree, at most `most` places far.
template <typename Sequence> qsizetype alikeFromFront(const Sequence& a, const Sequence& b, qsizetype most)
{
    const qsizetype limit = std::min({a.size(), b.size(), most});
    qsizetype n = 0;
    while (n < limit && a.at(n) == b.at(n))
        ++n;
    return n;
}

template <typename Sequence> qsizetype alikeFromBack(const Sequence& a, const Sequence& b, qsizetype most)
{
    const qsizetype limit = std::min({a.size(), b.size(), most});
    qsizetype n = 0;
    while (n < limit && a.at(a.size() - 1 - n) == b.at(b.size() - 1 - n))
        ++n;
    return n;
}

template <typename Sequence>
ChangedSpan spanBetween(const Sequence& before, const Sequence& after, qsizetype startAtMost)
{
    ChangedSpan span;
    span.head = alikeFromFront(before, after, startAtMost);
    // The head must be known by now: it is taken off the shorter size so the two cannot overlap.
    // For "aaa" to "aa" with startAtMost 1, head is 1, leaving room for a tail of 1.
    span.tail = alikeFromBack(before, after, std::min(before.size(), after.size()) - span.head);
    return span;
}

} // namespace

ChangedSpan ChangedSpan::Between(QStringView before, QStringView after)
{
    return spanBetween(before, after, kAnyStart);
}

ChangedSpan ChangedSpan::Between(QStringView before, QStringView after, qsizetype startAtMost)
{
    return spanBetween(before, after, std::max<qsizetype>(startAtMost, 0));
}

ChangedSpan ChangedSpan::Between(const QStringList& before, const QStringList& after)
{
    return spanBetween(before, after, kAnyStart);
}

qsizetype ChangedSpan::CommonStart(QStringView a, QStringView b)
{
    return alikeFromFront(a, b, kAnyStart);
}

qsizetype ChangedSpan::CommonEnd(QStringView a, QStringView b)
{
    return alikeFromBack(a, b, kAnyStart);
}
