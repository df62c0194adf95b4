#include "element/RootExtent.h"

#include "skin/TagExtent.h"

namespace RootExtent {

namespace {

bool startsName(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char(':');
}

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

Span Find(const QString& original)
{
    Span span;
    const QString text = TagExtent::BlankComments(original);
    int depth = 0;
    qsizetype pos = text.indexOf(QLatin1Char('<'));
    while (pos >= 0 && pos + 1 < text.size()) {
        const QChar next = text.at(pos + 1);
        const qsizetype close = TagExtent::CloseOf(text, pos + 1);
        if (close < 0)
            return span;
        if (next == QLatin1Char('/')) {
            if (depth > 0 && --depth == 0) {
                span.endTag = pos;
                return span;
            }
        } else if (startsName(next)) {
            const bool selfClosing = text.at(close - 1) == QLatin1Char('/');
            if (depth == 0) {
                if (span.found)
                    return span;
                span.found = true;
                span.start = pos;
                if (selfClosing)
                    return span;
            }
            if (!selfClosing)
                ++depth;
        }
        pos = text.indexOf(QLatin1Char('<'), close + 1);
    }
    return span;
}

Place ForNewElement(const QString& text, qsizetype caret, const QString& step)
{
    Place place;
    const Span root = Find(text);
    if (!root.found || root.endTag < 0 || (caret > root.start && caret <= root.endTag))
        return place;
    const qsizetype lineStart = lineStartOf(text, root.endTag);
    const bool ownLine = QStringView(text).mid(lineStart, root.endTag - lineStart).trimmed().isEmpty();
    place.moved = true;
    place.offset = ownLine ? lineStart : root.endTag;
    const QString endIndent = leadingBlanks(QStringView(text).mid(lineStart));
    // The last line with text before the end tag: a child's last line stands at the children's
    // indentation; the root's own start tag means there is no child yet.
    const qsizetype startEnd = TagExtent::CloseOf(TagExtent::BlankComments(text), root.start + 1);
    qsizetype end = lineStart;
    while (end > 0) {
        const qsizetype begin = lineStartOf(text, end - 1);
        const QStringView line = QStringView(text).mid(begin, end - begin);
        if (begin <= startEnd) {
            place.indent = endIndent + step;
            return place;
        }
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
