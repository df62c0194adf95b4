#pragma once

#include <QString>
#include <QStringView>

#include <map>
#include <vector>

// A reading of a skin's elements by their lines, the tests' own: tags found by their brackets,
// comments, declarations and character data passed over, quoted attribute values allowed to
// hold any character. It shares nothing with the editor's block markers, so that it can judge
// them.
namespace ElementLines {

struct Reading
{
    // For each line that begins with an end tag, the line where its element's start tag
    // begins. Lines of end tags that close nothing open are left out, and so are those of
    // elements holding a tag in a comment or character data: the editor's block markers read
    // lines, not comments, and count such a tag.
    std::map<int, int> startOfClosingLine;
    // For each line, the line where the start tag of the innermost element open at the line's
    // start begins: -1 where none is open, -2 where that element holds a tag in a comment or
    // character data.
    std::vector<int> openAtLineStart;
};

inline Reading Read(const QString& text)
{
    Reading reading;
    struct Open
    {
        QString name;
        int line = 0;
        bool hidesATag = false;
    };
    std::vector<Open> open;
    int line = 0;
    // The lines from the reading's last line on up to `to` start with what is open now.
    const auto reachLine = [&reading, &open](int to) {
        while (int(reading.openAtLineStart.size()) <= to)
            reading.openAtLineStart.push_back(open.empty()            ? -1
                                              : open.back().hidesATag ? -2
                                                                      : open.back().line);
    };
    reachLine(0);
    const auto newLine = [&line, &reachLine] { reachLine(++line); };
    const auto skipTo = [&text, &newLine, &open](qsizetype from, const QString& end) {
        const qsizetype at = text.indexOf(end, from);
        const qsizetype stop = at < 0 ? text.size() : at + end.size();
        const QStringView skipped = QStringView(text).mid(from + 1, stop - from - 1);
        if (skipped.contains(u'<'))
            for (Open& o : open)
                o.hidesATag = true;
        for (const QChar c : skipped)
            if (c == u'\n')
                newLine();
        return stop;
    };
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u'\n') {
            newLine();
            ++i;
            continue;
        }
        if (c != u'<') {
            ++i;
            continue;
        }
        const QStringView rest = QStringView(text).mid(i);
        if (rest.startsWith(u"<!--")) {
            i = skipTo(i, QStringLiteral("-->"));
        } else if (rest.startsWith(u"<![CDATA[")) {
            i = skipTo(i, QStringLiteral("]]>"));
        } else if (rest.startsWith(u"<?") || rest.startsWith(u"<!")) {
            i = skipTo(i, QStringLiteral(">"));
        } else {
            const bool end = rest.startsWith(u"</");
            const int first = line;
            qsizetype j = i + (end ? 2 : 1);
            const qsizetype nameStart = j;
            while (j < text.size() && !text.at(j).isSpace() && text.at(j) != u'>' && text.at(j) != u'/')
                ++j;
            const QString name = text.mid(nameStart, j - nameStart);
            QChar quote;
            // The lines the tag goes on over start inside it, with what was open before it.
            while (j < text.size() && (!quote.isNull() || text.at(j) != u'>')) {
                if (text.at(j) == u'\n')
                    newLine();
                if (!quote.isNull() && text.at(j) == quote)
                    quote = QChar();
                else if (quote.isNull() && (text.at(j) == u'"' || text.at(j) == u'\''))
                    quote = text.at(j);
                ++j;
            }
            const bool selfClosing = j > i && j < text.size() && text.at(j - 1) == u'/';
            if (end) {
                const qsizetype lineStart = text.lastIndexOf(u'\n', i - 1) + 1;
                const bool firstOnLine = QStringView(text).mid(lineStart, i - lineStart).trimmed().isEmpty();
                if (!open.empty() && open.back().name == name) {
                    if (firstOnLine && open.back().line < first && !open.back().hidesATag)
                        reading.startOfClosingLine[first] = open.back().line;
                    open.pop_back();
                }
            } else if (!selfClosing) {
                open.push_back({name, first});
            }
            i = j + 1;
        }
    }
    return reading;
}

inline std::map<int, int> StartLinesOfClosingLines(const QString& text)
{
    return Read(text).startOfClosingLine;
}

inline QString LeadingWhitespace(const QString& line)
{
    qsizetype n = 0;
    while (n < line.size() && (line.at(n) == u' ' || line.at(n) == u'\t'))
        ++n;
    return line.left(n);
}

} // namespace ElementLines
