#pragma once

#include "document/RecoveryStateFile.h"
#include "platform/FileWriter.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

// The program's own recovery copy of the editor text: written after every pause in typing while
// the text has unsaved changes, and offered again at a later start when the program that wrote
// it ended without saving.
//
// Every running program keeps its own copy in the "Recovery" folder of the per-user data
// folder, named after the settings it runs with, its process and the document it holds
// ("<settings>-<process>-<document>-<name>.xml"): two programs side by side never write over
// each other's, and a copy is found again by its document. A running program holds a lock
// beside its copies, so a start offers only the copies whose writer is gone. A copy is removed
// once its text is saved or declined; a clean end leaves none.
//
// A project's copy has the editor's state beside it ("<copy>.state", RecoveryStateFile): the
// view, the caret, the bookmarks and the folded lines as they stood with that text. It is
// written with the copy, again whenever that state changes while the copy holds the editor's
// text, and goes with the copy.
//
// Older versions wrote one "temp.xml" in the application folder for every program; such a file
// is still offered once.
class RecoveryCopy
{
public:
    // The folder of the copies.
    static QString Folder();
    // This program's copy of a document's text (an empty path: a text without a file).
    static QString Path(const QString& documentPath);
    // The copy of a document written by the program with this process id, under these settings.
    static QString PathOf(const QString& documentPath, qint64 processId);
    // Where older versions kept their one copy.
    static QString OldPath();
    // A copy of this program or another, or the old-place copy.
    static bool IsRecoveryCopy(const QString& path);

    // Writes this program's copy of an editor text; false when it cannot be written.
    static bool Write(const QString& documentPath, const QString& editorText);
    // The same for a text held in two parts (the editor's text on both sides of its gap).
    static bool Write(const QString& documentPath, QStringView first, QStringView second);

    // Removes a copy and the editor's state kept beside it.
    static void Remove(const QString& copyPath);
    // Writes the editor's state beside this program's copy of a document, when that copy is
    // written and holds the text the state belongs to (the caller knows); the copy's digest is
    // filled in. False when there is no such copy or the state cannot be written.
    static bool WriteState(const QString& documentPath, RecoveryStateFile::State state);

    // Removes this program's copies and the copies it took over: their text was saved, or
    // declined, or is the saved text again.
    static void Discard();
    // A copy left behind by another program whose text this program now holds: removed with
    // this program's own (see Discard).
    static void TakeOver(const QString& path);
    // This program's copies are left where they are and counted as another program's, one that
    // ended without closing (the next window of the same process then finds them).
    static void Forget();

    // A copy whose writer is no longer running.
    struct LeftBehind
    {
        QString path;
        QString document; // the document it stands for (empty: a text without a file)
        QDateTime written;
        bool oldPlace = false;
    };
    // The copies left behind by programs that ran with this program's settings, and the copies
    // of the launch document whoever wrote them; the launch document's first, then the newest
    // first. The old-place copy is not among them (see OldCopy).
    static QList<LeftBehind> LeftBehindCopies(const QString& launchDocument = QString());
    // The old-place copy, when there is one.
    static bool OldCopy(LeftBehind& copy);
    // Whether the program with this process id still writes its copies.
    static bool WriterRunning(qint64 processId);

    // The copy written a megabyte at a time, for running in slices while the text stands still
    // (the views must stay valid until it is done). A writer dropped before it is done leaves
    // the previous copy as it was. The editor's state, when given, is written beside the copy
    // once the copy is; without one, a state left beside an earlier copy goes.
    class Writer
    {
    public:
        Writer(const QString& documentPath, QStringView first, QStringView second,
               std::optional<RecoveryStateFile::State> state = std::nullopt);
        // Writes the next slice; false once the copy is written or has failed (see ok).
        bool step();
        bool ok() const { return mOk; }

    private:
        bool write(QByteArrayView bytes);

        std::unique_ptr<FileWriter> mFile;
        QCryptographicHash mDigest{QCryptographicHash::Sha1};
        std::optional<RecoveryStateFile::State> mState;
        QString mPath;
        QStringView mParts[2];
        int mPart = 0;
        qsizetype mAt = 0;
        bool mOk = false;
        bool mDone = false;
    };
};
