#include "document/SkinTextFile.h"

#include "platform/TextFile.h"
#include "skin/Module1.h"

#include <cstring>

namespace SkinTextFile {

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u':';
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || c.isDigit() || c == u'-' || c == u'.';
}

// Length of the entity or character reference that starts at text[at] ("&" included), or 0.
qsizetype referenceLength(const QString& text, qsizetype at)
{
    const qsizetype n = text.size();
    qsizetype i = at + 1;
    if (i < n && text.at(i) == u'#') {
        ++i;
        const bool hex = i < n && (text.at(i) == u'x' || text.at(i) == u'X');
        if (hex)
            ++i;
        const auto isDigit = [hex](QChar d) {
            const char16_t u = d.unicode();
            return (u >= u'0' && u <= u'9') ||
                   (hex && ((u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')));
        };
        const qsizetype digits = i;
        while (i < n && isDigit(text.at(i)))
            ++i;
        if (i == digits)
            return 0;
    } else {
        if (i >= n || !isNameStart(text.at(i)))
            return 0;
        while (i < n && isNameChar(text.at(i)))
            ++i;
    }
    return i < n && text.at(i) == u';' ? i + 1 - at : 0;
}

bool isClosingSkinLine(const QString& line)
{
    return line.trimmed().compare(QLatin1String("</Skin>"), Qt::CaseInsensitive) == 0;
}

// How a line of the text starts: the number of elements open around its first character, and
// whether that character stands in text rather than in a tag, a comment, a CDATA section, a
// processing instruction or a document type declaration.
struct LineStart
{
    int depth = 0;
    bool inText = true;
    // The element around depth 1 is the text's root: the only element at the top, and no end
    // tag there closes an element whose start tag the text lacks.
    bool rooted = true;

    // A line of its own here is text of the root element itself, which every XML reader takes.
    bool rightInsideRoot() const { return inText && depth == 1 && rooted; }
};

// One entry for each line and one for the end of the text. A text without any tag is all
// inside its root; a text whose root has no start tag (or that holds several elements at the
// top) has no line inside a root.
QList<LineStart> lineStarts(const QStringList& lines)
{
    bool anyTag = false;
    for (const QString& line : lines)
        anyTag = anyTag || line.contains(QLatin1Char('<'));
    enum class In { Text, Tag, Comment, CData, Instruction, Declaration };
    In state = In::Text;
    QChar quote;
    // True when c opens or closes a quoted value, or stands inside one.
    const auto inQuotes = [&quote](QChar c) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            return true;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            return true;
        }
        return false;
    };
    bool elementTag = false;
    bool endTag = false;
    // The tag's name, and the name of the first element at the top (the root, when the text has
    // its start tag).
    QStringView tagName;
    QString rootName;
    QChar tagLast;
    // Inside a document type declaration: the brackets of its internal subset.
    int brackets = 0;
    int depth = anyTag ? 0 : 1;
    int topElements = 0;
    bool strayEndTag = false;
    QList<LineStart> starts;
    starts.reserve(lines.size() + 1);
    for (const QString& text : lines) {
        starts.append({depth, state == In::Text});
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            switch (state) {
            case In::Comment:
            case In::CData:
            case In::Instruction: {
                const QLatin1String end(state == In::Comment ? "-->" : state == In::CData ? "]]>" : "?>");
                if (QStringView(text).sliced(i).startsWith(end)) {
                    state = In::Text;
                    i += end.size() - 1;
                }
                break;
            }
            case In::Declaration:
                if (inQuotes(c))
                    break;
                if (c == u'[')
                    ++brackets;
                else if (c == u']')
                    brackets = qMax(0, brackets - 1);
                else if (c == u'>' && brackets == 0)
                    state = In::Text;
                break;
            case In::Tag:
                if (!inQuotes(c) && c == u'>') {
                    state = In::Text;
                    if (endTag) {
                        // A second end tag of the root is no sign of a lost start tag.
                        strayEndTag = strayEndTag ||
                                      (depth == 0 && tagName.compare(rootName, Qt::CaseInsensitive) != 0);
                        depth = qMax(0, depth - 1);
                    } else if (elementTag) {
                        if (depth == 0 && topElements++ == 0)
                            rootName = tagName.toString();
                        if (tagLast != u'/')
                            ++depth;
                    }
                }
                tagLast = c;
                break;
            case In::Text: {
                const QStringView rest = QStringView(text).sliced(i);
                if (rest.startsWith(QLatin1String("<!--"))) {
                    state = In::Comment;
                    i += 3;
                } else if (rest.startsWith(QLatin1String("<![CDATA["))) {
                    state = In::CData;
                    i += 8;
                } else if (rest.startsWith(QLatin1String("<?"))) {
                    state = In::Instruction;
                    i += 1;
                } else if (rest.startsWith(QLatin1String("<!"))) {
                    state = In::Declaration;
                    brackets = 0;
                    i += 1;
                } else if (c == u'<') {
                    state = In::Tag;
                    elementTag = i + 1 < text.size() && text.at(i + 1).isLetter();
                    endTag = i + 1 < text.size() && text.at(i + 1) == u'/';
                    tagLast = c;
                    const qsizetype nameStart = i + (endTag ? 2 : 1);
                    qsizetype nameEnd = nameStart;
                    while (nameEnd < text.size() && isNameChar(text.at(nameEnd)))
                        ++nameEnd;
                    tagName = QStringView(text).mid(nameStart, nameEnd - nameStart);
                }
                break;
            }
            }
        }
    }
    starts.append({depth, state == In::Text});
    if (topElements > 1 || strayEndTag)
        for (LineStart& start : starts)
            start.rooted = false;
    return starts;
}

} // namespace

