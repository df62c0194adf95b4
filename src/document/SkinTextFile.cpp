#include "document/SkinTextFile.h"

#include "platform/TextFile.h"
#include "skin/Module1.h"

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

} // namespace

QStringList Lines(const QString& text)
{
    return TextFile::SplitLines(text);
}

bool IsSiblingToolLine(const QString& line, int index, int last)
{
    return index > last * 95.0 / 100.0 && line.startsWith(QLatin1String("==")) &&
           line.endsWith(QLatin1Char('=')) && line.size() > 30 && !line.contains(QLatin1Char(' '));
}

bool IsSignatureLine(const QString& line)
{
    return line.contains(QLatin1String(SignatureMark), Qt::CaseInsensitive);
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

ReadResult Read(const QString& fileText, bool recoveryCopy)
{
    ReadResult result;
    QStringList lines = Lines(recoveryCopy ? fileText : UnescapeAmpersands(fileText));
    if (recoveryCopy) {
        result.recovered = true;
        result.documentPath = lines.isEmpty() ? QString() : lines.takeFirst();
    }
    const int last = static_cast<int>(lines.size()) - 1;
    QStringList kept;
    QStringList sibling;
    for (int i = 0; i <= last; ++i) {
        const QString& line = lines.at(i);
        if (IsSignatureLine(line))
            continue;
        if (IsSiblingToolLine(line, i, last))
            sibling.append(line);
        else
            kept.append(line);
    }
    result.text = kept.join(Module1::RC);
    result.siblingData = sibling.join(Module1::RC);
    return result;
}

void InsertTopSignature(QStringList& lines)
{
    if (lines.size() <= 3)
        return;
    qsizetype at = 4;
    if (lines.at(2).isEmpty())
        at = 2;
    else if (lines.at(3).isEmpty())
        at = 3;
    // A line of its own inside a tag (a start tag wrapped over several lines), a comment, or
    // before the root element would make the file no XML: the signature goes to the next line
    // that starts inside the root element, outside any tag or comment.
    bool anyTag = false;
    for (const QString& line : std::as_const(lines))
        anyTag = anyTag || line.contains(QLatin1Char('<'));
    enum class In { Text, Tag, Comment };
    In state = In::Text;
    QChar quote;
    bool elementTag = false;
    bool rootOpened = !anyTag;
    for (qsizetype line = 0; line < lines.size(); ++line) {
        if (line >= at && state == In::Text && rootOpened)
            break;
        const QString& text = lines.at(line);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (state == In::Comment) {
                if (text.mid(i, 3) == QLatin1String("-->")) {
                    state = In::Text;
                    i += 2;
                }
            } else if (state == In::Tag) {
                if (!quote.isNull()) {
                    if (c == quote)
                        quote = QChar();
                } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                    quote = c;
                } else if (c == QLatin1Char('>')) {
                    state = In::Text;
                    rootOpened = rootOpened || elementTag;
                }
            } else if (text.mid(i, 4) == QLatin1String("<!--")) {
                state = In::Comment;
                i += 3;
            } else if (c == QLatin1Char('<')) {
                state = In::Tag;
                elementTag = i + 1 < text.size() && text.at(i + 1).isLetter();
            }
        }
        if (line + 1 > at)
            at = line + 1;
    }
    lines.insert(qMin(at, lines.size()), QString::fromLatin1(Signature));
}

QStringList WriteLines(const QString& editorText, bool remote, bool project, const QString& siblingData)
{
    QStringList lines = Lines(editorText);
    const QString signature = QString::fromLatin1(Signature);
    if (!remote)
        InsertTopSignature(lines);

    QStringList out;
    out.reserve(lines.size() + 4);
    bool pendingSignature = false;
    bool afterEnd = false;
    // Inside a skin start tag wrapped over lines: the page's signature waits for its ">".
    bool inSkinTag = false;
    const auto closesTag = [](const QString& line, qsizetype from) {
        QChar quote;
        for (qsizetype i = from; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                return true;
            }
        }
        return false;
    };
    for (const QString& line : lines) {
        if (pendingSignature && !inSkinTag) {
            out.append(signature);
            pendingSignature = false;
        }
        if (inSkinTag && closesTag(line, 0))
            inSkinTag = false;
        const qsizetype skinAt = line.indexOf(QLatin1String("<skin"), 0, Qt::CaseInsensitive);
        if (remote && !project && skinAt >= 0) {
            pendingSignature = true;
            inSkinTag = !closesTag(line, skinAt);
        }
        if (isClosingSkinLine(line)) {
            out.append(signature);
            if (!siblingData.isEmpty())
                out.append(Lines(siblingData));
            afterEnd = true;
        }
        if (afterEnd && line.trimmed().isEmpty())
            continue;
        out.append(EscapeBareAmpersands(line));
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
