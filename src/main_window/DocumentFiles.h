#pragma once

#include "document/DocumentWriter.h"
#include "document/LoadedDocument.h"
#include "platform/FileStamp.h"
#include "platform/WrittenFiles.h"

#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <functional>

class DocumentHost;
class SkinDocument;

// The window's side of the open skin document: the open and save commands with their dialogs
// and messages, opening pictures, the title the changed state drives, and the question before
// unsaved work is lost. The files themselves are read and written by the document area
// (DocumentReader, DocumentWriter); what was read goes into the SkinDocument. The window owns
// one and shows what it says through a DocumentHost; dialogs and messages go through Host.
class DocumentFiles
{
public:
    DocumentFiles(SkinDocument& document, DocumentHost& host);

    ~DocumentFiles();

    // The document this code opens and saves; the window's.
    SkinDocument& document() const { return mDocument; }

    // The clock, replaceable in tests.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

    // ---- Changed state and title ----
    // The document's changed state; the title and the ribbon's "Save" button follow its
    // changes.
    bool TextHasChanged() const;
    void setTextHasChanged(bool value);
    void ChangeTitle();
    // The document counts as unchanged, and the title and the "Save" button show it even when
    // the flag was already clear (after a new text was put into the editor).
    void RefreshAsUnchanged();
    // Asks before the text is discarded. False: the caller may go on (nothing to save, "No",
    // or saved); true: the caller must stop.
    bool SaveProtection();
    // The same question before New replaces the document with an empty one.
    bool SaveProtectionBeforeNew();
    // The same question before a file is opened in the document's place. "No" leaves the text
    // marked as changed: it stays in the window until an open replaces it (the dialog may be
    // cancelled, a picture may come without a text).
    bool SaveProtectionBeforeOpening();
    // The document's name as the title shows it, for the questions about saving it.
    QString ShownName() const;

    // ---- A new document ----
    // Empties the text and the canvas and starts every per-document value afresh (file, name,
    // project and remote-set state, constants, relative positions, work time, the sibling
    // tool's data), so nothing of the previous skin is saved with the new one. The picture's
    // file stays known, for reloading it. The caller asks about unsaved changes first.
    void NewDocument();

    // ---- Opening ----
    // Opens a skin text, a project, a remote set's "pages.xml" or the recovery copy; an empty
    // path asks with the open dialog. noRecent: a page of the open remote set. Failures are
    // reported inside; a failed open leaves the window's document as it was.
    void OpenFile(const QString& path, bool openPicture, bool noRecent);
    // A file chosen from the recent files, judged by the last letters of its name: one that
    // ends in "xml", with or without a point before it, is a skin text ("notes_myxml").
    void OpenRecentFile(const QString& path);
    // The text of a skin file for the editor (forPageList false: TolvaneData is replaced) or for
    // a remote set's page list. Empty for a missing file; ok (when given) false when the file
    // exists but cannot be read.
    QString OpenXML(const QString& path, bool forPageList, bool* ok = nullptr);
    void Open_Recent(const QString& path);
    // A file the user named (on the command line, a remote set's page) is not there: says which
    // one and why. True when it was said; false when the file is there after all.
    bool reportMissingFile(const QString& path);

    // ---- Remote sets ----
    // Shows the page switcher for an open set with its current page checked, hides it
    // otherwise; runs whenever the document's pages change.
    void LoadPages();
    // Leaves the current page, keeping its view, and opens the page at index.
    void SwitchPage(int index);

    // ---- Saving ----
    // kind: "XML", "Project" or empty for both; consulted only when a name is asked.
    bool SaveFile(const QString& path, bool askName, const QString& kind);

    // The plain skin text a project's save writes beside it: the project's path with ".xml" for
    // ".vxproj".
    static QString SkinTextBesideProject(const QString& projectPath);

    // ---- Pictures ----
    // An empty path asks with the open dialog. alsoOpenXml: open the skin text beside it too.
    void Open_Picture(const QString& path, bool alsoOpenXml);
    // The picture beside a skin text ("skin.png" for "skin.xml"); empty when there is none.
    static QString FindPictureFile(const QString& skinPath);

