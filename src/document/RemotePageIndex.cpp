/*
 * Turns the text of a page index into a list of entries, reading it as lines rather than as parsed
 * XML. Parse picks out the page lines and takes each name with pageName. It lets nameProblem judge
 * the name before any path is built from it, and only then reads the position. A refused page
 * costs only its own entry, and the reading goes on with the next line.
 */
#include "document/RemotePageIndex.h"

#include "document/SkinTextFile.h"
#include "platform/Strings.h"
#include "skin/Module1.h"

#include <QDir>
#include <QFileInfo>

namespace RemotePageIndex {

namespace {

// The opener includes the opening quote, so the value starts right behind the match. An absent
// attribute gives 0, and a value without a closing quote is read from the rest of the line.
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
    // For <page x="10" y="20">Main</page> the name starts behind the first ">" and stops at "</",
    // giving "Main". With neither end mark the rest of the line is the name.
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

// Why a name is no plain file name in the index's folder; empty when it is one.
QString nameProblem(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("The page line names no page.");
    // Tested before the separators below, so that "/a" or "C:\a" is reported as an absolute path.
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
        (name.size() >= 2 && name.at(0).isLetter() && name.at(1) == QLatin1Char(':')))
        return QStringLiteral("An absolute path: a page must be a file in the set's folder.");
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')))
        return QStringLiteral(
            "Its name leads outside the set's folder: a page must be a file in that folder.");
    if (name.contains(QChar(0)))
        return QStringLiteral("Its name holds a NUL character.");
    return QString();
}

} // namespace

QString PageReason(const QString& name, const QString& reason)
{
    return QStringLiteral("Page \"") + name + QStringLiteral("\": ") + reason;
}

QList<Entry> Parse(const QString& indexText, const QString& indexPath, QStringList* skipped)
{
    const auto skip = [skipped](const QString& name, const QString& reason) {
        if (skipped)
            skipped->append(PageReason(name, reason));
    };
    QList<Entry> pages;
    const QFileInfo index(indexPath);
    const QDir folder = index.absoluteDir();
    // Unescaping comes first, so a page written as "A &amp; B" looks for the file "A & B.xml".
    for (const QString& line : SkinTextFile::Lines(SkinTextFile::UnescapeAmpersands(indexText))) {
        // The space after "page" keeps a root element such as <pages> from counting as a page.
        if (!line.trimmed().startsWith(QLatin1String("<page "), Qt::CaseInsensitive))
            continue;
        Entry entry;
        entry.name = pageName(line);
        const QString problem = nameProblem(entry.name);
        if (!problem.isEmpty()) {
            skip(entry.name, problem);
            continue;
        }
        // Joined by hand: QDir::filePath takes a name starting with ":" for a built-in resource.
        entry.pagePath =
            QDir::cleanPath(folder.absolutePath() + QLatin1Char('/') + entry.name + QStringLiteral(".xml"));
        // A page named like the index would open the index again, and again.
        if (QFileInfo(entry.pagePath).fileName().compare(index.fileName(), Qt::CaseInsensitive) == 0) {
            skip(entry.name, QStringLiteral("It names the page list itself."));
            continue;
        }
        entry.x = attributeNumber(line, QLatin1String("x=\""));
        entry.y = attributeNumber(line, QLatin1String("y=\""));
        entry.picturePath = Module1::ReplaceExtension(entry.pagePath, QStringLiteral(".bmp"));
        pages.append(entry);
    }
    return pages;
}

} // namespace RemotePageIndex
