/*
 * Converts skin text to version 600 by text edits on single lines, and reads the version a skin
 * text states. The whole text is first searched for multibutton elements, because these span lines
 * and end up inside comments. LineConverter then walks the lines, placing the comment markers and
 * folding the old deck, value, double-click and right-click attributes into action texts. The
 * steps for one line build on each other's output, so their order matters. What cannot be
 * converted is reported as warnings numbered by the converted text.
 */
#include "skintext/SkinConversion.h"

#include "document/SkinTextFile.h"
#include "element/SkinMarkup.h"
#include "platform/Strings.h"
#include "skin/Module1.h"

#include <QMap>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

using Strings::CI;

bool has(const QString& line, QLatin1String what)
{
    return line.contains(what, CI);
}

// The helpers below find an attribute by this text, so a value in single quotes or with blanks
// around the equals sign counts as absent.
QString opening(QLatin1String name)
{
    return QString(name) + QStringLiteral("=\"");
}

// The text of the first opening of an attribute up to the next double quote (or the line's
// end); the opening is found as text, so it also ends a longer attribute name.
QString attributeText(const QString& line, QLatin1String name, qsizetype* start = nullptr)
{
    const QString open = opening(name);
    const qsizetype at = line.indexOf(open, 0, CI);
    // A missing attribute and an empty one both return an empty string; a caller that must tell
    // them apart looks at start, which is -1 only when the attribute is missing.
    if (at < 0) {
        if (start)
            *start = -1;
        return QString();
    }
    const qsizetype from = at + open.size();
    qsizetype end = line.indexOf(QLatin1Char('"'), from);
    if (end < 0)
        end = line.size();
    if (start)
        *start = from;
    return line.mid(from, end - from);
}

void setAttributeText(QString& line, QLatin1String name, const QString& text)
{
    // The old text is read just for its length and place. An absent attribute leaves the line
    // unchanged, while an empty one is filled.
    qsizetype start = -1;
    const QString old = attributeText(line, name, &start);
    if (start >= 0)
        line.replace(start, old.size(), text);
}

void replaceFirst(QString& text, const QString& what, const QString& with)
{
    // An empty search text would be found at position 0, and the replacement would land at the
    // front of the text.
    if (what.isEmpty())
        return;
    const qsizetype at = text.indexOf(what, 0, CI);
    if (at >= 0)
        text.replace(at, what.size(), with);
}

void insertAfterOpening(QString& line, QLatin1String name, const QString& text)
{
    const QString open = opening(name);
    const qsizetype at = line.indexOf(open, 0, CI);
    if (at >= 0)
        line.insert(at + open.size(), text);
}

// Words of the action are rewritten in the action's own text, never in a name or another
// attribute that happens to hold the same word.
void replaceInAction(QString& line, const QString& what, const QString& with)
{
    qsizetype start = -1;
    QString action = attributeText(line, QLatin1String("action"), &start);
    if (start < 0)
        return;
    replaceFirst(action, what, with);
    setAttributeText(line, QLatin1String("action"), action);
}

// A share of 4096 as a whole percentage, with the sign kept: 2048 gives 50 and -1024 gives -25.
QString percent(double number)
{
    const double p = std::round(number / 4096.0 * 100.0);
    return QString::number(static_cast<qint64>(p));
}

