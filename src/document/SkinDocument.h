#pragma once

#include "document/LineEnds.h"
#include "document/RelativePosition.h"
#include "platform/FileStamp.h"
#include "platform/TextFile.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class iRemotePage;

// The open skin document: every value that belongs to the skin being edited rather than to the
// program. The window owns one and hands it to the code that needs it; the views learn of its
// changes through the signals below. A new object is a new, empty document.
//
// A value that belongs to one skin (and must start afresh with the next) goes here, as a
// field; a value the settings file keeps for every skin stays a module global.
class SkinDocument : public QObject
{
    Q_OBJECT

public:
    SkinDocument();
    ~SkinDocument() override;

    // ---- The document's file ------------------------------------------------------------------
    // The document's file (skin text or project); empty for none.
    QString Document;
    bool ProjectFile = false;
    // The name shown in the title and in the unsaved-changes question; empty without a skin.
    QString SkinName;
    // The text came from the recovery copy and has not been saved since.
    bool Recovered = false;
    // Digest of the editor text when it was last opened or saved.
    QString MD5Value;
    // The sibling resizing tool's data lines, kept apart from the editor text.
    QString TolvaneData;
    // The skin picture on the canvas and its file's modification time when it was read.
    QString PicturePath;
    QDateTime SkinPictureDate;
    // The index file of the remote set opened last.
    QString iRemoteDocument;
    // The encoding of the document's file and its byte-order mark: a save writes the same, or
    // asks before it converts the text to UTF-8.
    TextFile::Encoding FileEncoding = TextFile::Encoding::Utf8;
    // The name a Named encoding is known by.
    QString FileEncodingName;
    // A declared encoding no converter knows, the file read as Windows-1252: the characters
    // beyond ASCII the file held then, its author's own bytes. Only these are written under
    // that declaration.
    QString FileUnknownDeclaration;
    QString FileHeldCharacters;
    bool FileByteOrderMark = false;
    // The bytes of a cut last character of a UTF-16 or UTF-32 file: a save in that encoding
    // writes them back after the text.
    QByteArray FileTrailingBytes;
    // The line ends of the document's file: a save writes them again.
    LineEnds FileLineEnds;
    // The document's file as this window last read or wrote it: a save that finds it changed
    // since asks before it overwrites another program's work. Invalid for none.
    FileStamp FileOnDisk;
    // Work time of a project: seconds read from it, counted on from OpenDate.
    QDateTime OpenDate;
    qint64 TotalSeconds = 0;

    // The editor text differs from what was last opened or saved.
    bool TextHasChanged() const { return mTextHasChanged; }
    // Signals only a change. Unchanged also forgets ProjectChangedBesidesText.
    void setTextHasChanged(bool value);
    // A project's bookmarks, folds or relative positions, which its file keeps beside the text,
    // changed since it was last opened or saved.
    bool ProjectChangedBesidesText = false;
    // Whether anything would be lost without a save, given the digest of the editor's text.
    bool unsavedWith(const QString& textDigest) const
    {
        return textDigest != MD5Value || ProjectChangedBesidesText;
    }

    // ---- Remote sets --------------------------------------------------------------------------
    // True while the open document is a multi-page remote set.
    bool iRemote = false;
    QList<std::shared_ptr<iRemotePage>> Pages;
    int CurrentPage = 0;
    // The page at CurrentPage; null when there is none.
    iRemotePage* currentPage() const;

    // ---- Project state ------------------------------------------------------------------------
    // The project's named constants; absent until Init.
    std::optional<QMap<QString, QString>> Constants;
    // One entry per state picture, in the order Init creates them.
    QList<RelativePosition> RelativePos;
    // Resets the relative positions and the constants for a new document.
    void Init();
    // The relative positions as Init leaves them.
    static QList<RelativePosition> StartRelativePositions();

    // ---- Scanned from the text ----------------------------------------------------------------
    // Format version: the value of the last version attribute met by the scan.
    QString SkinVersion;
    // The version's major number as the element editing reads it: its leading number in
    // hundreds ("580" is 5, "2020" is 20), a number below 100 as it stands ("6" is 6); a
    // version that does not start with a digit, or none, reads as 0.
    int VersionMajor() const;
    // The same rule for any version text, such as one a tool window was handed.
    static int VersionMajor(const QString& version);
    // Number of decks; at least 2 after any scan that met a header line.
    int nbdecks = 0;
    // Panel ids, sorted and without duplicates (letter case ignored), or the single
    // "NoPannels" text.
    QStringList Pannel;
    // True when the last scan met a browser element.
    bool BrowserInXML = false;
    // Size of the skin in pixels: from the picture, or from the skin element's width and
    // height. 1 x 1 until either is known.
    int Skin_Width = 1;
    int Skin_Height = 1;

    // Rebuilds the scanned values (and the skin size) by a line scan of the skin text, which
    // need not be well-formed, and the browser's fonts and colours (SkinModule) from its
    // browser element. Values the text does not carry keep what they were. Never throws;
    // signals scanned().
    void Lecture(const QString& text);
    // The same over a text held in two parts (the editor's text on both sides of its gap).
    void Lecture(QStringView first, QStringView second);

    // The same scan in steps, for running in slices while the text stands still (the views
    // must stay valid until the scan is done): step reads up to lineCount more lines and says
    // whether lines remain; finish then hands the values over and signals scanned(). A scan
    // dropped before it is done changes nothing.
    class LectureScan
    {
    public:
        LectureScan(SkinDocument& document, QStringView first, QStringView second);
        ~LectureScan();
        LectureScan(const LectureScan&) = delete;
        LectureScan& operator=(const LectureScan&) = delete;
        bool step(int lineCount);
        void finish();

    private:
        struct State;
        SkinDocument& mDocument;
        std::unique_ptr<State> mState;
        bool mFailed = false;
        bool mFinished = false;
    };

    // ---- Element editing ----------------------------------------------------------------------
    // Width-to-height ratio of a logo element.
    float logo_width = 4.116279f;
    // The XML writer's working pair: the editor's text before and after the caret.
    QString Text_Buffer[2];

    // ---- Change notices -----------------------------------------------------------------------
    // Code that changed the fields of a group says so once it is done with them.
    void notifyFileChanged() { Q_EMIT fileChanged(); }
    void notifyPagesChanged() { Q_EMIT pagesChanged(); }

Q_SIGNALS:
    // TextHasChanged() took a new value.
    void textHasChangedChanged(bool changed);
    // The document's file, name, project or recovered state changed (an open, a save, New).
    void fileChanged();
    // The remote set's pages or the page shown changed.
    void pagesChanged();
    // Lecture rebuilt the scanned values.
    void scanned();

private:
    bool mTextHasChanged = false;
};