QStringList Lines(const QString& text)
{
    return TextFile::SplitLines(text);
}

bool IsSiblingToolLine(QStringView line, int index, int last)
{
    return index > last * 95.0 / 100.0 && line.startsWith(QLatin1String("==")) &&
           line.endsWith(QLatin1Char('=')) && line.size() > 30 && !line.contains(QLatin1Char(' '));
}

bool IsSignatureLine(QStringView line)
{
    const QStringView text = line.trimmed();
    return text.compare(QLatin1String(Signature), Qt::CaseInsensitive) == 0 ||
           text.compare(QLatin1String(SignatureMark), Qt::CaseInsensitive) == 0;
}

QString UnescapeAmpersands(const QString& text)
{
    QString out = text;
    out.replace(QLatin1String("&amp;"), QLatin1String("&"), Qt::CaseInsensitive);
    return out;
}

QString EscapeBareAmpersands(const QString& line)
{
    if (!line.contains(QLatin1Char('&')))
        return line;
    QString out;
    out.reserve(line.size() + 16);
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u'&' && referenceLength(line, i) == 0)
            out += QLatin1String("&amp;");
        else
            out += c;
    }
    return out;
}

ReadResult Read(QString fileText, bool recoveryCopy)
{
    // The lines are rewritten in place, in the file text's own memory: the editor text is never
    // longer than the file text (a line end becomes one "\n", "&amp;" one "&"), so what is
    // written never overtakes what is still to be read, and a 30 MB skin costs no second copy.
    ReadResult result;
    if (recoveryCopy)
        result.recovered = true;
    const qsizetype n = fileText.size();
    if (n == 0)
        return result;
    QChar* d = fileText.data();
    const auto lineEnd = [d, n](qsizetype from, qsizetype& delimiter) {
        qsizetype i = from;
        while (i < n && d[i] != u'\n' && d[i] != u'\r')
            ++i;
        delimiter = i >= n ? 0 : (d[i] == u'\r' && i + 1 < n && d[i + 1] == u'\n' ? 2 : 1);
        return i;
    };
    // The sibling tool's lines are known by their place among all lines: count them first.
    int count = 1;
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] == u'\n' || d[i] == u'\r') {
            ++count;
            if (d[i] == u'\r' && i + 1 < n && d[i + 1] == u'\n')
                ++i;
        }
    }
    qsizetype read = 0;
    if (recoveryCopy) {
        qsizetype delimiter = 0;
        const qsizetype end = lineEnd(0, delimiter);
        result.documentPath = QString(d, end);
        --count;
        if (delimiter == 0) {
            result.text.clear();
            return result;
        }
        read = end + delimiter;
    }
    const int last = count - 1;
    static const QLatin1String amp("amp;");
    qsizetype written = 0;
    bool anyKept = false;
    QStringList sibling;
    // The end of each kept line, as the file had it.
    QStringList ends;
    static const QString kLf = QStringLiteral("\n");
    static const QString kCrLf = QStringLiteral("\r\n");
    static const QString kCr = QStringLiteral("\r");
    for (int index = 0;; ++index) {
        qsizetype delimiter = 0;
        const qsizetype end = lineEnd(read, delimiter);
        const QString ending = delimiter == 2    ? kCrLf
                               : delimiter == 0  ? QString()
                               : d[end] == u'\r' ? kCr
                                                 : kLf;
        const qsizetype mark = written;
        if (anyKept)
            d[written++] = u'\n';
        const qsizetype start = written;
        if (recoveryCopy) {
            std::memmove(d + written, d + read, static_cast<size_t>(end - read) * sizeof(QChar));
            written += end - read;
        } else {
            for (qsizetype i = read; i < end; ++i) {
                d[written++] = d[i];
                if (d[i] == u'&' && end - i > 4 &&
                    QStringView(d + i + 1, 4).compare(amp, Qt::CaseInsensitive) == 0)
                    i += 4;
            }
        }
        const QStringView line(d + start, written - start);
        if (IsSignatureLine(line)) {
            written = mark;
        } else if (IsSiblingToolLine(line, index, last)) {
            sibling.append(line.toString());
            written = mark;
        } else {
            anyKept = true;
            ends.append(ending);
        }
        if (delimiter == 0)
            break;
        read = end + delimiter;
    }
    fileText.truncate(written);
    result.text = std::move(fileText);
    result.siblingData = sibling.join(Module1::RC);
    if (!recoveryCopy)
        result.lineEnds = LineEnds::Read(result.text, ends);
    return result;
}

