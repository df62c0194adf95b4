/*
 * Finds where tags end in markup that may be incomplete, and blanks the parts that must not be
 * taken for tags. CloseOf works on one text and lets a quoted value run across line ends, while
 * Find works on separate lines and accepts a quoted value only within its line. BlankComments
 * keeps length and line breaks, so positions in its result also hold in the source text.
 */
#include "skin/TagExtent.h"

namespace TagExtent {

qsizetype CloseOf(const QString& text, qsizetype from, QChar* openQuote)
{
    QChar quote;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Inside a value only the same quote ends it, so in a="x>y"> the result is the last
        // character, index 7.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            return i;
        }
    }
    // Written only when no end was found: the quote still open, or null when none was.
    if (openQuote)
        *openQuote = quote;
    return -1;
}

namespace {

void blank(QString& text, qsizetype from, qsizetype to)
{
    for (qsizetype k = from; k < to; ++k) {
        const QChar c = text.at(k);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            text[k] = QLatin1Char(' ');
    }
}

} // namespace

QString BlankComments(const QString& text)
{
    QString result = text;
    // The next opener of each kind at or after the reading position, found again only once
    // the position has passed it; -1 when there is none, so a long text is read once.
    qsizetype comment = text.indexOf(QLatin1String("<!--"));
    qsizetype cdata = text.indexOf(QLatin1String("<![CDATA["));
    const qsizetype lastCommentEnd = text.lastIndexOf(QLatin1String("-->"));
    const qsizetype lastCdataEnd = text.lastIndexOf(QLatin1String("]]>"));
    qsizetype pos = 0;
    while (comment >= 0 || cdata >= 0) {
        // The earlier opener wins, so a "<!--" inside a CDATA section starts no comment.
        const bool isComment = cdata < 0 || (comment >= 0 && comment < cdata);
        const qsizetype start = isComment ? comment : cdata;
        const qsizetype openSize = isComment ? 4 : 9;
        const QLatin1String close = isComment ? QLatin1String("-->") : QLatin1String("]]>");
        const qsizetype last = isComment ? lastCommentEnd : lastCdataEnd;
        // An opener past the last closer cannot be closed, which spares a search to the end of the
        // text. In "<!-->" the closer at 2 overlaps the opener, so it does not count.
        const qsizetype end = start + openSize > last ? -1 : text.indexOf(close, start + openSize);
        if (end < 0) {
            // An unclosed opener stays in the text, and reading goes on right behind it.
            pos = start + openSize;
        } else {
            blank(result, start, end + close.size());
            pos = end + close.size();
        }
        if (comment >= 0 && comment < pos)
            comment = text.indexOf(QLatin1String("<!--"), pos);
        if (cdata >= 0 && cdata < pos)
            cdata = text.indexOf(QLatin1String("<![CDATA["), pos);
    }
    return result;
}

std::optional<End> Find(const QStringList& lines, int line, qsizetype column)
{
    QChar lastSeen;
    // Starts behind the given column, so the tag's own "<" may stand there.
    qsizetype k = column + 1;
    for (int i = line; i < lines.size(); ++i, k = 0) {
        const QString& text = lines.at(i);
        for (; k < text.size(); ++k) {
            const QChar c = text.at(k);
            // lastSeen skips blanks and carries over to the next line, so a "/" and a ">" on
            // separate lines still set the third value.
            if (c == QLatin1Char('>'))
                return End{i, k, lastSeen == QLatin1Char('/')};
            if (c == QLatin1Char('<'))
                return std::nullopt;
            if (c == QLatin1Char('"') || (c == QLatin1Char('\'') && lastSeen == QLatin1Char('='))) {
                const qsizetype close = text.indexOf(c, k + 1);
                if (close >= 0) {
                    k = close;
                    // The closing quote replaces what came before, so a "/" inside a value is not
                    // mistaken for the one before ">".
                    lastSeen = c;
                    continue;
                }
            }
            if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
                lastSeen = c;
        }
    }
    return std::nullopt;
}

} // namespace TagExtent
