#include "skintext/SelectionIndentJob.h"

#include "skin/TagExtent.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

using LineSpan = SelectionIndentJob::LineSpan;

bool isBlankLine(QStringView line)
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
        if (isBlankLine(original)) {
            reading.placement[i] = Placement::Untouched;
        } else {
            // A line whose text starts inside a comment begun above goes with that comment.
            const qsizetype first = SelectionIndentJob::IndentLength(original);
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

// Steps (a negative count) shallower than base.
QString shallower(const QString& base, int steps, const QString& step)
{
    QString result = base;
    if (step.isEmpty())
        return result;
    for (int n = 0; n < -steps && !result.isEmpty(); ++n)
        result.chop(result.endsWith(step) ? step.size() : std::min(step.size(), result.size()));
    return result;
}

} // namespace

std::vector<SelectionIndentJob::LineSpan> SelectionIndentJob::LineSpans(const QString& text)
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

qsizetype SelectionIndentJob::IndentLength(QStringView line)
{
    qsizetype n = 0;
    while (n < line.size() && (line.at(n) == QLatin1Char(' ') || line.at(n) == QLatin1Char('\t')))
        ++n;
    return n;
}

SelectionIndentJob::SelectionIndentJob(const QString& piece, const QString& step)
    : mPiece(piece), mStep(step), mSpans(LineSpans(piece))
{
    plan();
}

void SelectionIndentJob::plan()
{
    const Reading reading = readPiece(mPiece, mSpans);
    const std::size_t count = mSpans.size();
    const auto lineAt = [&](std::size_t i) {
        return QStringView(mPiece).mid(mSpans[i].start, mSpans[i].end - mSpans[i].start);
    };
    // Every line keeps its indentation unless it is placed below.
    mLines.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        mLines[i].tailStart = mSpans[i].start;
        mLines[i].tailLength = IndentLength(lineAt(i));
    }

    // The first line placed by depth keeps its indentation; the others follow from it.
    std::size_t reference = count;
    for (std::size_t i = 0; i < count; ++i) {
        if (reading.placement[i] == Placement::ByDepth) {
            reference = i;
            break;
        }
    }
    if (reference < count) {
        QString base = lineAt(reference).left(IndentLength(lineAt(reference))).toString();
        int baseDepth = reading.depth[reference];
        // The old and the new indentation of the last line placed by depth.
        QStringView ownerOld;
        Indentation ownerNew;
        for (std::size_t i = reference; i < count; ++i) {
            const QStringView line = lineAt(i);
            const qsizetype indent = IndentLength(line);
            const QStringView old = line.left(indent);
            Indentation& now = mLines[i];
            if (reading.placement[i] == Placement::ByDepth) {
                // A line shallower than the margin allows (the piece closes more than it
                // opened) goes to the margin, and the lines after it are indented from there.
                if (qsizetype(baseDepth - reading.depth[i]) * mStep.size() > base.size()) {
                    base.clear();
                    baseDepth = reading.depth[i];
                }
                const int steps = reading.depth[i] - baseDepth;
                now = Indentation();
                now.unit = mStep;
                if (steps >= 0) {
                    now.head = base;
                    now.count = steps;
                } else {
                    now.head = shallower(base, steps, mStep);
                }
                ownerOld = old;
                ownerNew = now;
            } else if (reading.placement[i] == Placement::Following && i > reference) {
                // Attributes that went on level with their tag (or left of it) would read as
                // elements of their own: they go one step deeper than the tag. A line that only
                // closes the tag stays where it stands beside it.
                const QStringView rest = line.mid(indent);
                const bool closesTag =
                    rest.startsWith(QLatin1Char('>')) || rest.startsWith(QLatin1String("/>"));
                const qsizetype oldStart = mSpans[i].start;
                if (reading.inTag[i] && !closesTag && old.size() <= ownerOld.size()) {
                    now = ownerNew;
                    now.count += 1;
                } else if (old.startsWith(ownerOld)) {
                    now = ownerNew;
                    now.tailStart = oldStart + ownerOld.size();
                    now.tailLength = indent - ownerOld.size();
                } else {
                    const qint64 grown = ownerNew.size() - ownerOld.size();
                    now = Indentation();
                    if (grown >= 0) {
                        now.unit = QStringLiteral(" ");
                        now.count = qsizetype(grown);
                        now.tailStart = oldStart;
                        now.tailLength = indent;
                    } else {
                        const qsizetype cut = qsizetype(std::min<qint64>(-grown, indent));
                        now.tailStart = oldStart + cut;
                        now.tailLength = indent - cut;
                    }
                }
            }
        }
    }
    mResultSize = mPiece.size();
    for (std::size_t i = 0; i < count; ++i)
        mResultSize += mLines[i].size() - IndentLength(lineAt(i));
}

bool SelectionIndentJob::Advance(qint64 characters)
{
    if (mNext == 0 && mResult.isEmpty() && mResultSize > 0)
        mResult.reserve(qsizetype(mResultSize));
    const qint64 until = mResult.size() + characters;
    while (mNext < mLines.size() && mResult.size() < until) {
        const Indentation& now = mLines[mNext];
        const LineSpan& span = mSpans[mNext];
        mResult += QStringView(mPiece).mid(mCopied, span.start - mCopied);
        mResult += now.head;
        for (qsizetype n = 0; n < now.count; ++n)
            mResult += now.unit;
        mResult += QStringView(mPiece).mid(now.tailStart, now.tailLength);
        mCopied = span.start + IndentLength(QStringView(mPiece).mid(span.start, span.end - span.start));
        ++mNext;
    }
    if (mNext >= mLines.size() && mCopied < mPiece.size()) {
        mResult += QStringView(mPiece).mid(mCopied);
        mCopied = mPiece.size();
    }
    return !Done();
}
