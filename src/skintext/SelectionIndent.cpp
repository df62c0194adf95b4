/*
 * Finds the unit a skin text is indented by, and re-indents a piece of text with a given unit.
 * Detection falls back in stages, from the growth between tag lines to the look of the indented
 * lines to the program's setting, so NewStep cannot come back empty. The rewriting is left to
 * SelectionIndentJob, whose line splitting and indentation count are used for detection too, so
 * both measure lines alike.
 */
#include "skintext/SelectionIndent.h"

#include "skin/Indent.h"
#include "skintext/SelectionIndentJob.h"

#include <QMap>

#include <vector>

namespace {

using LineSpan = SelectionIndentJob::LineSpan;

std::vector<LineSpan> lineSpans(const QString& text)
{
    return SelectionIndentJob::LineSpans(text);
}

qsizetype indentLength(QStringView line)
{
    return SelectionIndentJob::IndentLength(line);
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
        // A growth counts when the new indentation extends the previous one, so a tab line after a
        // blank-indented one adds nothing. Going from 2 blanks to 4 counts one growth of 2.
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
        // On equal counts the shorter growth wins: 2 blanks and 4 blanks seen three times each
        // give 2.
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
        // n ends at 1 or more, since the line is indented and does not begin with a tab; 0 in
        // blanks can therefore mean that no line was measured yet.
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
    SelectionIndentJob job(piece, step);
    while (job.Advance(qint64(1) << 20)) {
    }
    return job.TakeResult();
}

} // namespace SelectionIndent