// The value table: the value folds into the action text.
void foldValue(QString& line, const QString& action, const QString& value)
{
    // Both helpers look for the whole old action, deck prefix included, in the line's current
    // action text. A path through the table therefore calls at most one of them, once: loop with
    // value -1 becomes loop_half, and with value 4 it becomes loop 4.
    const auto append = [&](const QString& tail) { replaceInAction(line, action, action + tail); };
    const auto becomes = [&](const QString& text) { replaceInAction(line, action, text); };
    const auto equals = [&](const char* text) { return Strings::EqualsCI(action, QLatin1String(text)); };
    if (has(action, QLatin1String("loop"))) {
        if (has(action, QLatin1String("loop_in")) || has(action, QLatin1String("loop_out")))
            return;
        if (value == QLatin1String("-1"))
            append(QStringLiteral("_half"));
        else if (value == QLatin1String("+1"))
            append(QStringLiteral("_double"));
        else if (value == QLatin1String("50"))
            append(QStringLiteral(" 0.5"));
        else if (value == QLatin1String("25"))
            append(QStringLiteral(" 0.25"));
        else
            append(QLatin1Char(' ') + value);
        return;
    }
    // The value is compared as text with 0 to 3 and picks a page by position, so 1 gives page
    // 'sampler'. For other values the action stays as it is.
    if (equals("menu")) {
        static const char* const pages[] = {"browser", "sampler", "effects", "record"};
        for (int i = 0; i < 4; ++i) {
            if (value == QString::number(i)) {
                becomes(QStringLiteral("page '%1'").arg(QLatin1String(pages[i])));
                return;
            }
        }
        return;
    }
    if (equals("show_pannel") || equals("pannel")) {
        becomes(QStringLiteral("skin_pannel '") + value + QStringLiteral("' on"));
        return;
    }
    // Positive numbers need their plus sign added, while negative ones bring their minus from
    // percent: 2048 appends +50% 500ms and -2048 appends -50% 500ms.
    if (has(action, QLatin1String("pitch_bend"))) {
        const double number = Strings::Val(value);
        append((number > 0 ? QStringLiteral(" +") : QStringLiteral(" ")) + percent(number) +
               QStringLiteral("% 500ms"));
        return;
    }
    append(QLatin1Char(' ') + value);
}

QString everyUnderscoreBlank(QString text)
{
    return text.replace(QLatin1Char('_'), QLatin1Char(' '));
}

// The rename table, tested on the action text as it was before the value folded in.
void renameAction(QString& line, const QString& action)
{
    // The tests form one chain in which the first match wins. By now the line may hold the folded
    // value behind the action, so the old action is replaced as a part of it: effect_activate 1
    // becomes effect active 1.
    const auto in = [&](const char* word) { return has(action, QLatin1String(word)); };
    const auto rewrite = [&](QString renamed) { replaceInAction(line, action, renamed); };
    const auto word = [&](const char* from, const char* to) {
        replaceInAction(line, QLatin1String(from), QLatin1String(to));
    };
    if (in("effect")) {
        QString renamed = everyUnderscoreBlank(action);
        replaceFirst(renamed, QStringLiteral("activate"), QStringLiteral("active"));
        rewrite(renamed);
    } else if (in("sample") && action.right(4).compare(QLatin1String("play"), CI) == 0) {
        // Underscores are blanked before the new words go in, so the one in play_stop survives:
        // sample_play becomes sample play, then sampler play, then sampler play_stop. The plain
        // sample case must come after this one, or it would take these actions too.
        QString renamed = everyUnderscoreBlank(action);
        replaceFirst(renamed, QStringLiteral("sample"), QStringLiteral("sampler"));
        replaceFirst(renamed, QStringLiteral("play"), QStringLiteral("play_stop"));
        rewrite(renamed);
    } else if (in("sample")) {
        QString renamed = everyUnderscoreBlank(action);
        replaceFirst(renamed, QStringLiteral("sample"), QStringLiteral("sampler"));
        rewrite(renamed);
    } else if (in(" high")) {
        // The leading blank makes the test fit a word behind a deck prefix and keeps kill_high for
        // its own branch further down: deck 1 high becomes deck 1 eq_high.
        word("high", "eq_high");
    } else if (in(" medium")) {
        word("medium", "eq_mid");
    } else if (in(" bass")) {
        word("bass", "eq_low");
    } else if (in("kill_high")) {
        word("kill_high", "eq_kill_high");
    } else if (in("kill_medium")) {
        word("kill_medium", "eq_kill_mid");
    } else if (in("kill_bass")) {
        word("kill_bass", "eq_kill_low");
    } else if (in("skip_beat")) {
        word("skip_beat", "goto");
    } else if (in("video")) {
        // Each row holds the text to test for, then the part to replace and its replacement. The
        // tested text can be longer than the replaced part: video_crossfade is the test, but just
        // crossfade in it is exchanged. The first matching row ends the search.
        static const std::pair<const char*, std::pair<const char*, const char*>> videoRows[] = {
            {"video_crossfade", {"crossfade", "crossfader"}},
            {"fx_param", {"fx_param", "fx_slider"}},
            {"video_trans", {"video_trans", "video_transition"}},
            {"video_select_trans", {"video_select_trans", "video_transition_select"}},
            {"video_select_fx", {"video_select_fx", "video_fx_select"}},
        };
        for (const auto& [test, change] : videoRows) {
            if (in(test)) {
                QString renamed = action;
                replaceFirst(renamed, QLatin1String(change.first), QLatin1String(change.second));
                rewrite(renamed);
                break;
            }
        }
    }
}

