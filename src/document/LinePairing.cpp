#include "document/LinePairing.h"

#include "platform/TextFile.h"

#include <QHash>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A stretch of the old lines [oldFrom, oldTo) and of the new lines [newFrom, newTo) that still
// has to be paired.
struct Stretch
{
    qsizetype oldFrom;
    qsizetype oldTo;
    qsizetype newFrom;
    qsizetype newTo;
};

// The lines of a stretch that none left whole: the first new one replaces the first old one, and
// so on; new lines beyond the old ones are added.
void pairInOrder(QList<qsizetype>& was, const Stretch& s)
{
    for (qsizetype k = 0; s.oldFrom + k < s.oldTo && s.newFrom + k < s.newTo; ++k)
        was[s.newFrom + k] = s.oldFrom + k;
}

// Pairs a stretch by the longest run of lines it kept in order, when the stretch is small enough
// to compare every old line with every new one; the lines between two kept ones pair in order.
bool pairByCommonLines(QList<qsizetype>& was, const QList<size_t>& olds, const QList<size_t>& news,
                       const Stretch& s)
{
    const qsizetype n = s.oldTo - s.oldFrom;
    const qsizetype m = s.newTo - s.newFrom;
    constexpr qsizetype kMostCells = qsizetype(1) << 20;
    if (n > kMostCells / (m + 1) || (n + 1) * (m + 1) > kMostCells)
        return false;
    // common[i][j]: the longest common run of old lines from i and new lines from j.
    std::vector<quint32> common(static_cast<size_t>((n + 1) * (m + 1)), 0);
    const auto at = [m](qsizetype i, qsizetype j) { return static_cast<size_t>(i * (m + 1) + j); };
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            common[at(i, j)] = olds.at(s.oldFrom + i) == news.at(s.newFrom + j)
                                   ? common[at(i + 1, j + 1)] + 1
                                   : std::max(common[at(i + 1, j)], common[at(i, j + 1)]);
    qsizetype i = 0;
    qsizetype j = 0;
    qsizetype gapOld = 0;
    qsizetype gapNew = 0;
    while (i < n && j < m) {
        if (olds.at(s.oldFrom + i) == news.at(s.newFrom + j)) {
            pairInOrder(was, {s.oldFrom + gapOld, s.oldFrom + i, s.newFrom + gapNew, s.newFrom + j});
            was[s.newFrom + j] = s.oldFrom + i;
            gapOld = ++i;
            gapNew = ++j;
        } else if (common[at(i + 1, j)] >= common[at(i, j + 1)]) {
            ++i;
        } else {
            ++j;
        }
    }
    pairInOrder(was, {s.oldFrom + gapOld, s.oldTo, s.newFrom + gapNew, s.newTo});
    return true;
}

} // namespace

size_t LinePairing::Digest(QStringView line)
{
    return qHash(line, 0x5eed);
}

QList<size_t> LinePairing::Digests(QStringView text)
{
    const QList<QStringView> lines = TextFile::SplitLineViews(text);
    QList<size_t> digests;
    digests.reserve(lines.size());
    for (const QStringView line : lines)
        digests.append(Digest(line));
    return digests;
}

QList<qsizetype> LinePairing::Continued(const QList<size_t>& olds, const QList<size_t>& news)
{
    QList<qsizetype> was(news.size(), -1);
    QList<Stretch> stack = {{0, olds.size(), 0, news.size()}};
    while (!stack.isEmpty()) {
        Stretch s = stack.takeLast();
        while (s.oldFrom < s.oldTo && s.newFrom < s.newTo && olds.at(s.oldFrom) == news.at(s.newFrom))
            was[s.newFrom++] = s.oldFrom++;
        while (s.oldFrom < s.oldTo && s.newFrom < s.newTo && olds.at(s.oldTo - 1) == news.at(s.newTo - 1))
            was[--s.newTo] = --s.oldTo;
        if (s.oldFrom == s.oldTo || s.newFrom == s.newTo)
            continue;
        // The lines found once on each side: how often, and where.
        struct Seen
        {
            qsizetype oldCount = 0;
            qsizetype oldAt = -1;
            qsizetype newCount = 0;
        };
        QHash<size_t, Seen> seen;
        for (qsizetype i = s.oldFrom; i < s.oldTo; ++i) {
            Seen& entry = seen[olds.at(i)];
            ++entry.oldCount;
            entry.oldAt = i;
        }
        for (qsizetype j = s.newFrom; j < s.newTo; ++j) {
            const auto entry = seen.find(news.at(j));
            if (entry != seen.end())
                ++entry->newCount;
        }
        QList<std::pair<qsizetype, qsizetype>> unique; // (old, new), in the new lines' order
        for (qsizetype j = s.newFrom; j < s.newTo; ++j) {
            const auto entry = seen.constFind(news.at(j));
            if (entry != seen.cend() && entry->oldCount == 1 && entry->newCount == 1)
                unique.append({entry->oldAt, j});
        }
        // The longest run of them whose old lines stand in order too.
        QList<qsizetype> tails; // the index in unique ending the best run of each length
        QList<qsizetype> previous(unique.size(), -1);
        for (qsizetype k = 0; k < unique.size(); ++k) {
            const auto place =
                std::lower_bound(tails.begin(), tails.end(), unique.at(k).first,
                                 [&unique](qsizetype t, qsizetype old) { return unique.at(t).first < old; });
            if (place != tails.begin())
                previous[k] = *(place - 1);
            if (place == tails.end())
                tails.append(k);
            else
                *place = k;
        }
        if (tails.isEmpty()) {
            if (!pairByCommonLines(was, olds, news, s))
                pairInOrder(was, s);
            continue;
        }
        QList<qsizetype> anchors;
        for (qsizetype k = tails.last(); k >= 0; k = previous.at(k))
            anchors.prepend(k);
        qsizetype oldFrom = s.oldFrom;
        qsizetype newFrom = s.newFrom;
        for (qsizetype k : std::as_const(anchors)) {
            const auto [old, now] = unique.at(k);
            stack.append({oldFrom, old, newFrom, now});
            was[now] = old;
            oldFrom = old + 1;
            newFrom = now + 1;
        }
        stack.append({oldFrom, s.oldTo, newFrom, s.newTo});
    }
    return was;
}
