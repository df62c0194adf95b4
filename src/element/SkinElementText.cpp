/*
 * Answers small questions about tags and lines in text that may be malformed. The tag functions
 * each build a SkinMarkup over the string they are given and copy out what they need, so no state
 * is kept between calls. An offset from FindTag can be passed to TagAt, and the tag that returns
 * to Attribute.
 */
#include "element/SkinElementText.h"

#include "element/SkinMarkup.h"

#include <QRegularExpression>

namespace SkinElementText {

int FindTag(const QString& text, const QString& name, int from)
{
    if (name.isEmpty())
        return -1;
    const SkinMarkup markup(text);
    for (std::optional<SkinMarkup::Markup> m = markup.next(from); m; m = markup.next(m->end))
        if ((m->kind == SkinMarkup::Kind::StartTag || m->kind == SkinMarkup::Kind::EmptyTag) &&
            markup.name(*m).compare(name, Qt::CaseInsensitive) == 0)
            return int(m->start);
    return -1;
}

QString TagAt(const QString& text, int start)
{
    if (start < 0 || start >= text.size())
        return QString();
    // Away from a "<" there is no tag to parse, so the first ">" ends the piece, even one inside
    // quotes.
    if (text.at(start) != QLatin1Char('<')) {
        const int end = int(text.indexOf(QLatin1Char('>'), start));
        return end < 0 ? text.mid(start) : text.mid(start, end - start + 1);
    }
    const SkinMarkup::Markup tag = SkinMarkup(text).at(start);
    return text.mid(start, tag.end - start);
}

std::optional<QString> Attribute(const QString& tag, const QString& name)
{
    const SkinMarkup markup(tag);
    const qsizetype lt = tag.indexOf(QLatin1Char('<'));
    if (lt < 0)
        return std::nullopt;
    const SkinMarkup::Markup read = markup.at(lt);
    const SkinMarkup::Attribute* attribute = markup.attribute(read, name);
    // A negative valueStart marks a name written without "=", which is reported like a missing
    // attribute.
    if (!attribute || attribute->valueStart < 0)
        return std::nullopt;
    // A quote inside a value without quotes leaves no telling where the value ends.
    const QStringView raw = markup.raw(*attribute);
    if (attribute->quote.isNull() && (raw.contains(QLatin1Char('"')) || raw.contains(QLatin1Char('\''))))
        return std::nullopt;
    return raw.toString();
}

QString FirstTagName(const QString& line)
{
    const SkinMarkup markup(line);
    // Text before the first "<" is passed over, and an end tag gives its name too.
    const std::optional<SkinMarkup::Markup> first = markup.next(0);
    return first ? markup.name(*first).toString() : QString();
}

QStringList Lines(const QString& text)
{
    // CR LF must be tried first, or "a\r\nb" would split into three lines instead of two.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineEnd);
}

QString ReplaceFirst(const QString& text, const QString& placeholder, const QString& value)
{
    QString result = text;
    // The search runs once, before the insertion, so a value that itself contains the placeholder
    // is not expanded again.
    const int at = result.indexOf(placeholder);
    if (at >= 0)
        result.replace(at, placeholder.size(), value);
    return result;
}

} // namespace SkinElementText