    // Writes lines, each followed by the line end, in the document's encoding through a save
    // file with the progress bar shown (the caller hides it); false when it failed or the user
    // abandoned it over the encoding (abandoned then set), and the old file is untouched.
    // editorText: the editor's text the lines were made of, whose line numbers the questions
    // name (the lines may hold lines of their own, such as a signature).
    bool writeLines(const QString& target, const QStringList& lines, bool* abandoned = nullptr,
                    const QString* editorText = nullptr);
    // A platform's skin text written by writeLines: what the file now holds is remembered as
    // produced here.
    bool writeProduced(const QString& target, const QStringList& lines, bool* abandoned);
    // True when the file holds what the production last wrote there in this window, or is gone:
    // it may be replaced unasked. Any other file (the skin text beside a project, a page of a
    // remote set, the user's own) is asked about first.
    bool holdsProduced(const QString& path) const;
    // Writes the lines, each with its end, in the document's encoding through a save file with
    // the progress bar shown (the caller hides it); asks nothing. written (when given) gets the
    // file as written. False when it failed; the old file is then untouched.
    bool writeFile(const QString& target, const DocumentWriter::FileLines& lines,
                   FileStamp* written = nullptr);
    // "A problem occurred when saving the file." with the stop icon and the last write's reason.
    void reportSaveFailure();

private:
    // The open itself, once a file is chosen; true when the document is in the window.
    // anyXmlEnding: a name ending in "xml" without a point is a skin text too.
    bool open(const QString& file, bool openPicture, bool noRecent, bool anyXmlEnding = false);
    bool readProject(const QString& path, LoadedDocument& loaded);
    bool openRemoteSet(const QString& indexPath);
    bool openSkinText(const QString& path, bool openPicture, bool noRecent, bool recoveryCopy);
    // Takes the loaded text over (loaded.skinText is left empty).
    void commit(const QString& path, LoadedDocument& loaded, bool openPicture, bool noRecent);
    // An open wanted a picture and found none: the canvas and the picture's file are cleared.
    void dropPicture();
    // Asks whether to pick the picture of a skin that has none of its name; the chosen file
    // or empty.
    QString pickPictureFor(const QString& skinPath);
    // The open failed: the message, with mFailure's reason (if any) as its explanation.
    void reportOpenFailure();
    // True when the document's encoding holds every line; otherwise asks whether to save as
    // UTF-8 instead (false: the save is abandoned).
    bool confirmEncoding(const QStringList& lines, const QString* editorText);
    // True when the target is not the document's file, or that file still holds what this
    // window last read or wrote (or is gone); otherwise asks whether to write over another
    // program's changes (false: No, or Escape).
    bool confirmOverwrite(const QString& target);
    // True when the skin text beside a project may be written at path: the file is gone, holds
    // what this window last wrote there, or is the document's file as this window last read or
    // wrote it (before, the document's file before this save). Otherwise asks, naming the file,
    // whether to replace it (false: No, or Escape).
    bool confirmReplacingBesideProject(const QString& path, const FileStamp& before);
    // Makes the XML declaration at the text's start name the encoding the document is written
    // in, when it names another one, as an edit of the editor's text; true when it did.
    bool declareWrittenEncoding(const QString& text);
    QString openFolder() const;

    SkinDocument& mDocument;
    DocumentHost& mHost;
    QMetaObject::Connection mChangedConnection;
    QMetaObject::Connection mFileConnection;
    QMetaObject::Connection mPagesConnection;
    // The system's reason for the last failed open or save ("Permission denied").
    QString mFailure;
    // The failure's reason is all there is to say: trying again cannot help.
    bool mFailureIsFinal = false;
    // The files this window wrote in this run (its saves and its productions), as it left them.
    WrittenFiles mWritten;
    // The save question is asked for New, which replaces the document rather than closing it.
    // What the question is asked before.
    enum class Leaving { Closing, New, Opening };
    Leaving mLeaving = Leaving::Closing;
};
