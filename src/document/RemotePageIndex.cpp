#include "document/RemotePageIndex.h"

#include "document/SkinTextFile.h"
#include "platform/Strings.h"
#include "skin/Module1.h"

#include <QDir>
#include <QFileInfo>

namespace RemotePageIndex {

namespace {

int attributeNumber(const QString& line, QLatin1String opener)
{
    const qsizetype at = line.indexOf(opener, 0, Qt::CaseInsensitive);
    if (at < 0)
        return 0;
    const qsizetype start = at + opener.size();
    const qsizetype end = line.indexOf(QLatin1Char('"'), start);
    return Strings::ToInt(Strings::Val(end < 0 ? line.mid(start) : line.mid(start, end - start)));
}

// The text after the first ">" up to the first "</" or the next ">", whichever comes first.
QString pageName(const QString& line)
{
    const qsizetype open = line.indexOf(QLatin1Char('>'));
    if (open < 0)
        return QString();
    const qsizetype start = open + 1;
    qsizetype end = line.indexOf(QLatin1String("</"), start);
    const qsizetype nextClose = line.indexOf(QLatin1Char('>'), start);
    if (end < 0 || (nextClose >= 0 && nextClose < end))
        end = nextClose;
    return end < 0 ? line.mid(start) : line.mid(start, end - start);
}

bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace

QList<Entry> Parse(const QString& indexText, const QString& indexPath)
{
    QList<Entry> pages;
    const QFileInfo index(indexPath);
    const QDir folder = index.absoluteDir();
    for (const QString& line : SkinTextFile::Lines(SkinTextFile::UnescapeAmpersands(indexText))) {
        if (!line.trimmed().startsWith(QLatin1String("<page "), Qt::CaseInsensitive))
            continue;
        Entry entry;
        entry.name = pageName(line);
        if (!isPlainFileName(entry.name))
            continue;
        // Joined by hand: QDir::filePath takes a name starting with ":" for a built-in resource.
        entry.pagePath =
            QDir::cleanPath(folder.absolutePath() + QLatin1Char('/') + entry.name + QStringLiteral(".xml"));
        // A page named like the index would open the index again, and again.
        if (QFileInfo(entry.pagePath).fileName().compare(index.fileName(), Qt::CaseInsensitive) == 0)
            continue;
        entry.x = attributeNumber(line, QLatin1String("x=\""));
        entry.y = attributeNumber(line, QLatin1String("y=\""));
        entry.picturePath = Module1::ReplaceExtension(entry.pagePath, QStringLiteral(".bmp"));
        pages.append(entry);
    }
    return pages;
}

} // namespace RemotePageIndex
