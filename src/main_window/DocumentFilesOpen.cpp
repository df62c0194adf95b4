#include "main_window/DocumentFiles.h"

#include "app/FileTypes1.h"
#include "document/DocumentReader.h"
#include "document/RecoveryCopy.h"
#include "document/RemotePageIndex.h"
#include "document/SkinDocument.h"
#include "document/SkinTextFile.h"
#include "document/iRemotePage.h"
#include "language/Language.h"
#include "main_window/DocumentHost.h"
#include "platform/Host.h"
#include "platform/Picture.h"
#include "platform/Strings.h"
#include "settings/INI_Read_Write.h"
#include "skin/Module1.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <system_error>

namespace {

// True when the skin's folder holds a picture of any name: the skin's own may be among them.
bool folderHoldsPictures(const QString& skinPath)
{
    for (const QFileInfo& item : QFileInfo(skinPath).absoluteDir().entryInfoList(QDir::Files | QDir::Hidden))
        for (const char* ending : {".bmp", ".png", ".jpg", ".jpeg"})
            if (item.fileName().endsWith(QLatin1String(ending), Qt::CaseInsensitive))
                return true;
    return false;
}

bool endsWith(const QString& name, const char* suffix)
{
    return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

// The index of a text's last line, counted without splitting it.
int lastLineIndex(QStringView text)
{
    int breaks = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n' || c == u'\r') {
            ++breaks;
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        }
    }
    return breaks;
}

QString baseName(const QString& path)
{
    return Module1::ReplaceExtension(QFileInfo(path).fileName(), QString());
}

} // namespace

QString DocumentFiles::OpenXML(const QString& path, bool forPageList, bool* ok)
{
    if (ok)
        *ok = true;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QString();
    DocumentReader reader;
    SkinTextFile::ReadResult read;
    if (!reader.readSkinFile(path, RecoveryCopy::IsRecoveryCopy(path), read)) {
        mFailure = reader.error();
        if (ok)
            *ok = false;
        return QString();
    }
    if (read.recovered) {
        mDocument.Document = read.documentPath;
        mDocument.Recovered = true;
    }
    if (!forPageList)
        mDocument.TolvaneData = read.siblingData;
    return read.text;
}

bool DocumentFiles::reportMissingFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.isFile())
        return false;
    QString reason = TextFile::NotAFileReason(path);
    if (reason.isEmpty())
        reason = QString::fromStdString(std::generic_category().message(ENOENT));
    MessageRequest request;
    request.icon = MessageRequest::Icon::Stop;
    request.message = QStringLiteral("The file \"%1\" cannot be opened: %2.").arg(info.fileName(), reason);
    request.explanation = info.absoluteFilePath();
    Host::instance().message(request);
    return true;
}

void DocumentFiles::OpenFile(const QString& path, bool openPicture, bool noRecent)
{
    QString file = path;
    if (file.isEmpty()) {
        FileRequest request;
        request.title = Language::Lng(QStringLiteral("SelectAXMLSkinFile"));
        request.folder = openFolder();
        request.filter = FileTypes1::DialogFilter({&FileTypes1::AllProjectFiles(), &FileTypes1::Zip()});
        file = Host::instance().openFile(request);
    }
    open(file, openPicture, noRecent);
}

void DocumentFiles::OpenRecentFile(const QString& path)
{
    open(path, true, false, true);
}

bool DocumentFiles::open(const QString& file, bool openPicture, bool noRecent, bool anyXmlEnding)
{
    if (file.isEmpty())
        return false;
    const QFileInfo info(file);
    // A folder, a pipe or a loop of links in the way is said, with its reason; a file that is
    // simply not there (a cancelled choice, a vanished recent file) is left to the caller.
    mFailure = TextFile::NotAFileReason(file);
    if (!mFailure.isEmpty()) {
        reportOpenFailure();
        return false;
    }
    if (!info.isFile())
        return false;
    const QString name = info.fileName();
    if (endsWith(name, ".zip")) {
        Host::instance().alert(Language::Message(41));
        return false;
    }
    if (!endsWith(name, ".xml") && !endsWith(name, ".vxproj") && !(anyXmlEnding && endsWith(name, "xml"))) {
        Host::instance().alert(Language::Message(50));
        return false;
    }

    mHost.setWaitCursor(true);
    bool opened = false;
    if (endsWith(name, ".vxproj")) {
        LoadedDocument loaded;
        opened = readProject(info.absoluteFilePath(), loaded);
        if (opened)
            commit(info.absoluteFilePath(), loaded, openPicture, noRecent);
    } else if (name.compare(QLatin1String("pages.xml"), Qt::CaseInsensitive) == 0) {
        // A page always comes with its picture, whoever asked for the set.
        opened = openRemoteSet(info.absoluteFilePath());
    } else {
        opened =
            openSkinText(info.absoluteFilePath(), openPicture, noRecent, RecoveryCopy::IsRecoveryCopy(file));
    }
    // Whatever happened, the window is left usable.
    mHost.hideProgress();
    mHost.setWaitCursor(false);
    if (!opened)
        reportOpenFailure();
    return opened;
}