qsizetype InsertTopSignature(QStringList& lines)
{
    if (lines.size() <= 3)
        return -1;
    qsizetype at = 4;
    if (lines.at(2).isEmpty())
        at = 2;
    else if (lines.at(3).isEmpty())
        at = 3;
    // A line of its own inside a tag (a start tag wrapped over several lines), a comment, or
    // before the root element would make the file no XML: the signature goes to the next line
    // that starts inside the root element, outside any tag or comment. Inside another element
    // it would become part of that element, and after the root's end it would be text outside
    // the root, which no XML reader takes: it goes back to the first line that starts right
    // inside the root element, after the root's start tag.
    const QList<LineStart> starts = lineStarts(lines);
    qsizetype firstInRoot = -1;
    for (qsizetype line = 0;; ++line) {
        const LineStart& start = starts.at(line);
        if (start.rightInsideRoot()) {
            if (firstInRoot < 0)
                firstInRoot = line;
            if (line >= at) {
                at = line;
                break;
            }
        } else if (line >= at && start.depth != 1 && firstInRoot >= 0) {
            at = firstInRoot;
            break;
        }
        // No line starts inside the root element (a text of one element, or none): there is no
        // place for the signature that keeps the file XML, so it has none at the top.
        if (line == lines.size())
            return -1;
    }
    lines.insert(at, QString::fromLatin1(Signature));
    return at;
}

QStringList WriteLines(const QString& editorText, bool remote, bool project, const QString& siblingData,
                       QList<qsizetype>* sources)
{
    QStringList lines = Lines(editorText);
    const QString signature = QString::fromLatin1(Signature);
    const qsizetype top = remote ? -1 : InsertTopSignature(lines);
    // The editor's line each output line comes from; -1 for the lines the file adds.
    const auto from = [top](qsizetype index) {
        return top < 0 || index < top ? index : index == top ? -1 : index - 1;
    };
    if (sources)
        sources->clear();
    const auto add = [sources](QStringList& out, const QString& line, qsizetype source) {
        out.append(line);
        if (sources)
            sources->append(source);
    };

    // A page of a remote set has its signature after each line that holds "<skin", on the next
    // line that starts right inside the root element: never inside a tag wrapped over lines, a
    // comment, a child element, before the root or after its end, so the page stays XML. Where
    // the text ends first, or after the root's end, it has none.
    QList<bool> signatureBefore(lines.size(), false);
    if (remote && !project) {
        const QList<LineStart> starts = lineStarts(lines);
        qsizetype next = -1;
        QList<qsizetype> nextInRoot(lines.size() + 1, -1);
        for (qsizetype line = lines.size() - 1; line >= 0; --line) {
            if (starts.at(line).rightInsideRoot())
                next = line;
            nextInRoot[line] = next;
        }
        for (qsizetype line = 0; line < lines.size(); ++line)
            if (lines.at(line).contains(QLatin1String("<skin"), Qt::CaseInsensitive) &&
                nextInRoot.at(line + 1) >= 0)
                signatureBefore[nextInRoot.at(line + 1)] = true;
    }

    QStringList out;
    out.reserve(lines.size() + 4);
    bool afterEnd = false;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString& line = lines.at(index);
        if (signatureBefore.at(index))
            add(out, signature, -1);
        if (isClosingSkinLine(line)) {
            add(out, signature, -1);
            if (!siblingData.isEmpty())
                for (const QString& data : Lines(siblingData))
                    add(out, data, -1);
            afterEnd = true;
        }
        if (afterEnd && line.trimmed().isEmpty())
            continue;
        add(out, EscapeBareAmpersands(line), from(index));
    }
    return out;
}

QString FileText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += Module1::RC;
    }
    return text;
}

QString WithoutLeadingMark(const QString& text)
{
    // A byte-order mark that reached the text as "?" (or as itself) is no part of the skin.
    if (text.startsWith(QLatin1Char('?')) || text.startsWith(QChar(0xFEFF)))
        return text.mid(1);
    return text;
}

QString RecoveryCopyText(const QString& documentPath, const QString& editorText)
{
    return documentPath + Module1::RC + editorText;
}

} // namespace SkinTextFile
