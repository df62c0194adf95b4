#pragma once

#include "document/LoadedDocument.h"
#include "document/RelativePosition.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The project file (".vxproj", version 1.1): a line-based text that keeps a skin with the
// working state around it. The window gathers the values and writes the lines with a save
// file; reading hands the values back for the window to apply.
namespace ProjectFileFormat {

inline constexpr char Version[] = "1.1";

struct Content
{
    // The skin picture's absolute path.
    QString picturePath;
    // The editor's text and the sibling tool's data lines kept apart from it.
    QString skinText;
    QString siblingData;
    int scrollPosition = 0;
    QList<int> bookmarks;
    // The folded block-start lines, "3|17".
    QString foldLines;
    QMap<QString, QString> constants;
    QList<RelativePosition> relativePositions;
    qint64 workSeconds = 0;
};

// The lines of a project saved at projectPath; remote: the skin is a page of a remote set.
QStringList Write(const Content& content, const QString& projectPath, bool remote);

// Reads a project's whole text (project set, skin text, sibling data, picture, working state).
// Relative picture paths are resolved against the project's folder. constants and positions
// are the values before reading (as a new document holds them); the file's entries update
// them.
LoadedDocument Read(const QString& fileText, const QString& projectPath,
                    const QMap<QString, QString>& constants, const QList<RelativePosition>& positions);

} // namespace ProjectFileFormat
