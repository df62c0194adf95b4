/*
 * Keeps a fixed table of file types and turns their extension strings into suffix lists, path
 * tests and Qt dialog filters. The table is built once, on the first call of table(), and the
 * accessors hand out references into it. Both Matches() and the filter text take their extensions
 * from Suffixes(), so they agree on spacing and letter case.
 */
#include "app/FileTypes1.h"

#include <QFileInfo>

namespace {

struct Table
{
    FileType Picture{QStringLiteral("Picture Files"), QStringLiteral(".bmp; .png; .jpg; .jpeg"),
                     QStringLiteral("BMP")};
    FileType XML{QStringLiteral("XML Files"), QStringLiteral(".xml"), QStringLiteral("TEXT")};
    FileType Lng{QStringLiteral("Language Files"), QStringLiteral(".lng"), QStringLiteral("TEXT")};
    FileType Zip{QStringLiteral("Skin Packages"), QStringLiteral(".zip"), QString()};
    FileType vxproj{QStringLiteral("Project Files"), QStringLiteral(".vxproj"), QStringLiteral("TEXT")};
    FileType AllProjectFiles{QStringLiteral("All Project Files"), QStringLiteral(".vxproj;.xml"), QString()};
};

const Table& table()
{
    // A function-local static is built on first use, so callers need not care about the order of
    // static initialisation.
    static const Table types;
    return types;
}

QString patterns(const FileType& type)
{
    QStringList globs;
    for (const QString& suffix : type.Suffixes())
        globs << QStringLiteral("*.") + suffix;
    return globs.join(QLatin1Char(' '));
}

} // namespace

QStringList FileType::Suffixes() const
{
    QStringList suffixes;
    for (QString part : Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Trimming comes before the dot test: ".bmp; .png" splits into ".bmp" and " .png", and the
        // blank would otherwise hide the second dot.
        part = part.trimmed();
        if (part.startsWith(QLatin1Char('.')))
            part.remove(0, 1);
        if (!part.isEmpty())
            suffixes << part.toLower();
    }
    return suffixes;
}

bool FileType::Matches(const QString& path) const
{
    const QString name = QFileInfo(path).fileName().toLower();
    for (const QString& suffix : Suffixes()) {
        // The dot is part of the test, so "a.png" matches "png" but "apng" does not.
        if (name.endsWith(QLatin1Char('.') + suffix))
            return true;
    }
    return false;
}

namespace FileTypes1 {

void _Initialize()
{
    table();
}

const FileType& Picture()
{
    return table().Picture;
}
const FileType& XML()
{
    return table().XML;
}
const FileType& Lng()
{
    return table().Lng;
}
const FileType& Zip()
{
    return table().Zip;
}
const FileType& vxproj()
{
    return table().vxproj;
}
const FileType& AllProjectFiles()
{
    return table().AllProjectFiles;
}

QString DialogFilter(std::initializer_list<const FileType*> types)
{
    QStringList entries;
    // For a single type the union entry would only repeat that type's own entry.
    if (types.size() > 1) {
        QStringList names;
        QStringList globs;
        for (const FileType* type : types) {
            names << type->Name;
            globs << patterns(*type);
        }
        entries << names.join(QStringLiteral(", ")) + QStringLiteral(" (") + globs.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    for (const FileType* type : types)
        entries << type->Name + QStringLiteral(" (") + patterns(*type) + QLatin1Char(')');
    return entries.join(QStringLiteral(";;"));
}

} // namespace FileTypes1
