#pragma once

#include "document/LineEnds.h"
#include "document/RelativePosition.h"
#include "platform/FileStamp.h"
#include "platform/TextFile.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// What a reader made of a skin text or a project, held apart until the whole file has been
// read, so that a failed open leaves the open document as it was.
struct LoadedDocument
{
    // False when a project's picture or relative-position block does not close; error says
    // which.
    bool ok = true;
    QString error;
    // Set with ok false when a project file holds none of a project's lines (it is empty, or
    // another kind of file): there is nothing to open.
    bool notAProject = false;
    // Set when the file could be read but was cut short: what is missing, said on opening.
    QString warning;
    bool project = false;
    // The text for the editor and the sibling tool's data lines kept apart from it.
    QString skinText;
    QString siblingData;
    // A recovery copy names the document it stands for (empty: none).
    bool recovered = false;
    QString recoveredDocument;
    // The picture a project names, resolved; empty when none could be read. pictureFound is
    // true when that file exists and is no folder.
    QString picturePath;
    bool pictureFound = false;
    // The user chose another picture for a project whose own was not found: the project has
    // changed and must be saved to keep it.
    bool pictureReplaced = false;
    // A project's working state.
    int scrollPosition = 0;
    // Where the caret goes in the text (a recovered project's, as the user left it); none:
    // where a new text puts it.
    std::optional<int> caret;
    QList<int> bookmarks;
    QList<int> foldedLines;
    QMap<QString, QString> constants;
    QList<RelativePosition> relativePositions;
    // Set when the project has a work time.
    std::optional<qint64> workSeconds;
    // The file's encoding, used again when it is saved.
    TextFile::Encoding encoding = TextFile::Encoding::Utf8;
    // A Named encoding's name; a declared name no converter knows (the text was read as
    // UTF-8 or Windows-1252 instead).
    QString encodingName;
    QString unknownDeclaration;
    bool byteOrderMark = false;
    // Some bytes were not valid in that encoding and became U+FFFD.
    bool lossy = false;
    // Lossy only in that some characters would be written with other bytes.
    bool rewritten = false;
    // A UTF-16 or UTF-32 mark stands before UTF-8 text: the text is misread.
    bool markDisagrees = false;
    // The bytes of a cut last character of UTF-16 or UTF-32, written back after the text.
    QByteArray trailingBytes;
    // The file's line ends, written again when it is saved.
    LineEnds lineEnds;
    // The file as it was read (none for a recovery copy, which is not the document's file).
    FileStamp stamp;
};
