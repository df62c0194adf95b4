#pragma once

#include "document/ProjectFileFormat.h"
#include "platform/TextFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class SkinDocument;

// Writes the document's files: the lines of a skin text or a project, put on disk in the
// document's encoding through a save file, so a failure or a kill midway leaves the old file
// whole. Nothing here asks the user; a failure leaves its reason in error().
class DocumentWriter
{
public:
    const QString& error() const { return mError; }
    // After a successful write: the file as written.
    const FileStamp& stamp() const { return mStamp; }

    // The lines of a file about to be written, each with the line end that follows it (an
    // empty end: none, for a file that does not end with a line end).
    struct FileLines
    {
        QStringList lines;
        QStringList ends;
    };

    // The lines of the skin text saved for an editor text. Each line the editor's text holds
    // keeps the end the document's file gave it (editorEnds, when given, gets these, one per
    // editor line); the lines the file adds (signatures, the sibling tool's data) take the
    // file's usual one. lineEndCodes: the editor's codes of its lines' ends (LineEnds::EndsFor).
    static FileLines SkinLines(const SkinDocument& document, const QString& editorText,
                               QStringList* editorEnds = nullptr,
                               const QByteArray& lineEndCodes = QByteArray());
    // A project's content as the document holds it at the time now: picture, texts, constants,
    // relative positions and work time. The view's state (scroll, bookmarks, folds) is the
    // caller's to add.
    static ProjectFileFormat::Content ProjectContent(const SkinDocument& document, const QString& editorText,
                                                     const QDateTime& now);
    // True when the document's encoding holds every line.
    static bool Fits(const SkinDocument& document, const QStringList& lines);

    // Writes lines, each followed by its end, in the document's encoding and byte-order mark.
    // progress (when given) hears the last line's index first, then each line's as it is
    // written. False when it failed; the old file is then untouched.
    bool writeFile(const SkinDocument& document, const QString& target, const FileLines& lines,
                   const std::function<void(int line, int last)>& progress = {});
    // The same with every line followed by the document's usual line end.
    bool write(const SkinDocument& document, const QString& target, const QStringList& lines,
               const std::function<void(int line, int last)>& progress = {});

private:
    QString mError;
    FileStamp mStamp;
};
