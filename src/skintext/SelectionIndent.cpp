#include "skintext/SelectionIndent.h"

#include "skin/Indent.h"
#include "skin/TagExtent.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <vector>

namespace {

// A line of the piece: where its text starts and ends in the piece, line end excluded.
struct LineSpan
{
    qsizetype start = 0;
    qsizetype end = 0;
};

std::vector<LineSpan> lineSpans(const QString& text)
{
    std::vector<LineSpan> spans;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        spans.push_back({start, i});
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    spans.push_back({start, text.size()});
    return spans;
}

qsizetype indentLength(QStringView line)
{
    qsizetype n = 0;
    while (n < line.size() && (line.at(n) == QLatin1Char(' ') || line.at(n) == QLatin1Char('\t')))
        ++n;
    return n;
}

bool isBlank(QStringView line)
{
    return line.trimmed().isEmpty();
}

// How a line is placed: by the depth of its first tag, after the line where a tag or comment
// running over it began, or not at all.
enum class Placement {
    ByDepth,
    Following,
    Untouched,
};

// The depth of every line (before the end tags it starts with count against it), read from
// the piece with its comments blanked.
struct Reading
{
    std::vector<int> depth;
    std::vector<Placement> placement;
    // The lines that go on with a start tag's attributes begun on a line above.
    std::vector<bool> inTag;
};

Reading readPiece(const QString& piece, const std::vector<LineSpan>& spans)
{
    const QString blanked = TagExtent::BlankComments(piece);
    QStringList lines;
    lines.reserve(qsizetype(spans.size()));
    for (const LineSpan& span : spans)
        lines.append(blanked.mid(span.start, span.end - span.start));

    Reading reading;
    reading.depth.assign(spans.size(), 0);
    reading.placement.assign(spans.size(), Placement::ByDepth);
    reading.inTag.assign(spans.size(), false);
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const QStringView original = QStringView(piece).mid(spans[i].start, spans[i].end - spans[i].start);
        if (isBlank(original)) {
            reading.placement[i] = Placement::Untouched;
        } else {
            // A line whose text starts inside a comment begun above goes with that comment.
            const qsizetype first = indentLength(original);
            if (lines.at(qsizetype(i)).at(first).isSpace() &&
                !original.mid(first).startsWith(QLatin1String("<!--")) &&
                !original.mid(first).startsWith(QLatin1String("<![CDATA[")))
                reading.placement[i] = Placement::Following;
        }
    }

    // One reading position through the whole piece, so a tag that runs over several lines is
    // read once and the tags after it on its last line still count.
    int depth = 0;
    int line = 0;
    qsizetype k = 0;
    bool leading = true;
    while (line < lines.size()) {
        const QString& text = lines.at(line);
        if (k >= text.size()) {
            ++line;
            k = 0;
            leading = true;
            if (line < lines.size())
                reading.depth[std::size_t(line)] = depth;
            continue;
        }
        const QChar c = text.at(k);
        if (c.isSpace()) {
            ++k;
            continue;
        }
        const std::optional<TagExtent::End> end =
            c == QLatin1Char('<') ? TagExtent::Find(lines, line, k) : std::nullopt;
        if (!end) {
            leading = false;
            ++k;
            continue;
        }
        const QChar second = k + 1 < text.size() ? text.at(k + 1) : QChar();
        if (second == QLatin1Char('/')) {
            --depth;
            if (leading)
                --reading.depth[std::size_t(line)];
        } else {
            leading = false;
            if (second != QLatin1Char('?') && second != QLatin1Char('!') && !end->selfClosing)
                ++depth;
        }
        for (int j = line + 1; j <= end->line; ++j) {
            if (reading.placement[std::size_t(j)] != Placement::Untouched) {
                reading.placement[std::size_t(j)] = Placement::Following;
                reading.inTag[std::size_t(j)] = second != QLatin1Char('/');
            }
        }
        if (end->line > line)
            leading = false;
        line = end->line;
        k = end->column + 1;
    }
    return reading;
}

// The indentation steps deeper (or shallower, for a negative count) than base.
QString shifted(const QString& base, int steps, const QString& step)
{
    if (steps >= 0)
        return base + step.repeated(steps);
    QString result = base;
    for (int n = 0; n < -steps && !result.isEmpty(); ++n)
        result.chop(result.endsWith(step) ? step.size() : std::min(step.size(), result.size()));
    return result;
}

} // namespace

