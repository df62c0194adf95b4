#include "document/LineEnds.h"

#include "platform/TextFile.h"
#include "skin/Module1.h"

#include <QHash>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The three line ends a file may use, and the code each line's end is kept as (0: none).
const std::array<QLatin1String, 3> kLineEnds = {QLatin1String("\n"), QLatin1String("\r\n"),
                                                QLatin1String("\r")};

char lineEndCode(QStringView end)
{
    for (size_t i = 0; i < kLineEnds.size(); ++i)
        if (end == kLineEnds[i])
            return static_cast<char>(i + 1);
    return 0;
}

QString lineEndOf(char code)
{
    return code > 0 && static_cast<size_t>(code) <= kLineEnds.size() ? QString(kLineEnds[code - 1])
                                                                     : QString();
}

size_t lineDigest(QStringView line)
{
    return qHash(line, 0x5eed);
}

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

// For each new line, the old line it continues: the same line kept (found by its digest), or the
// line that stood in its place when it was changed; -1 for a line added. The lines kept whole
// are found as a text comparison finds them: the common lines at both ends, then the lines that
// stand once in the old and once in the new text, in order, as anchors, and the same again
// between the anchors; a small stretch without anchors is compared line by line.
QList<qsizetype> continuedLines(const QList<size_t>& olds, const QList<size_t>& news)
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

QList<size_t> lineDigests(QStringView text)
{
    const QList<QStringView> lines = TextFile::SplitLineViews(text);
    QList<size_t> digests;
    digests.reserve(lines.size());
    for (const QStringView line : lines)
        digests.append(lineDigest(line));
    return digests;
}

// The codes of text's lines, each the code of the line it continues among the lines with these
// digests and codes, `usual` for a line added.
QByteArray pairedCodes(const QList<size_t>& digests, const QByteArray& codes, QStringView text, char usual)
{
    const QList<size_t> now = lineDigests(text);
    const QList<qsizetype> was = continuedLines(digests, now);
    QByteArray paired(now.size(), usual);
    for (qsizetype i = 0; i < now.size(); ++i)
        if (was.at(i) >= 0 && was.at(i) < codes.size())
            paired[i] = codes.at(was.at(i));
    return paired;
}

} // namespace

LineEnds::LineEnds() : mStyle(Module1::RC) {}

QString LineEnds::MostFrequent(const std::array<qsizetype, 3>& counts)
{
    int most = -1;
    for (int i = 0; i < 3; ++i)
        if (counts[i] > 0 && (most < 0 || counts[i] > counts[most]))
            most = i;
    return most >= 0 ? QString(kLineEnds[most]) : Module1::RC;
}

LineEnds LineEnds::Of(QStringView text, const QStringList& ends, bool endsAsText)
{
    LineEnds result;
    result.mEndsAsText = endsAsText;
    std::array<qsizetype, 3> counts = {0, 0, 0};
    for (const QString& end : ends) {
        const char c = lineEndCode(end);
        if (c > 0)
            ++counts[c - 1];
    }
    result.mStyle = MostFrequent(counts);
    const bool mixed = std::count_if(counts.cbegin(), counts.cend(), [](qsizetype n) { return n > 0; }) > 1;
    if (!mixed)
        return result;
    const QList<QStringView> lines = TextFile::SplitLineViews(text);
    if (lines.size() != ends.size())
        return result;
    result.mDigests.reserve(lines.size());
    result.mEnds.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        result.mDigests.append(lineDigest(lines.at(i)));
        result.mEnds.append(lineEndCode(ends.at(i)));
    }
    return result;
}

LineEnds LineEnds::Read(QStringView text, const QStringList& ends)
{
    // Only a file that did not end with a line end is written without one.
    return Of(text, ends, !text.endsWith(u'\n') && !text.endsWith(u'\r'));
}

LineEnds LineEnds::StyleOf(QStringView fileText)
{
    std::array<qsizetype, 3> counts = {0, 0, 0};
    for (qsizetype i = 0; i < fileText.size(); ++i) {
        const QChar c = fileText.at(i);
        if (c == u'\r' && i + 1 < fileText.size() && fileText.at(i + 1) == u'\n') {
            ++counts[1];
            ++i;
        } else if (c == u'\n') {
            ++counts[0];
        } else if (c == u'\r') {
            ++counts[2];
        }
    }
    LineEnds result;
    result.mStyle = MostFrequent(counts);
    return result;
}

QByteArray LineEnds::Codes(QStringView text) const
{
    if (!mixed())
        return QByteArray();
    // The text is the one read (or last written) unless a recovered copy stands in for it: then
    // its lines are paired with the file's by their content.
    return pairedCodes(mDigests, mEnds, text, StyleCode());
}

QByteArray LineEnds::CarriedOver(QStringView oldText, const QByteArray& oldCodes, QStringView newText,
                                 char usual)
{
    return pairedCodes(lineDigests(oldText), oldCodes, newText, usual);
}

char LineEnds::StyleCode() const
{
    return lineEndCode(mStyle);
}

QByteArray LineEnds::CodesOf(const QStringList& ends)
{
    QByteArray codes;
    codes.reserve(ends.size());
    for (const QString& end : ends)
        codes.append(lineEndCode(end));
    return codes;
}

QStringList LineEnds::EndsFor(QStringView text, const QByteArray& codes) const
{
    const QList<QStringView> lines = TextFile::SplitLineViews(text);
    const qsizetype m = lines.size();
    QStringList ends;
    ends.reserve(m);
    if (!mixed() && codes.size() != m) {
        for (qsizetype i = 0; i < m; ++i)
            ends.append(mStyle);
    } else {
        // Each line's own end, carried with it through the edits (a line Undo gives back may
        // bring an end no other line has now); without such codes, a line found again keeps its
        // end wherever it went, a changed line takes the end of the line that stood in its
        // place, an added one the style.
        const QByteArray kept = codes.size() == m ? codes : Codes(text);
        for (qsizetype i = 0; i < m; ++i) {
            const QString end = lineEndOf(kept.at(i));
            ends.append(end.isEmpty() ? mStyle : end);
        }
    }
    // The text's last line is the empty one after its final line end, or one that has none: a
    // file that ends with a line end gets it there, one that did not ends there.
    if (m > 0 && (mEndsAsText || (m > 1 && lines.last().isEmpty())))
        ends.last().clear();
    return ends;
}

LineEnds LineEnds::Written(QStringView text, const QStringList& ends) const
{
    return Of(text, ends, mEndsAsText);
}