void DocumentFiles::reportOpenFailure()
{
    MessageRequest request;
    request.icon = MessageRequest::Icon::Stop;
    if (mFailureIsFinal) {
        request.message = mFailure;
    } else {
        request.message = QStringLiteral("Unable to open that file, please try again.") + Module1::RC +
                          QStringLiteral("Error code = OpenFile");
        request.explanation = mFailure;
    }
    mFailureIsFinal = false;
    Host::instance().message(request);
}

bool DocumentFiles::openSkinText(const QString& path, bool openPicture, bool noRecent, bool recoveryCopy)
{
    DocumentReader reader;
    LoadedDocument loaded;
    const bool read = reader.readSkinText(path, recoveryCopy, loaded);
    mFailure = reader.error();
    if (!read)
        return false;
    const int last = lastLineIndex(loaded.skinText);
    mHost.showProgress(last);
    mHost.setProgress(last);
    commit(path, loaded, openPicture, noRecent);
    return true;
}

bool DocumentFiles::readProject(const QString& path, LoadedDocument& loaded)
{
    mHost.showProgress(0);
    DocumentReader reader;
    const bool read = reader.readProject(path, loaded);
    mFailure = reader.error();
    mFailureIsFinal = loaded.notAProject;
    if (loaded.notAProject)
        mFailure =
            Language::Lng(QStringLiteral("NotAProject"),
                          QStringLiteral("\"%1\" holds no project: it is empty, or another kind of file."),
                          QFileInfo(path).fileName());
    if (!read)
        return false;
    const int last = lastLineIndex(loaded.skinText);
    mHost.showProgress(last);
    mHost.setProgress(last);
    // The skin text beside the project that holds the project's own text is what a save of the
    // project wrote there (in an earlier run too): the next save replaces it unasked.
    const QString beside = SkinTextBesideProject(path);
    SkinTextFile::ReadResult besideRead;
    TextFile::Decoded besideBytes;
    // The project holds no final line end of its text.
    const auto linesOf = [](const QString& text) {
        QStringList lines = SkinTextFile::Lines(text);
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    };
    if (QFileInfo(beside).isFile() &&
        DocumentReader().readSkinFile(beside, false, besideRead, &besideBytes) &&
        linesOf(besideRead.text) == linesOf(loaded.skinText))
        mWritten.remember(besideBytes.stamp, WrittenFiles::Writer::Save);
    if (!loaded.pictureFound) {
        MessageRequest question;
        question.icon = MessageRequest::Icon::Note;
        question.message = Language::Message(44);
        question.actionButton = Language::Lng(QStringLiteral("Yes"));
        question.cancelButton = Language::Lng(QStringLiteral("No"));
        if (Host::instance().message(question) == MessageAnswer::Action) {
            FileRequest request;
            request.title = Language::Lng(QStringLiteral("SelectABMPSkinFile"));
            request.folder = QFileInfo(path).absolutePath();
            request.filter = FileTypes1::DialogFilter({&FileTypes1::Picture()});
            const QString chosen = Host::instance().openFile(request);
            loaded.picturePath = chosen;
            loaded.pictureReplaced = !chosen.isEmpty();
        }
    }
    return true;
}