namespace SelectionIndent {

QString Step(const QString& text)
{
    QMap<QString, int> growths;
    QString previous;
    bool havePrevious = false;
    for (const LineSpan& span : lineSpans(text)) {
        const QStringView line = QStringView(text).mid(span.start, span.end - span.start);
        const qsizetype indent = indentLength(line);
        if (indent >= line.size() || line.at(indent) != QLatin1Char('<'))
            continue;
        const QString current = line.left(indent).toString();
        if (havePrevious && current.size() > previous.size() && current.startsWith(previous)) {
            const QString growth = current.mid(previous.size());
            if (growth.count(growth.at(0)) == growth.size())
                ++growths[growth];
        }
        previous = current;
        havePrevious = true;
    }
    QString best;
    int most = 0;
    for (auto it = growths.cbegin(); it != growths.cend(); ++it) {
        if (it.value() > most || (it.value() == most && it.key().size() < best.size())) {
            best = it.key();
            most = it.value();
        }
    }
    return best;
}

QString IndentedStep(const QString& text)
{
    const QString own = Step(text);
    if (!own.isEmpty())
        return own;
    // No growth from one tag line to the next tells the step: the indented lines tell its kind.
    qsizetype blanks = 0;
    for (const LineSpan& span : lineSpans(text)) {
        const QStringView line = QStringView(text).mid(span.start, span.end - span.start);
        const qsizetype indent = indentLength(line);
        if (indent == 0 || indent >= line.size())
            continue;
        if (line.at(0) == QLatin1Char('\t'))
            return QStringLiteral("\t");
        qsizetype n = 0;
        while (n < indent && line.at(n) == QLatin1Char(' '))
            ++n;
        if (blanks == 0 || n < blanks)
            blanks = n;
    }
    if (blanks > 0)
        return QString(blanks, QLatin1Char(' '));
    return QString();
}

QString NewStep(const QString& text)
{
    const QString step = IndentedStep(text);
    if (!step.isEmpty())
        return step;
    return Indent::indentation.isEmpty() ? QStringLiteral("  ") : Indent::indentation;
}

QString Apply(const QString& piece, const QString& step)
{
    const std::vector<LineSpan> spans = lineSpans(piece);
    const Reading reading = readPiece(piece, spans);

    // The first line placed by depth keeps its indentation; the others follow from it.
    std::size_t reference = spans.size();
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (reading.placement[i] == Placement::ByDepth) {
            reference = i;
            break;
        }
    }
    if (reference == spans.size())
        return piece;
    const auto lineAt = [&](std::size_t i) {
        return QStringView(piece).mid(spans[i].start, spans[i].end - spans[i].start);
    };
    QString base = lineAt(reference).left(indentLength(lineAt(reference))).toString();
    int baseDepth = reading.depth[reference];

    QString result;
    result.reserve(piece.size() + piece.size() / 4);
    QString ownerOld;
    QString ownerNew;
    qsizetype copied = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const QStringView line = lineAt(i);
        const qsizetype indent = indentLength(line);
        const QString old = line.left(indent).toString();
        QString now = old;
        if (reading.placement[i] == Placement::ByDepth && i >= reference) {
            // A line shallower than the margin allows (the piece closes more than it opened)
            // goes to the margin, and the lines after it are indented from there.
            if (qsizetype(baseDepth - reading.depth[i]) * step.size() > base.size()) {
                base.clear();
                baseDepth = reading.depth[i];
            }
            now = shifted(base, reading.depth[i] - baseDepth, step);
            ownerOld = old;
            ownerNew = now;
        } else if (reading.placement[i] == Placement::Following && i > reference) {
            // Attributes that went on level with their tag (or left of it) would read as
            // elements of their own: they go one step deeper than the tag. A line that only
            // closes the tag stays where it stands beside it.
            const QStringView rest = line.mid(indent);
            const bool closesTag = rest.startsWith(QLatin1Char('>')) || rest.startsWith(QLatin1String("/>"));
            if (reading.inTag[i] && !closesTag && old.size() <= ownerOld.size()) {
                now = ownerNew + step;
            } else if (old.startsWith(ownerOld)) {
                now = ownerNew + old.mid(ownerOld.size());
            } else {
                const qsizetype grown = ownerNew.size() - ownerOld.size();
                now = grown >= 0 ? QString(grown, QLatin1Char(' ')) + old
                                 : old.mid(std::min(-grown, old.size()));
            }
        }
        result += QStringView(piece).mid(copied, spans[i].start - copied);
        result += now;
        copied = spans[i].start + indent;
    }
    result += QStringView(piece).mid(copied);
    return result;
}

} // namespace SelectionIndent
