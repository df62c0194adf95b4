#include "document/LineEnds.h"

#include "platform/TextFile.h"
#include "skin/Module1.h"

#include <QHash>
#include <algorithm>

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

QStringList LineEnds::EndsFor(QStringView text) const
{
    const QList<QStringView> lines = TextFile::SplitLineViews(text);
    const qsizetype m = lines.size();
    QStringList ends;
    ends.reserve(m);
    if (!mixed()) {
        for (qsizetype i = 0; i < m; ++i)
            ends.append(mStyle);
    } else {
        // The lines before the first change and after the last keep their ends; a changed
        // line takes the end of the line that stood in its place.
        const qsizetype n = mDigests.size();
        qsizetype prefix = 0;
        while (prefix < n && prefix < m && lineDigest(lines.at(prefix)) == mDigests.at(prefix))
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < n - prefix && suffix < m - prefix &&
               lineDigest(lines.at(m - 1 - suffix)) == mDigests.at(n - 1 - suffix))
            ++suffix;
        for (qsizetype i = 0; i < m; ++i) {
            qsizetype was = -1;
            if (i < prefix)
                was = i;
            else if (i >= m - suffix)
                was = n - m + i;
            else if (i < n - suffix)
                was = i;
            const QString end = was >= 0 ? lineEndOf(mEnds.at(was)) : QString();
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
