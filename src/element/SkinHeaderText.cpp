#include "element/SkinHeaderText.h"

#include "element/ElementText.h"
#include "element/RootExtent.h"
#include "element/SkinMarkup.h"
#include "skin/TagExtent.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

// The end of the tag that starts at from (just past its ">"), quoted values skipped; -1 when
// the tag is not closed.
int tagEnd(const QString& text, int from)
{
    const qsizetype close = TagExtent::CloseOf(text, from);
    return close < 0 ? -1 : int(close) + 1;
}

// Past the blanks, comments and stray text (a letter typed between two lines) from `from` on:
// what may stand between the header's children.
int skipBlanksAndComments(const QString& text, int from, QList<QPair<int, int>>& strays)
{
    for (;;) {
        const int run = from;
        while (from < text.size() && text.at(from) != QLatin1Char('<'))
            ++from;
        if (!QStringView(text).mid(run, from - run).trimmed().isEmpty())
            strays.append({run, from - run});
        if (!QStringView(text).mid(from).startsWith(QLatin1String("<!--")))
            return from;
        const qsizetype close = text.indexOf(QLatin1String("-->"), from + 4);
        if (close < 0)
            return from;
        from = static_cast<int>(close) + 3;
    }
}

// Whether the text from `from` to `to` holds nothing but blanks, comments, instructions (the XML
// declaration among them) and declarations, and, where a name is given, at most one end tag of
// that name: what may stand beside a root holding no element.
bool onlyBesideTheRoot(const QString& text, qsizetype from, qsizetype to, QStringView endTag = {})
{
    const SkinMarkup markup(text, SkinMarkup::Attributes::Skipped);
    bool ended = false;
    qsizetype at = from;
    while (at < to) {
        const QChar c = text.at(at);
        if (c.isSpace() || c == QChar(0xFEFF)) {
            ++at;
            continue;
        }
        if (c != QLatin1Char('<'))
            return false;
        const SkinMarkup::Markup read = markup.at(at);
        if (read.end > to || read.end <= at)
            return false;
        switch (read.kind) {
        case SkinMarkup::Kind::Comment:
        case SkinMarkup::Kind::Instruction:
        case SkinMarkup::Kind::Declaration:
            break;
        case SkinMarkup::Kind::EndTag:
            if (endTag.isEmpty() || ended || markup.name(read).compare(endTag, Qt::CaseInsensitive) != 0)
                return false;
            ended = true;
            break;
        default:
            return false;
        }
        at = read.end;
    }
    return true;
}

int lineStartOf(const QString& text, int at)
{
    while (at > 0 && text.at(at - 1) != QLatin1Char('\n') && text.at(at - 1) != QLatin1Char('\r'))
        --at;
    return at;
}

// The blanks that begin the line of at, when nothing else stands before at on its line; empty
// otherwise.
QString ownLineIndent(const QString& text, int at)
{
    const int from = lineStartOf(text, at);
    const QString ahead = text.mid(from, at - from);
    return ahead.trimmed().isEmpty() ? ahead : QString();
}

} // namespace

bool SkinHeaderText::RootComesFirst(const QString& head)
{
    const SkinMarkup markup(head, SkinMarkup::Attributes::Skipped);
    for (std::optional<SkinMarkup::Markup> read = markup.next(0); read; read = markup.next(read->end)) {
        if (read->kind == SkinMarkup::Kind::StartTag || read->kind == SkinMarkup::Kind::EmptyTag) {
            // A tag the beginning cuts short ("<sk") may still be the root's: the whole text tells.
            if (!read->closed && read->end >= head.size())
                return true;
            return markup.name(*read).compare(QLatin1String("skin"), Qt::CaseInsensitive) == 0;
        }
        if (read->end <= read->start)
            break;
    }
    return true;
}

