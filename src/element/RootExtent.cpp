/*
 * Finds the root by counting how deep tags nest, then works out from that span where a new element
 * should land. Find walks the text once through SkinMarkup without comparing tag names.
 * ForNewElement builds on its result and climbs line by line from the end tag to find an
 * indentation to copy.
 */
#include "element/RootExtent.h"

#include "element/SkinMarkup.h"

namespace RootExtent {

namespace {

qsizetype lineStartOf(const QString& text, qsizetype pos)
{
    while (pos > 0 && text.at(pos - 1) != QLatin1Char('\n') && text.at(pos - 1) != QLatin1Char('\r'))
        --pos;
    return pos;
}

QString leadingBlanks(QStringView line)
{
    qsizetype n = 0;
    while (n < line.size() && (line.at(n) == QLatin1Char(' ') || line.at(n) == QLatin1Char('\t')))
        ++n;
    return line.left(n).toString();
}

} // namespace

Span Find(const QString& text)
{
    Span span;
    const SkinMarkup markup(text);
    int depth = 0;
    for (std::optional<SkinMarkup::Markup> m = markup.next(0); m; m = markup.next(m->end)) {
        if (m->ends()) {
            // A stray end tag before the root is ignored, so the depth cannot fall below zero.
            if (depth > 0 && --depth == 0) {
                span.endTag = m->start;
                return span;
            }
        } else if (m->startsElement()) {
            if (depth == 0) {
                if (span.found)
                    return span;
                span.found = true;
                span.start = m->start;
                if (!m->opens())
                    return span;
            }
            if (m->opens())
                ++depth;
        }
    }
    return span;
}

Place ForNewElement(const QString& text, qsizetype caret, const QString& step)
{
    Place place;
    const Span root = Find(text);
    // A caret exactly at the root's "<" counts as outside, one exactly at the end tag's "<" as
    // inside.
    if (!root.found || root.endTag < 0 || (caret > root.start && caret <= root.endTag))
        return place;
    const qsizetype lineStart = lineStartOf(text, root.endTag);
    const bool ownLine = QStringView(text).mid(lineStart, root.endTag - lineStart).trimmed().isEmpty();
    place.moved = true;
    place.offset = ownLine ? lineStart : root.endTag;
    const QString endIndent = leadingBlanks(QStringView(text).mid(lineStart));
    // The last line with text before the end tag: a child's last line stands at the children's
    // indentation; the root's own start tag means there is no child yet.
    const qsizetype startEnd = SkinMarkup(text).at(root.start).end - 1;
    // In "<skin>\n  <a/>\n</skin>" the end tag is at 14 and startEnd is 5. The line from 7 to 14
    // holds the child, so its two blanks become the indent.
    qsizetype end = lineStart;
    while (end > 0) {
        const qsizetype begin = lineStartOf(text, end - 1);
        const QStringView line = QStringView(text).mid(begin, end - begin);
        if (begin <= startEnd) {
            place.indent = endIndent + step;
            return place;
        }
        // A CR LF pair yields an extra line holding just the LF, skipped here as blank.
        if (!line.trimmed().isEmpty()) {
            place.indent = leadingBlanks(line);
            return place;
        }
        end = begin;
    }
    place.indent = endIndent + step;
    return place;
}

} // namespace RootExtent
