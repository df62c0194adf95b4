#include "document/RecoveryStateFile.h"

#include <QStringList>

namespace RecoveryStateFile {

namespace {

const QLatin1String kOpening("<vxstate version=\"1\">");
const QLatin1String kClosing("</vxstate>");

struct StateEntry
{
    QStringView name;
    QStringView attribute;
    QStringView value;
};

// A line `<name attribute="value" />`; nullopt for anything else.
std::optional<StateEntry> stateEntryOf(QStringView line)
{
    if (line.size() < 3 || !line.startsWith(u'<') || !line.endsWith(u"/>"))
        return std::nullopt;
    const QStringView body = line.sliced(1, line.size() - 3).trimmed();
    const qsizetype space = body.indexOf(u' ');
    if (space <= 0)
        return std::nullopt;
    StateEntry entry;
    entry.name = body.left(space);
    const QStringView rest = body.sliced(space + 1).trimmed();
    const qsizetype equals = rest.indexOf(u'=');
    if (equals <= 0)
        return std::nullopt;
    entry.attribute = rest.left(equals);
    const QStringView quoted = rest.sliced(equals + 1);
    if (quoted.size() < 2 || quoted.front() != u'"' || quoted.back() != u'"')
        return std::nullopt;
    entry.value = quoted.sliced(1, quoted.size() - 2);
    if (entry.value.contains(u'"'))
        return std::nullopt;
    return entry;
}

// A whole number from 0 up written with digits alone, small enough for a line or an offset.
std::optional<int> stateNumber(QStringView text)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// "2|5": the numbers in their order, each once; empty for an empty value.
std::optional<QList<int>> stateNumbers(QStringView text)
{
    QList<int> out;
    if (text.isEmpty())
        return out;
    for (const QStringView piece : text.split(u'|')) {
        const std::optional<int> number = stateNumber(piece);
        if (!number)
            return std::nullopt;
        if (!out.contains(*number))
            out.append(*number);
    }
    return out;
}

bool isDigest(QStringView text)
{
    if (text.size() != 40)
        return false;
    for (const QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

QString joined(const QList<int>& numbers)
{
    QStringList out;
    for (int number : numbers)
        out << QString::number(number);
    return out.join(QLatin1Char('|'));
}

} // namespace

QString PathOf(const QString& copyPath)
{
    return copyPath + QStringLiteral(".state");
}

QString Write(const State& state)
{
    QStringList lines;
    lines << kOpening << QStringLiteral("<copy digest=\"%1\" />").arg(state.copyDigest)
          << QStringLiteral("<scrollposition value=\"%1\" />").arg(state.scrollPosition)
          << QStringLiteral("<caret value=\"%1\" />").arg(state.caret)
          << QStringLiteral("<bookmarks value=\"%1\" />").arg(joined(state.bookmarks))
          << QStringLiteral("<foldedlines value=\"%1\" />").arg(joined(state.foldedLines)) << kClosing;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

std::optional<State> Read(const QString& text)
{
    QList<QStringView> lines;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
    if (lines.size() < 2 || lines.first() != kOpening || lines.last() != kClosing)
        return std::nullopt;
    State state;
    enum Seen { Copy = 1, Scroll = 2, Caret = 4, Bookmarks = 8, Folds = 16, All = 31 };
    int seen = 0;
    const auto once = [&seen](int which) {
        if (seen & which)
            return false;
        seen |= which;
        return true;
    };
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const std::optional<StateEntry> entry = stateEntryOf(lines.at(i));
        if (!entry)
            return std::nullopt;
        const QStringView name = entry->name;
        const bool valueAttribute = entry->attribute == u"value";
        if (name == u"copy" && entry->attribute == u"digest") {
            if (!once(Copy) || !isDigest(entry->value))
                return std::nullopt;
            state.copyDigest = entry->value.toString();
        } else if (name == u"scrollposition" && valueAttribute) {
            const std::optional<int> number = stateNumber(entry->value);
            if (!once(Scroll) || !number)
                return std::nullopt;
            state.scrollPosition = *number;
        } else if (name == u"caret" && valueAttribute) {
            const std::optional<int> number = stateNumber(entry->value);
            if (!once(Caret) || !number)
                return std::nullopt;
            state.caret = *number;
        } else if (name == u"bookmarks" && valueAttribute) {
            std::optional<QList<int>> numbers = stateNumbers(entry->value);
            if (!once(Bookmarks) || !numbers)
                return std::nullopt;
            state.bookmarks = std::move(*numbers);
        } else if (name == u"foldedlines" && valueAttribute) {
            std::optional<QList<int>> numbers = stateNumbers(entry->value);
            if (!once(Folds) || !numbers)
                return std::nullopt;
            state.foldedLines = std::move(*numbers);
        } else {
            return std::nullopt;
        }
    }
    if (seen != All)
        return std::nullopt;
    return state;
}

} // namespace RecoveryStateFile