// A place in the text's lines: the line and the column in it.
struct Place
{
    // Both count from 0. A column may equal the line's length, which is the place after its last
    // character.
    qsizetype line = 0;
    qsizetype column = 0;
};

// A multibutton the conversion comments out: from its "<" to the place after its last ">"
// (its end tag's, or its own when it closes itself). A multibutton that never ends runs on to
// the end of the text.
struct Multibutton
{
    Place start;
    std::optional<Place> end;
};

// The multibuttons of the text that are markup, outermost only: a "<multibutton" in a comment,
// a CDATA section or inside another multibutton starts none.
QList<Multibutton> multibuttons(const QStringList& lines)
{
    // Joining with a single character keeps offsets and columns convertible, whatever line ends
    // the file had.
    const QString text = lines.join(QLatin1Char('\n'));
    QList<qsizetype> lineStarts{0};
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('\n'))
            lineStarts.append(i + 1);
    const auto place = [&](qsizetype offset) {
        const qsizetype line =
            std::upper_bound(lineStarts.cbegin(), lineStarts.cend(), offset) - lineStarts.cbegin() - 1;
        return Place{line, offset - lineStarts.at(line)};
    };
    const SkinMarkup markup(text, SkinMarkup::Attributes::Skipped);
    QList<Multibutton> found;
    int depth = 0;
    for (std::optional<SkinMarkup::Markup> m = markup.next(0); m; m = markup.next(m->end)) {
        if (!m->isTag() || !m->closed ||
            markup.name(*m).compare(QLatin1String("multibutton"), Qt::CaseInsensitive) != 0)
            continue;
        // An end tag without an open multibutton is ignored. A depth above 0 means an entry was
        // appended before, so last() has one to complete, and it is completed only when the
        // outermost element closes.
        if (m->ends()) {
            if (depth > 0 && --depth == 0)
                found.last().end = place(m->end);
        } else if (depth == 0) {
            // A self-closing multibutton has its end at once and leaves the depth at 0, so the
            // next one starts an entry of its own.
            found.append({place(m->start), m->kind == SkinMarkup::Kind::EmptyTag
                                               ? std::optional(place(m->end))
                                               : std::nullopt});
            depth = m->kind == SkinMarkup::Kind::EmptyTag ? 0 : 1;
        } else if (m->opens()) {
            ++depth;
        }
    }
    return found;
}

// Text inside the comment that wraps a multibutton: a double hyphen would end that comment
// early (an inner comment's "-->") or break it, so every one gets a blank between its hyphens.
// Every word stays.
QString commentSafe(QString text)
{
    // One pass is not enough for longer runs: three hyphens become a hyphen, a blank and two
    // hyphens, and the second pass parts those two.
    while (text.contains(QLatin1String("--")))
        text.replace(QLatin1String("--"), QLatin1String("- -"));
    return text;
}

bool blank(QStringView text)
{
    return text.trimmed().isEmpty();
}

// The caller fills lines with the source text and calls run, which replaces them with the
// converted lines and collects the warnings on the way.
class LineConverter
{
public:
    QStringList lines;
    QStringList warnings;

