/*
 * Rewrites selected skin text by plain searching, without parsing it as XML. CompleteRhythm works
 * on a list of lines: it checks the state lines, collects their positions and then appends these
 * to the group lines. The other functions work on the whole string, and none of them keeps state
 * between calls.
 */
#include "skin/ElementEdits.h"
#include "platform/Strings.h"

#include "skin/Module1.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace {

using Strings::CI;

bool has(const QString& text, QLatin1String part)
{
    return text.contains(part, CI);
}

// Pairs are unified before single returns; the other way round, each CR LF would count as two line
// ends and add an empty line. A line end at the very end yields an empty last entry, so joining
// the list restores it.
QStringList standardLines(const QString& text)
{
    QString unified = text;
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (Module1::RC != QLatin1String("\n"))
        unified.replace(QLatin1Char('\n'), Module1::RC);
    return unified.split(Module1::RC);
}

// The end of a state line from its first " x=": the position attributes and what closes it.
// A line without one gives nothing, so a malformed state line adds no stray text.
QString tailOf(const QString& line)
{
    // The space is part of the search, which keeps names that merely end in x out, and part of the
    // result, so the tail can be appended directly.
    const qsizetype at = line.indexOf(QLatin1String(" x="), 0, CI);
    return at < 0 ? QString() : line.mid(at);
}

} // namespace

QString ElementEdits::RhythmStateList()
{
    const QString& rc = Module1::RC;
    QString list = rc;
    // The same six states that CompleteRhythm checks; the two lists have to change together.
    for (const char* tag : {"<chan1_active1", "<both_active1", "<chan2_active1", "<chan2_active2",
                            "<both_active2", "<chan1_active2"})
        list += QLatin1String(tag) + rc;
    return list;
}

bool ElementEdits::CompleteRhythm(const QString& selection, QString& result)
{
    QStringList lines = standardLines(selection);

    // The order of the names matters only for which one a line is judged by.
    const std::array<QLatin1String, 6> states = {
        QLatin1String("chan1_active1"), QLatin1String("both_active1"), QLatin1String("chan2_active1"),
        QLatin1String("chan2_active2"), QLatin1String("both_active2"), QLatin1String("chan1_active2")};
    for (const QString& line : lines) {
        for (const QLatin1String& state : states) {
            if (!has(line, state))
                continue;
            // Leaves before result is written, so the caller's string is untouched. A selection
            // without state lines passes.
            if (!line.contains(QLatin1String("/>")))
                return false;
            break;
        }
    }

    // chan1_active1, chan1_active2, chan2_active1, chan2_active2; a later line replaces.
    const std::array<QLatin1String, 4> sources = {
        QLatin1String("chan1_active1"), QLatin1String("chan1_active2"), QLatin1String("chan2_active1"),
        QLatin1String("chan2_active2")};
    // A tail that is never filled stays empty, and appending it changes nothing.
    std::array<QString, 4> tails;
    for (const QString& line : lines) {
        for (size_t k = 0; k < sources.size(); ++k) {
            if (has(line, sources[k])) {
                tails[k] = tailOf(line);
                break;
            }
        }
    }

    const qsizetype n = lines.size();
    for (qsizetype d = 0; d < n; ++d) {
        // A copy, because the loops below can change this very line while it still decides the
        // group.
        const QString group = lines.at(d);
        // The six lines from the group line on make up the group.
        const qsizetype last = std::min(d + 5, n - 1);
        if (has(group, QLatin1String("<grid1")) || has(group, QLatin1String("<grid2"))) {
            const bool second = !has(group, QLatin1String("<grid1"));
            for (qsizetype j = d; j <= last; ++j) {
                // The opening bracket keeps chan1_active1 and its like from matching. In a grid1
                // group, a line ending in "active1" gets tails[0], for example x="10" y="20"/>,
                // which also closes the element; grid2 uses tails[2] and tails[3].
                if (has(lines.at(j), QLatin1String("<active1")))
                    lines[j] += tails[second ? 2 : 0];
                else if (has(lines.at(j), QLatin1String("<active2")))
                    lines[j] += tails[second ? 3 : 1];
            }
        } else if (has(group, QLatin1String("<cue1")) || has(group, QLatin1String("<cue2"))) {
            const bool second = !has(group, QLatin1String("<cue1"));
            // A cue has one position line per group, filled from its channel's active1 state.
            for (qsizetype j = d; j <= last; ++j)
                if (has(lines.at(j), QLatin1String("<down")))
                    lines[j] += tails[second ? 2 : 0];
        }
    }
    result = lines.join(Module1::RC);
    return true;
}

QString ElementEdits::TransitionButton(const QString& selection)
{
    QString copy = selection;
    const qsizetype video = copy.indexOf(QLatin1String("video "), 0, CI);
    // The six characters include the space. In video source="channel" x="1" the removal below
    // takes out the source and leaves the space after it as separator.
    if (video >= 0)
        copy.replace(video, 6,
                     QStringLiteral(
                         "button action=\"video_trans\" dblclick=\"reset\" rightclick=\"temporary reset\""));
    const qsizetype close = copy.indexOf(QLatin1String("/video"), 0, CI);
    if (close >= 0)
        copy.replace(close, 6, QStringLiteral("/button"));
    copy.remove(QStringLiteral("source=\"channel\""), CI);
    return selection + Module1::RC + copy;
}

// Only the first quoted # counts; later ones are not tried. For color="#FF0000" the quote is at 6
// and the result is 7. A short value such as "#FFF" gives -1, while digits after the sixth are
// ignored.
int ElementEdits::ColourValueOffset(const QString& selection)
{
    const qsizetype quote = selection.indexOf(QLatin1String("\"#"));
    if (quote < 0)
        return -1;
    static const QRegularExpression sixHex(QStringLiteral("^[0-9A-Fa-f]{6}"));
    const qsizetype hash = quote + 1;
    if (!sixHex.match(selection.mid(hash + 1, 6)).hasMatch())
        return -1;
    return int(hash);
}
