#include "document/LineEnds.h"

#include "document/LinePairing.h"
#include "platform/TextFile.h"
#include "skin/Module1.h"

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

// The codes of text's lines, each the code of the line it continues among the lines with these
// digests and codes, `usual` for a line added.
QByteArray pairedCodes(const QList<size_t>& digests, const QByteArray& codes, QStringView text, char usual)
{
    const QList<size_t> now = LinePairing::Digests(text);
    const QList<qsizetype> was = LinePairing::Continued(digests, now);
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
        result.mDigests.append(LinePairing::Digest(lines.at(i)));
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
    return pairedCodes(LinePairing::Digests(oldText), oldCodes, newText, usual);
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