    void run()
    {
        // The multibuttons are located in the unconverted lines, before these are moved away, so
        // their columns fit the source. They come in text order without overlapping, which puts
        // the marks of a line in column order, openings and closings alternating.
        const QList<Multibutton> wrapped = multibuttons(lines);
        // Where each line's comment markers go: (column, opening) in the order of the columns.
        QMap<qsizetype, QList<std::pair<qsizetype, bool>>> marks;
        for (const Multibutton& multibutton : wrapped) {
            marks[multibutton.start.line].append({multibutton.start.column, true});
            if (multibutton.end)
                marks[multibutton.end->line].append({multibutton.end->column, false});
        }
        // From here on lines collects the output. Its size is the index the next line will get,
        // and convert takes that index for its warnings, so marker lines added earlier are counted
        // in.
        const QStringList source = std::move(lines);
        lines.clear();
        bool inside = false;
        for (qsizetype i = 0; i < source.size(); ++i) {
            const QString& line = source.at(i);
            const auto lineMarks = marks.constFind(i);
            if (lineMarks == marks.cend()) {
                // The lines inside a commented-out multibutton are converted like any others.
                const QString converted = convert(line, lines.size());
                // The hyphens are parted after the conversion, so text the conversion puts in is
                // covered as well.
                lines.append(inside ? commentSafe(converted) : converted);
                continue;
            }
            // A line where a commented-out multibutton starts or ends is not rewritten.
            const QList<std::pair<qsizetype, bool>>& at = lineMarks.value();
            // Alone on its line, a marker gets a line of its own: "<!--" before the line
            // where the multibutton starts, "-->" after the one where it ends.
            const bool openAbove = at.first().second && blank(QStringView(line).left(at.first().first));
            const bool closeBelow = !at.last().second && blank(QStringView(line).mid(at.last().first));
            QString out;
            qsizetype from = 0;
            // Text before a marker is written under the state that held before it, and the state
            // then flips. When a self-closing multibutton follows other text and ends its line,
            // the opening marker goes inline, openAbove being false, and the closing one gets the
            // line below.
            for (qsizetype m = 0; m < at.size(); ++m) {
                const auto [column, opening] = at.at(m);
                const QString part = line.mid(from, column - from);
                out += inside ? commentSafe(part) : part;
                const bool ownLine = opening ? (m == 0 && openAbove) : (m == at.size() - 1 && closeBelow);
                if (!ownLine)
                    out += opening ? QStringLiteral("<!--") : QStringLiteral("-->");
                inside = opening;
                from = column;
            }
            const QString rest = line.mid(from);
            out += inside ? commentSafe(rest) : rest;
            if (openAbove)
                lines.append(QStringLiteral("<!--"));
            lines.append(out);
            if (closeBelow)
                lines.append(QStringLiteral("-->"));
        }
    }

private:
    // Line i of the converted text, converted.
    QString convert(QString line, qsizetype i)
    {
        // These are plain text searches, so a word in some other attribute also sends the line to
        // rewrite, where the single steps test again for what they need.
        if (has(line, QLatin1String("action=")) || has(line, QLatin1String("rightclick")) ||
            has(line, QLatin1String("chan")) || has(line, QLatin1String("source")))
            return rewrite(line, i);
        if (has(line, QLatin1String("<skin")))
            setAttributeText(line, QLatin1String("version"), QStringLiteral("600"));
        return line;
    }

    void warn(qsizetype i, const char* what)
    {
        // The line's own number in the converted text, counted from 1.
        warnings.append(QStringLiteral("Line ") + QString::number(i + 1) + QLatin1String(what));
    }

