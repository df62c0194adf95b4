#include "element/SkinElementText.h"

#include <QRegularExpression>

namespace SkinElementText {

namespace {

bool endsName(QChar c)
{
    return c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('>');
}

} // namespace

int FindTag(const QString& text, const QString& name, int from)
{
    if (name.isEmpty())
        return -1;
    const QString open = QLatin1Char('<') + name;
    int at = text.indexOf(open, qMax(0, from), Qt::CaseInsensitive);
    while (at >= 0) {
        const int after = at + open.size();
        if (after >= text.size() || endsName(text.at(after)))
            return at;
        at = text.indexOf(open, at + 1, Qt::CaseInsensitive);
    }
    return -1;
}

QString TagAt(const QString& text, int start)
{
    if (start < 0 || start >= text.size())
        return QString();
    const int end = text.indexOf(QLatin1Char('>'), start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start + 1);
}

std::optional<QString> Attribute(const QString& tag, const QString& name)
{
    const QString key = name + QStringLiteral("=\"");
    int at = tag.indexOf(key, 0, Qt::CaseInsensitive);
    while (at >= 0) {
        // "x=" inside "max=" or "index=" is another attribute.
        if (at > 0 && tag.at(at - 1).isSpace()) {
            const int start = at + key.size();
            const int end = tag.indexOf(QLatin1Char('"'), start);
            return end < 0 ? tag.mid(start) : tag.mid(start, end - start);
        }
        at = tag.indexOf(key, at + 1, Qt::CaseInsensitive);
    }
    return std::nullopt;
}

QString FirstTagName(const QString& line)
{
    const int open = line.indexOf(QLatin1Char('<'));
    if (open < 0)
        return QString();
    int end = open + 1;
    while (end < line.size() && !endsName(line.at(end)) && line.at(end) != QLatin1Char('<'))
        ++end;
    return line.mid(open + 1, end - open - 1);
}

QStringList Lines(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineEnd);
}

QString ReplaceFirst(const QString& text, const QString& placeholder, const QString& value)
{
    QString result = text;
    const int at = result.indexOf(placeholder);
    if (at >= 0)
        result.replace(at, placeholder.size(), value);
    return result;
}

} // namespace SkinElementText