void DocumentFiles::commit(const QString& path, LoadedDocument& loaded, bool openPicture, bool noRecent)
{
    mDocument.ProjectFile = loaded.project;
    if (loaded.project) {
        mDocument.iRemote = false;
        mDocument.OpenDate = Now();
        if (loaded.workSeconds)
            mDocument.TotalSeconds = *loaded.workSeconds;
    } else if (noRecent) {
        mDocument.iRemote = true;
    } else {
        mDocument.iRemote = false;
        mDocument.Pages.clear();
    }
    mDocument.Constants = loaded.constants;
    mDocument.RelativePos = loaded.relativePositions;
    mDocument.TolvaneData = loaded.siblingData;
    // Only the recovery copy's text counts as recovered.
    mDocument.Recovered = loaded.recovered;
    mDocument.FileEncoding = loaded.encoding;
    mDocument.FileEncodingName = loaded.encodingName;
    mDocument.FileUnknownDeclaration.clear();
    mDocument.FileHeldCharacters.clear();
    if (loaded.encoding == TextFile::Encoding::Windows1252 && !loaded.unknownDeclaration.isEmpty()) {
        mDocument.FileUnknownDeclaration = loaded.unknownDeclaration;
        for (QChar c : std::as_const(loaded.skinText))
            if (c.unicode() >= 0x80 && !mDocument.FileHeldCharacters.contains(c))
                mDocument.FileHeldCharacters += c;
    }
    mDocument.FileByteOrderMark = loaded.byteOrderMark;
    mDocument.FileTrailingBytes = loaded.trailingBytes;
    mDocument.FileLineEnds = loaded.lineEnds;
    mDocument.FileOnDisk = loaded.stamp;
    if (loaded.encoding == TextFile::Encoding::Windows1252 && !loaded.recovered) {
        // Said once, when the file is opened; saving keeps the encoding without a word.
        MessageRequest note;
        note.icon = MessageRequest::Icon::Note;
        note.message =
            loaded.unknownDeclaration.isEmpty()
                ? QStringLiteral("This file is not UTF-8: it was read as Windows-1252.")
                : QStringLiteral("This file declares the encoding \"%1\", which cannot be read here: it was "
                                 "read as Windows-1252.")
                      .arg(loaded.unknownDeclaration);
        note.explanation =
            loaded.unknownDeclaration.isEmpty()
                ? QStringLiteral("It will be saved as Windows-1252, as it was.")
                : QStringLiteral("Its bytes will be saved as they were; a character it did not hold will "
                                 "be asked about.");
        note.parent = mHost.noticeParent();
        Host::instance().message(note);
    }
    if (loaded.encoding == TextFile::Encoding::Utf8 && !loaded.unknownDeclaration.isEmpty() &&
        !loaded.recovered && std::any_of(loaded.skinText.cbegin(), loaded.skinText.cend(), [](QChar c) {
            return c.unicode() >= 0x80;
        })) {
        // Its characters beyond ASCII are UTF-8's, whatever the declaration meant.
        MessageRequest note;
        note.icon = MessageRequest::Icon::Note;
        note.message =
            QStringLiteral("This file declares the encoding \"%1\", which cannot be read here: it was "
                           "read as UTF-8.")
                .arg(loaded.unknownDeclaration);
        note.explanation = QStringLiteral("A save will declare it UTF-8, as its bytes are.");
        note.parent = mHost.noticeParent();
        Host::instance().message(note);
    }
    if (!loaded.warning.isEmpty()) {
        MessageRequest note;
        note.icon = MessageRequest::Icon::Caution;
        note.message = QStringLiteral("This project file is cut short: it was opened with what it holds.");
        note.explanation = loaded.warning;
        note.parent = mHost.noticeParent();
        Host::instance().message(note);
    }
    if (loaded.markDisagrees && !loaded.recovered) {
        // The whole text is misread, not some bytes: the mark is what is wrong.
        MessageRequest note;
        note.icon = MessageRequest::Icon::Caution;
        note.message = Language::Lng(QStringLiteral("ByteOrderMarkDisagrees"),
                                     QStringLiteral("This file begins with a %1 byte-order mark, but what "
                                                    "follows it is UTF-8 text: the mark and the content "
                                                    "disagree."),
                                     TextFile::EncodingName(loaded.encoding));
        note.explanation = Language::Lng(
            QStringLiteral("ByteOrderMarkDisagreesOpened"),
            QStringLiteral("It was opened as the mark says, so its text is shown misread; a save "
                           "writes its bytes back as they were."));
        note.parent = mHost.noticeParent();
        Host::instance().message(note);
    } else if (!loaded.trailingBytes.isEmpty() && !loaded.lossy) {
        // A cut last character is no part of the text, but it is the author's: it stays.
        MessageRequest note;
        note.icon = MessageRequest::Icon::Caution;
        note.message = QStringLiteral("The last bytes of this file do not make a whole %1 character.")
                           .arg(TextFile::EncodingName(loaded.encoding));
        note.explanation = QStringLiteral(
            "They are not shown; saving the file writes them back after the text as they were.");
        note.parent = mHost.noticeParent();
        Host::instance().message(note);
    } else if (loaded.lossy) {
        // A save would not give the same bytes back: the user hears it before anything changes.
        MessageRequest note;
        note.icon = MessageRequest::Icon::Caution;
        const QString name = TextFile::EncodingName(loaded.encoding, loaded.encodingName);
        if (loaded.rewritten) {
            note.message =
                QStringLiteral("Some characters of this file would be written back in other bytes of %1.")
                    .arg(name);
            note.explanation = QStringLiteral("They read as the same characters, but saving the file "
                                              "changes their bytes.");
        } else {
            note.message =
                QStringLiteral("Some bytes of this file are not valid %1: they are shown as \uFFFD.")
                    .arg(name);
            note.explanation = QStringLiteral("Saving the file will write that character in their place.");
        }
        note.parent = mHost.noticeParent();
        Host::instance().message(note);
    }

    // The text is moved along to the editor, which keeps it as its own store: an open holds
    // the text once.
    QString text = std::move(loaded.skinText);
    loaded.skinText = QString();
    if (text.startsWith(QLatin1Char('?')) || text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    mDocument.Lecture(text);
    mDocument.MD5Value = Strings::Md5Hex(text);
    mDocument.notifyPagesChanged();
    mHost.hideProgress();

    if (loaded.recovered)
        mDocument.Document = loaded.recoveredDocument.isEmpty()
                                 ? QString()
                                 : QFileInfo(loaded.recoveredDocument).absoluteFilePath();
    else
        mDocument.Document = path;
    if (!noRecent && !mDocument.Document.isEmpty())
        Open_Recent(mDocument.Document);
    if (!mDocument.Document.isEmpty())
        INI_Read_Write::Open_directory = QFileInfo(mDocument.Document).absolutePath();

    mHost.startAfresh();
    QString picture;
    if (openPicture) {
        if (loaded.project)
            picture = loaded.picturePath;
        else if (!mDocument.Document.isEmpty())
            picture = FindPictureFile(mDocument.Document);
        bool picked = false;
        if ((picture.isEmpty() || !QFileInfo(picture).isFile()) && !loaded.project && !noRecent &&
            !loaded.recovered && !mDocument.Document.isEmpty() && folderHoldsPictures(mDocument.Document)) {
            // The skin's picture may carry another name: the user is asked rather than left
            // with an empty canvas.
            picture = pickPictureFor(mDocument.Document);
            picked = !picture.isEmpty();
        }
        if (!picture.isEmpty() && QFileInfo(picture).isFile())
            Open_Picture(picture, false);
        else
            dropPicture();
        if (picked)
            picture.clear();
    }
    mDocument.SkinName = baseName(!picture.isEmpty() ? picture : mDocument.Document);

    // Each line's end goes with the line through the edits: the editor carries it.
    QByteArray lineEndCodes = mDocument.FileLineEnds.Codes(text);
    mHost.loadEditorText(std::move(text));
    mHost.setEditorLineEndCodes(std::move(lineEndCodes), mDocument.FileLineEnds.StyleCode());
    mHost.setBookmarks(loaded.bookmarks);
    if (!loaded.foldedLines.isEmpty())
        mHost.foldLinesWhenReady(loaded.foldedLines);
    // Putting the text into the editor marks the document changed; clearing the mark again is
    // what refreshes the title and the "Save" button.
    RefreshAsUnchanged();
    if (loaded.pictureReplaced && !mDocument.PicturePath.isEmpty()) {
        // The project now names another picture: it differs from its file until it is saved.
        mDocument.MD5Value.clear();
        setTextHasChanged(true);
    }
    // The caret first: putting it in place may scroll, and the view is the one kept.
    if (loaded.caret)
        mHost.setCaret(*loaded.caret);
    if (mHost.scrollPosition() != loaded.scrollPosition)
        mHost.setScrollPosition(loaded.scrollPosition);
    mHost.leaveSkinTemplate();
    mDocument.notifyFileChanged();
}

QString DocumentFiles::pickPictureFor(const QString& skinPath)
{
    MessageRequest question;
    question.icon = MessageRequest::Icon::Note;
    question.message = Language::Lng(QStringLiteral("SkinPictureNotFound"));
    question.actionButton = Language::Lng(QStringLiteral("Yes"));
    question.cancelButton = Language::Lng(QStringLiteral("No"));
    if (Host::instance().message(question) != MessageAnswer::Action)
        return QString();
    FileRequest request;
    request.title = Language::Lng(QStringLiteral("SelectABMPSkinFile"));
    request.folder = QFileInfo(skinPath).absolutePath();
    request.filter = FileTypes1::DialogFilter({&FileTypes1::Picture()});
    return Host::instance().openFile(request);
}

void DocumentFiles::dropPicture()
{
    // The previous document's picture must not stay attached to this one: a later project
    // save would name it and the watcher would follow another skin's file.
    mHost.showPicture(Picture());
    mDocument.PicturePath.clear();
    mDocument.SkinPictureDate = QDateTime();
}

bool DocumentFiles::openRemoteSet(const QString& indexPath)
{
    DocumentReader reader;
    const QList<std::shared_ptr<iRemotePage>> pages = reader.readRemoteSet(indexPath);
    if (pages.isEmpty()) {
        // Which pages could not be used, and why.
        mFailure = reader.error();
        return false;
    }

    // The set counts as open only once its first page is in the editor; until then the
    // window keeps the document it had.
    const auto keptPages = mDocument.Pages;
    const bool keptRemote = mDocument.iRemote;
    const int keptPage = mDocument.CurrentPage;
    mDocument.Pages = pages;
    mDocument.CurrentPage = 0;
    if (!openSkinText(pages.first()->Path, true, true, false)) {
        mFailure = RemotePageIndex::PageReason(QFileInfo(pages.first()->Path).completeBaseName(), mFailure);
        mDocument.Pages = keptPages;
        mDocument.iRemote = keptRemote;
        mDocument.CurrentPage = keptPage;
        return false;
    }
    mDocument.iRemoteDocument = indexPath;
    Open_Recent(indexPath);
    mDocument.CurrentPage = 0;
    mDocument.notifyPagesChanged();
    if (!reader.error().isEmpty()) {
        // The set is open, but not whole: what was skipped or missing is said, with its reason.
        MessageRequest note;
        note.icon = MessageRequest::Icon::Caution;
        note.message = QStringLiteral("Some pages of this set were skipped or could not be read.");
        note.explanation = reader.error();
        Host::instance().message(note);
    }
    return true;
}

void DocumentFiles::LoadPages()
{
    if (!mDocument.iRemote) {
        mHost.setPageSwitcher(QStringList(), -1);
        return;
    }
    QStringList names;
    for (const auto& page : mDocument.Pages)
        names << QFileInfo(page->Path).fileName();
    mHost.setPageSwitcher(names, mDocument.CurrentPage);
}

void DocumentFiles::SwitchPage(int index)
{
    if (SaveProtectionBeforeOpening())
        return;
    if (!mDocument.iRemote || index < 0 || index >= mDocument.Pages.size())
        return;
    if (iRemotePage* leaving = mDocument.currentPage()) {
        leaving->Line = mHost.scrollPosition();
        leaving->Zoom = mHost.canvasZoom();
        const QPoint scroll = mHost.canvasScroll();
        leaving->PicX = scroll.x();
        leaving->PicY = scroll.y();
    }
    const std::shared_ptr<iRemotePage> page = mDocument.Pages.at(index);
    // A page the index lists but whose file is gone is said, and the switcher goes back to the
    // page still open.
    if (reportMissingFile(page->Path) || !open(page->Path, true, true)) {
        mDocument.notifyPagesChanged();
        return;
    }
    mDocument.CurrentPage = index;
    mHost.setScrollPosition(page->Line);
    mHost.setCanvasScroll(QPoint(page->PicX, page->PicY));
    mDocument.notifyPagesChanged();
}
