#include "skin/Indent.h"

#include "skin/Module1.h"
#include "skin/SkinFiles.h"

namespace Indent {

QString indentation;
QStringList lines;

QString FixIndention(const QString& text)
{
    QString working = text;
    LoadLines(working);
    DeIndent(working);
    LoadLines(working);
    Indent();
    SaveLines(working);
    return working;
}

void LoadLines(const QString& text)
{
    lines = SkinFiles::SplitLines(text);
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

bool CheckFor1Tag(const QString& line)
{
    if (line.count(QLatin1Char('<')) != 1 || line.count(QLatin1Char('>')) != 1)
        return false;
    if (line.contains(QLatin1String("<?")) && line.contains(QLatin1String("?>")))
        return false;
    if (line.contains(QLatin1String("<!--")) && line.contains(QLatin1String("-->")))
        return false;
    return true;
}

bool CheckForStartTag(const QString& line)
{
    return !line.contains(QLatin1String("</")) && !line.contains(QLatin1String("/>")) &&
           !line.contains(QLatin1String("<!--")) &&
           !line.contains(QLatin1String("<Skin"), Qt::CaseInsensitive);
}

void IndentUpToEnd(int first, const QString& line)
{
    const QString tag = line.trimmed();
    int blank = -1;
    for (int k = 0; k < tag.size(); ++k) {
        if (tag.at(k) == QLatin1Char(' ') || tag.at(k) == QLatin1Char('\t')) {
            blank = k;
            break;
        }
    }
    const QString name = blank < 0 ? tag.mid(1, tag.size() - 2) : tag.mid(1, blank - 1);
    const QString endTag = QStringLiteral("</") + name + QLatin1Char('>');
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

}  // namespace Indent