    QString rewrite(QString line, qsizetype i)
    {
        // Deck and value are read first because later steps remove or rename their attributes. The
        // deck prefix goes into the action before the action is read, so folding and renaming both
        // see it; the double-click step needs the renamed action, and chan is dealt with last.
        const QString deck = attributeText(line, QLatin1String("chan"));
        const QString value = attributeText(line, QLatin1String("value"));
        const QString deckPrefix = QStringLiteral("deck ") + deck + QLatin1Char(' ');
        bool actionPresent = false;

        if (has(line, QLatin1String("action"))) {
            if (!deck.isEmpty())
                insertAfterOpening(line, QLatin1String("action"), deckPrefix);
            const QString action = attributeText(line, QLatin1String("action"));
            if (has(action, QLatin1String("pitch_bend")))
                warn(i, " action: cannot convert pitch_bend");
            // An empty value neither changes the action nor loses its attribute. Otherwise the
            // attribute is cut out once its text is folded in, and the blanks around it stay.
            if (!value.isEmpty()) {
                foldValue(line, action, value);
                replaceFirst(line, opening(QLatin1String("value")) + value + QLatin1Char('"'), QString());
            }
            renameAction(line, action);
            actionPresent = true;
        }

        if (has(line, QLatin1String("rightclick"))) {
            const QString autoOpening = opening(QLatin1String("rightclick")) + QLatin1String("auto");
            const qsizetype at = line.indexOf(autoOpening, 0, CI);
            // A right click on auto changes only when the line holds beat_tap: the 4 characters of
            // auto give way to a copy of the action with edit_bpm in its place, so deck 1 beat_tap
            // gives deck 1 edit_bpm. The action itself stays.
            if (at >= 0) {
                if (has(line, QLatin1String("beat_tap"))) {
                    QString action = attributeText(line, QLatin1String("action"));
                    replaceFirst(action, QStringLiteral("beat_tap"), QStringLiteral("edit_bpm"));
                    line.replace(at + autoOpening.size() - 4, 4, action);
                }
            } else if (!has(line, QLatin1String("rightclick=\"temporary\"")) && !deck.isEmpty()) {
                // Any other right-click text is treated as an action of its own and gets the same
                // deck prefix, unless it is exactly temporary.
                insertAfterOpening(line, QLatin1String("rightclick"), deckPrefix);
            }
        }

        if (has(line, QLatin1String("dblclick"))) {
            const QString reset = QStringLiteral("dblclick=\"reset\"");
            if (has(line, QLatin1String("dblclick=\"reset\""))) {
                const QString action = attributeText(line, QLatin1String("action"));
                // The tests rely on the renamed action: an old high behind a deck prefix is
                // eq_high by now and so resets to 50%, giving deck 1 eq_high 50%. Actions without
                // these words reset to 100%.
                const bool half = has(action, QLatin1String("gain")) ||
                                  has(action, QLatin1String("crossfader")) ||
                                  has(action, QLatin1String("eq_"));
                replaceFirst(line, reset,
                             QStringLiteral("dblclick=\"") + action + QLatin1Char(' ') +
                                 (half ? QStringLiteral("50") : QStringLiteral("100")) +
                                 QStringLiteral("%\""));
            } else {
                // A double click other than reset keeps its text and is just reported.
                warn(i, " dblclick");
            }
        }

        if (has(line, QLatin1String("source")) && has(line, QLatin1String("<visual"))) {
            const QString source = attributeText(line, QLatin1String("source"));
            if (Strings::EqualsCI(source, QLatin1String("sample")))
                setAttributeText(line, QLatin1String("source"), QStringLiteral("sampler position"));
            else
                insertAfterOpening(line, QLatin1String("source"), QStringLiteral("get "));
            // Insertion happens right behind the opening quote, so what goes in last stands first:
            // source level on deck 1 becomes get level, then deck 1 get level.
            if (!deck.isEmpty())
                insertAfterOpening(line, QLatin1String("source"), deckPrefix);
        }

        // With an action the deck already stands in its text, so the whole chan attribute goes.
        // Without one the value is kept and only the name changes, from chan to deck.
        if (actionPresent)
            replaceFirst(line, opening(QLatin1String("chan")) + deck + QLatin1Char('"'), QString());
        else
            replaceFirst(line, QStringLiteral("chan="), QStringLiteral("deck="));
        return line;
    }
};

} // namespace

namespace SkinConversion {

Result ConvertToV600(const QString& text)
{
    LineConverter converter;
    converter.lines = SkinTextFile::Lines(text);
    // Gives run at least one line to work on, also when the text yields none.
    if (converter.lines.isEmpty())
        converter.lines.append(QString());
    converter.run();
    return {converter.lines.join(Module1::RC), converter.warnings};
}

double SkinVersion(const QString& text)
{
    // The first line that holds the skin tag's opening text decides, and a version attribute on a
    // later line is not read. A text without such a line gives 0.
    for (const QString& line : SkinTextFile::Lines(text)) {
        if (has(line, QLatin1String("<skin")))
            return Strings::Val(attributeText(line, QLatin1String("version")));
    }
    return 0;
}

} // namespace SkinConversion
