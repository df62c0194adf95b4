#include "skin/Indent.h"

#include "platform/TextFile.h"
#include "skin/Module1.h"

#include <vector>

namespace Indent {

QString indentation;
QStringList lines;

namespace {

// The element name of a start tag line: its first word without the "<", or for a tag
// without attributes the text between "<" and ">".
QStringView elementName(QStringView tag)
{
    for (qsizetype k = 0; k < tag.size(); ++k) {
        if (tag.at(k) == QLatin1Char(' ') || tag.at(k) == QLatin1Char('\t'))
            return tag.mid(1, k - 1);
    }
    return tag.mid(1, tag.size() - 2);
}

} // namespace

QString FixIndention(const QString& text)
{
    // Works on views of the trimmed lines and counts each line's depth, so a line is copied
    // once however deep it lies; the result is what LoadLines, DeIndent, Indent and SaveLines
    // give one after the other.
    QList<QStringView> views = TextFile::SplitLineViews(text);
    for (QStringView& view : views)
        view = view.trimmed();
    std::vector<int> depth(views.size(), 0);
    for (qsizetype i = 0; i < views.size(); ++i) {
        const QStringView line = views.at(i);
        if (!CheckFor1Tag(line) || !CheckForStartTag(line))
            continue;
        const QString endTag = QStringLiteral("</") + elementName(line).toString() + QLatin1Char('>');
        for (qsizetype j = i + 1; j < views.size(); ++j) {
            if (views.at(j).contains(endTag, Qt::CaseInsensitive))
                break;
            ++depth[j];
        }
    }
    lines.clear();
    lines.reserve(views.size());
    for (qsizetype i = 0; i < views.size(); ++i) {
        QString line;
        line.reserve(depth[i] * indentation.size() + views.at(i).size());
        for (int d = 0; d < depth[i]; ++d)
            line += indentation;
        line += views.at(i);
        lines.append(line);
    }
    return lines.join(Module1::RC);
}

void LoadLines(const QString& text)
{
    lines = TextFile::SplitLines(text);
}

void DeIndent(QString& text)
{
    for (QString& line : lines)
        line = line.trimmed();
    text = lines.join(Module1::RC);
}

void Indent()
{
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i);
        if (CheckFor1Tag(line) && CheckForStartTag(line))
            IndentUpToEnd(i + 1, line);
    }
}

bool CheckFor1Tag(QStringView line)
{
    if (line.count(QLatin1Char('<')) != 1 || line.count(QLatin1Char('>')) != 1)
        return false;
    if (line.contains(QLatin1String("<?")) && line.contains(QLatin1String("?>")))
        return false;
    if (line.contains(QLatin1String("<!--")) && line.contains(QLatin1String("-->")))
        return false;
    return true;
}

bool CheckForStartTag(QStringView line)
{
    return !line.contains(QLatin1String("</")) && !line.contains(QLatin1String("/>")) &&
           !line.contains(QLatin1String("<!--")) &&
           !line.contains(QLatin1String("<Skin"), Qt::CaseInsensitive);
}

void IndentUpToEnd(int first, const QString& line)
{
    const QString tag = line.trimmed();
    const QString endTag = QStringLiteral("</") + elementName(tag).toString() + QLatin1Char('>');
    for (int j = first; j < lines.size(); ++j) {
        if (lines.at(j).contains(endTag, Qt::CaseInsensitive))
            return;
        lines[j] = IndentText(lines.at(j));
    }
}

QString IndentText(const QString& line)
{
    return indentation + line;
}

void SaveLines(QString& text)
{
    text = lines.join(Module1::RC);
}

} // namespace Indent
