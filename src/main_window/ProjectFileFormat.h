#pragma once

#include "skin/RelativePosition.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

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

struct ReadResult
{
    // False when a picture or relative-position block does not close; error says which.
    bool ok = true;
    QString error;
    QString skinText;
    QString siblingData;
    // The picture the project names, resolved; empty when none could be read. pictureFound is
    // true when that file exists and is no folder.
    QString picturePath;
    bool pictureFound = false;
    int scrollPosition = 0;
    QList<int> bookmarks;
    QList<int> foldedLines;
    // The constants and relative positions handed in, updated from the file.
    QMap<QString, QString> constants;
    QList<RelativePosition> relativePositions;
    // Set when the file has a work time.
    std::optional<qint64> workSeconds;
};

// Reads a project's whole text. Relative picture paths are resolved against the project's
// folder. constants and positions are the values before reading (as the skin module's reset
// leaves them); the file's entries update them.
ReadResult Read(const QString& fileText, const QString& projectPath, const QMap<QString, QString>& constants,
                const QList<RelativePosition>& positions);

} // namespace ProjectFileFormat