SkinHeaderText::Span SkinHeaderText::Find(const QString& text)
{
    Span span;
    static const QRegularExpression skinTag(QStringLiteral("<skin(?=[\\s>/])"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = skinTag.match(text);
    if (!match.hasMatch())
        return span;
    const int start = static_cast<int>(match.capturedStart());
    int end = tagEnd(text, start);
    if (end < 0)
        return span;
    span.tagLength = end - start;
    span.selfClosing = text.at(end - 2) == QLatin1Char('/');
    // The header children the grid writes, as far as they follow one another (comments and stray
    // text between them aside); a root that closes its own tag has none.
    static const QRegularExpression headerChild(
        QStringLiteral("\\G<(copyright2|copyright|tooltip|init)(?=[\\s>/])"),
        QRegularExpression::CaseInsensitiveOption);
    while (!span.selfClosing) {
        QList<QPair<int, int>> strays;
        const int at = skipBlanksAndComments(text, end, strays);
        const QRegularExpressionMatch child = headerChild.match(text, at);
        if (!child.hasMatch())
            break;
        int childEnd = tagEnd(text, at);
        if (childEnd < 0)
            break;
        if (text.at(childEnd - 2) != QLatin1Char('/')) {
            const QString close = QStringLiteral("</") + child.captured(1);
            const int closing = static_cast<int>(text.indexOf(close, childEnd, Qt::CaseInsensitive));
            if (closing < 0)
                break;
            childEnd = tagEnd(text, closing);
            if (childEnd < 0)
                break;
        }
        end = childEnd;
        span.lastChild = at;
        span.strays += strays;
    }
    // A text that holds nothing but the header is a bare one.
    const QString before = text.left(start).trimmed();
    const QString after = text.mid(end).trimmed();
    const bool bareHeader = before.isEmpty() && (after.isEmpty() || after.compare(QLatin1String("</skin>"),
                                                                                  Qt::CaseInsensitive) == 0);
    span.found = !bareHeader;
    span.headerOnly = bareHeader || (onlyBesideTheRoot(text, 0, start) &&
                                     onlyBesideTheRoot(text, end, text.size(), u"skin"));
    span.start = start;
    span.length = end - start;
    return span;
}

QStringList SkinHeaderText::RootAttributes()
{
    return {QStringLiteral("name"),   QStringLiteral("version"), QStringLiteral("width"),
            QStringLiteral("height"), QStringLiteral("nbdecks"), QStringLiteral("iremote")};
}

QList<TextReplacement> SkinHeaderText::PictureSize(const QString& text, int width, int height)
{
    QList<TextReplacement> edits;
    const Span span = Find(text);
    if (span.tagLength <= 0 || span.selfClosing)
        return edits;
    const QString tag = text.left(span.start + span.tagLength) + QStringLiteral("</skin>");
    const std::optional<ElementText::Node> skin = ElementText::Read(tag, span.start);
    if (!skin || skin->start != span.start)
        return edits;
    // Both written, as the skin grid writes them: each that is no size of its own takes the
    // picture's.
    const QPair<const char*, int> sizes[] = {{"width", width}, {"height", height}};
    for (const auto& [name, number] : sizes)
        if (!skin->attribute(QLatin1String(name)))
            return edits;
    for (const auto& [name, number] : sizes) {
        const ElementText::Attribute* written = skin->attribute(QLatin1String(name));
        const QString own = written->value.trimmed();
        if (!own.isEmpty() && own != QLatin1String("1"))
            continue;
        QString value = QString::number(number);
        if (written->quote.isNull())
            value = QLatin1Char('"') + value + QLatin1Char('"');
        edits.append({written->valueStart, written->valueEnd - written->valueStart, value});
    }
    std::sort(edits.begin(), edits.end(),
              [](const TextReplacement& a, const TextReplacement& b) { return a.offset < b.offset; });
    return edits;
}

TextReplacement SkinHeaderText::OpenRoot(const QString& text, const Span& span)
{
    const int tagEnd = span.start + span.tagLength;
    if (!span.selfClosing || span.tagLength < 2)
        return {tagEnd, 0, QString()};
    int slash = tagEnd - 2;
    int blanks = slash;
    while (blanks > span.start &&
           (text.at(blanks - 1) == QLatin1Char(' ') || text.at(blanks - 1) == QLatin1Char('\t')))
        --blanks;
    const QChar ahead = text.at(blanks - 1);
    if (ahead != QLatin1Char('\n') && ahead != QLatin1Char('\r'))
        slash = blanks;
    return {slash, tagEnd - slash, QStringLiteral(">")};
}

SkinHeaderText::FirstElementPlace SkinHeaderText::FirstElement(const QString& text, int caret,
                                                               const QString& step, const QString& lineEnd)
{
    FirstElementPlace place;
    const Span span = Find(text);
    if (!span.headerOnly || span.tagLength <= 0)
        return place;
    const int tagEnd = span.start + span.tagLength;
    const int headerEnd = span.start + span.length;
    const QString rootIndent = ownLineIndent(text, span.start);
    // Among the header's children where they begin their lines, else one step deeper than the
    // root's start tag.
    place.indent = rootIndent + step;
    if (span.lastChild > tagEnd && lineStartOf(text, span.lastChild) >= tagEnd) {
        const int from = lineStartOf(text, span.lastChild);
        const QString ahead = text.mid(from, span.lastChild - from);
        if (ahead.trimmed().isEmpty())
            place.indent = ahead;
    }
    if (span.selfClosing) {
        // "<skin .../>" opened, and its end tag comes after the element.
        const TextReplacement opened = OpenRoot(text, span);
        place.found = true;
        place.offset = opened.offset;
        place.length = opened.length;
        place.before = QLatin1Char('>') + lineEnd + place.indent;
        place.after = lineEnd + rootIndent + QStringLiteral("</skin>");
        return place;
    }
    const RootExtent::Span root = RootExtent::Find(text);
    const bool closed = root.found && root.start == span.start && root.endTag >= headerEnd;
    // Inside the root after the header the caret's place holds.
    if (caret > headerEnd && (!closed || caret <= root.endTag))
        return place;
    place.found = true;
    if (!closed) {
        // A root never closed: the element follows its header.
        place.offset = headerEnd;
        place.before = lineEnd + place.indent;
        return place;
    }
    const int endTag = static_cast<int>(root.endTag);
    const int endLine = lineStartOf(text, endTag);
    if (text.mid(endLine, endTag - endLine).trimmed().isEmpty() && endLine > headerEnd) {
        // The end tag on a line of its own: the element takes a line before it.
        place.offset = endLine;
        place.before = place.indent;
        place.after = lineEnd;
        return place;
    }
    // The end tag after other text on its line (the whole root on one line): the element and
    // the end tag each take a line of their own, the blanks before the end tag replaced.
    int blanks = endTag;
    while (blanks > headerEnd &&
           (text.at(blanks - 1) == QLatin1Char(' ') || text.at(blanks - 1) == QLatin1Char('\t')))
        --blanks;
    place.offset = blanks;
    place.length = endTag - blanks;
    place.before = lineEnd + place.indent;
    place.after = lineEnd + rootIndent;
    return place;
}
