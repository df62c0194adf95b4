#include "main_window/DocumentFiles.h"

#include "app/FileTypes1.h"
#include "language/Language.h"
#include "main_window/DocumentHost.h"
#include "main_window/ProjectFileFormat.h"
#include "main_window/RemotePageIndex.h"
#include "main_window/SkinTextFile.h"
#include "platform/Host.h"
#include "platform/Picture.h"
#include "platform/Strings.h"
#include "platform/TextFile.h"
#include "settings/INI_Read_Write.h"
#include "skin/Module1.h"
#include "skin/SkinModule.h"
#include "skin/iRemotePage.h"

#include <QFileInfo>
#include <optional>

// What a reader made of a file, held apart until the whole file has been read, so that a
// failed open leaves the window's document as it was.
struct DocumentFiles::Loaded
{
    bool project = false;
    QString skinText;
    QString siblingData;
    // A recovery copy names the document it stands for (empty: none).
    bool recovered = false;
    QString recoveredDocument;
    // A project's picture (which may be missing) and working state.
    QString picture;
    int scrollPosition = 0;
    QList<int> bookmarks;
    QList<int> foldedLines;
    QMap<QString, QString> constants;
    QList<RelativePosition> relativePositions;
    std::optional<qint64> workSeconds;
    // The file's encoding, used again when it is saved.
    TextFile::Encoding encoding = TextFile::Encoding::Utf8;
    bool byteOrderMark = false;
    // Some bytes were not valid in that encoding and became U+FFFD.
    bool lossy = false;
};

namespace {

bool endsWith(const QString& name, const char* suffix)
{
    return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

// The constants and relative positions as the skin module's reset leaves them, without
// resetting the module's own.
void freshSkinState(QMap<QString, QString>& constants, QList<RelativePosition>& positions)
{
    const auto keptConstants = SkinModule::Constants;
    const auto keptPositions = SkinModule::RelativePos;
    SkinModule::Init();
    constants = SkinModule::Constants.value_or(QMap<QString, QString>());
    positions = SkinModule::RelativePos;
    SkinModule::Constants = keptConstants;
    SkinModule::RelativePos = keptPositions;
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
    TextFile::Decoded decoded;
    if (!readSkinFile(path, IsRecoveryCopy(path), decoded)) {
        if (ok)
            *ok = false;
        return QString();
    }
    const SkinTextFile::ReadResult read = SkinTextFile::Read(decoded.text, IsRecoveryCopy(path));
    if (read.recovered) {
        Document = read.documentPath;
        Recovered = true;
    }
    if (!forPageList)
        TolvaneData = read.siblingData;
    return read.text;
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

bool DocumentFiles::readDocument(const QString& path, TextFile::Decoded& decoded)
{
    mFailure.clear();
    return TextFile::ReadDocument(path, decoded, &mFailure);
}

bool DocumentFiles::readSkinFile(const QString& path, bool recoveryCopy, TextFile::Decoded& decoded)
{
    if (!readDocument(path, decoded))
        return false;
    // The recovery copy is the program's own UTF-8 file, whatever the document's encoding.
    if (recoveryCopy && decoded.encoding != TextFile::Encoding::Utf8) {
        mFailure = QStringLiteral("The recovery copy is not UTF-8.");
        return false;
    }
    return true;
}

bool DocumentFiles::open(const QString& file, bool openPicture, bool noRecent)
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
    if (!endsWith(name, ".xml") && !endsWith(name, ".vxproj")) {
        Host::instance().alert(Language::Message(50));
        return false;
    }

    mHost.setWaitCursor(true);
    bool opened = false;
    if (endsWith(name, ".vxproj")) {
        Loaded loaded;
        loaded.project = true;
        opened = readProject(info.absoluteFilePath(), loaded);
        if (opened)
            commit(info.absoluteFilePath(), loaded, openPicture, noRecent);
    } else if (name.compare(QLatin1String("pages.xml"), Qt::CaseInsensitive) == 0) {
        // A page always comes with its picture, whoever asked for the set.
        opened = openRemoteSet(info.absoluteFilePath());
    } else {
        opened = openSkinText(info.absoluteFilePath(), openPicture, noRecent, IsRecoveryCopy(file));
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
    request.message = QStringLiteral("Unable to open that file, please try again.") + Module1::RC +
                      QStringLiteral("Error code = OpenFile");
    request.explanation = mFailure;
    Host::instance().message(request);
}

bool DocumentFiles::openSkinText(const QString& path, bool openPicture, bool noRecent, bool recoveryCopy)
{
    if (!QFileInfo(path).isFile())
        return false;
    TextFile::Decoded decoded;
    if (!readSkinFile(path, recoveryCopy, decoded))
        return false;
    const SkinTextFile::ReadResult read = SkinTextFile::Read(decoded.text, recoveryCopy);
    decoded.text.clear();
    const int last = static_cast<int>(SkinTextFile::Lines(read.text).size()) - 1;
    mHost.showProgress(last);
    mHost.setProgress(last);
    Loaded loaded;
    loaded.skinText = read.text;
    loaded.siblingData = read.siblingData;
    loaded.recovered = read.recovered;
    loaded.recoveredDocument = read.documentPath;
    loaded.encoding = decoded.encoding;
    loaded.byteOrderMark = decoded.byteOrderMark;
    loaded.lossy = decoded.lossy;
    // The copy is UTF-8 whatever its document was: the document's own encoding is kept for
    // the save that follows.
    TextFile::Decoded original;
    if (read.recovered && !read.documentPath.isEmpty() && QFileInfo(read.documentPath).isFile() &&
        TextFile::ReadDocument(read.documentPath, original)) {
        loaded.encoding = original.encoding;
        loaded.byteOrderMark = original.byteOrderMark;
    }
    freshSkinState(loaded.constants, loaded.relativePositions);
    commit(path, loaded, openPicture, noRecent);
    return true;
}

bool DocumentFiles::readProject(const QString& path, Loaded& loaded)
{
    TextFile::Decoded decoded;
    if (!readDocument(path, decoded))
        return false;
    loaded.encoding = decoded.encoding;
    loaded.byteOrderMark = decoded.byteOrderMark;
    loaded.lossy = decoded.lossy;
    const QString text = std::move(decoded.text);
    const int last = static_cast<int>(SkinTextFile::Lines(text).size()) - 1;
    mHost.showProgress(last);
    QMap<QString, QString> constants;
    QList<RelativePosition> positions;
    freshSkinState(constants, positions);
    const ProjectFileFormat::ReadResult read = ProjectFileFormat::Read(text, path, constants, positions);
    mHost.setProgress(last);
    if (!read.ok)
        return false;

    loaded.skinText = read.skinText;
    loaded.siblingData = read.siblingData;
    loaded.picture = read.picturePath;
    loaded.scrollPosition = read.scrollPosition;
    loaded.bookmarks = read.bookmarks;
    loaded.foldedLines = read.foldedLines;
    loaded.constants = read.constants;
    loaded.relativePositions = read.relativePositions;
    loaded.workSeconds = read.workSeconds;
    if (!read.pictureFound) {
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
            loaded.picture = chosen;
        }
    }
    return true;
}

void DocumentFiles::commit(const QString& path, const Loaded& loaded, bool openPicture, bool noRecent)
{
    ProjectFile = loaded.project;
    if (loaded.project) {
        SkinModule::iRemote = false;
        OpenDate = Now();
        if (loaded.workSeconds)
            TotalSeconds = *loaded.workSeconds;
    } else if (noRecent) {
        SkinModule::iRemote = true;
    } else {
        SkinModule::iRemote = false;
        SkinModule::Pages.clear();
    }
    SkinModule::Constants = loaded.constants;
    SkinModule::RelativePos = loaded.relativePositions;
    TolvaneData = loaded.siblingData;
    // Only the recovery copy's text counts as recovered.
    Recovered = loaded.recovered;
    FileEncoding = loaded.encoding;
    FileByteOrderMark = loaded.byteOrderMark;
    if (loaded.encoding == TextFile::Encoding::Windows1252 && !loaded.recovered) {
        // Said once, when the file is opened; saving keeps the encoding without a word.
        MessageRequest note;
        note.icon = MessageRequest::Icon::Note;
        note.message = QStringLiteral("This file is not UTF-8: it was read as Windows-1252.");
        note.explanation = QStringLiteral("It will be saved as Windows-1252, as it was.");
        Host::instance().message(note);
    }
    if (loaded.lossy) {
        // A save would not give the same bytes back: the user hears it before anything changes.
        MessageRequest note;
        note.icon = MessageRequest::Icon::Caution;
        note.message = QStringLiteral("Some bytes of this file are not valid %1: they are shown as \uFFFD.")
                           .arg(TextFile::EncodingName(loaded.encoding));
        note.explanation = QStringLiteral("Saving the file will write that character in their place.");
        Host::instance().message(note);
    }

    const QString text = SkinTextFile::WithoutLeadingMark(loaded.skinText);
    SkinModule::Lecture(text);
    MD5Value = Strings::Md5Hex(text);
    LoadPages();
    mHost.hideProgress();

    if (loaded.recovered)
        Document = loaded.recoveredDocument.isEmpty()
                       ? QString()
                       : QFileInfo(loaded.recoveredDocument).absoluteFilePath();
    else
        Document = path;
    if (!noRecent && !Document.isEmpty())
        Open_Recent(Document);
    if (!Document.isEmpty())
        INI_Read_Write::Open_directory = QFileInfo(Document).absolutePath();

    QString picture;
    if (openPicture) {
        if (loaded.project)
            picture = loaded.picture;
        else if (!Document.isEmpty())
            picture = FindPictureFile(Document);
        if (!picture.isEmpty() && QFileInfo(picture).isFile())
            Open_Picture(picture, false);
        else
            dropPicture();
    }
    SkinName = baseName(!picture.isEmpty() ? picture : Document);

    mHost.loadEditorText(text);
    mHost.setBookmarks(loaded.bookmarks);
    if (!loaded.foldedLines.isEmpty())
        mHost.foldLinesWhenReady(loaded.foldedLines);
    // Putting the text into the editor marks the document changed; clearing the mark again is
    // what refreshes the title and the "Save" button.
    RefreshAsUnchanged();
    if (mHost.scrollPosition() != loaded.scrollPosition)
        mHost.setScrollPosition(loaded.scrollPosition);
    mHost.leaveSkinTemplate();
}

void DocumentFiles::dropPicture()
{
    // The previous document's picture must not stay attached to this one: a later project
    // save would name it and the watcher would follow another skin's file.
    mHost.showPicture(Picture());
    PicturePath.clear();
    SkinPictureDate = QDateTime();
}

bool DocumentFiles::openRemoteSet(const QString& indexPath)
{
    QString text;
    if (!TextFile::ReadText(indexPath, text))
        return false;
    const QList<RemotePageIndex::Entry> entries = RemotePageIndex::Parse(text, indexPath);
    if (entries.isEmpty())
        return false;

    QList<std::shared_ptr<iRemotePage>> pages;
    for (const RemotePageIndex::Entry& entry : entries) {
        auto page = std::make_shared<iRemotePage>(entry.pagePath, entry.x, entry.y);
        page->XML = OpenXML(entry.pagePath, true);
        if (QFileInfo(entry.picturePath).isFile())
            page->Pic = Picture::load(entry.picturePath);
        pages.append(page);
    }

    // The set counts as open only once its first page is in the editor; until then the
    // window keeps the document it had.
    const auto keptPages = SkinModule::Pages;
    const bool keptRemote = SkinModule::iRemote;
    const int keptPage = SkinModule::CurrentPage;
    SkinModule::Pages = pages;
    SkinModule::CurrentPage = 0;
    if (!openSkinText(pages.first()->Path, true, true, false)) {
        SkinModule::Pages = keptPages;
        SkinModule::iRemote = keptRemote;
        SkinModule::CurrentPage = keptPage;
        return false;
    }
    iRemoteDocument = indexPath;
    Open_Recent(indexPath);
    SkinModule::CurrentPage = 0;
    return true;
}

void DocumentFiles::LoadPages()
{
    if (!SkinModule::iRemote) {
        mHost.setPageSwitcher(QStringList(), -1);
        return;
    }
    QStringList names;
    for (const auto& page : SkinModule::Pages)
        names << QFileInfo(page->Path).fileName();
    mHost.setPageSwitcher(names, 0);
}

void DocumentFiles::SwitchPage(int index)
{
    if (SaveProtection())
        return;
    if (!SkinModule::iRemote || index < 0 || index >= SkinModule::Pages.size())
        return;
    if (SkinModule::CurrentPage >= 0 && SkinModule::CurrentPage < SkinModule::Pages.size()) {
        iRemotePage& leaving = *SkinModule::Pages.at(SkinModule::CurrentPage);
        leaving.Line = mHost.scrollPosition();
        leaving.Zoom = mHost.canvasZoom();
        const QPoint scroll = mHost.canvasScroll();
        leaving.PicX = scroll.x();
        leaving.PicY = scroll.y();
    }
    const std::shared_ptr<iRemotePage> page = SkinModule::Pages.at(index);
    if (!open(page->Path, true, true))
        return;
    SkinModule::CurrentPage = static_cast<int>(index);
    mHost.setScrollPosition(page->Line);
    mHost.setCanvasScroll(QPoint(page->PicX, page->PicY));
    QStringList names;
    for (const auto& each : SkinModule::Pages)
        names << QFileInfo(each->Path).fileName();
    mHost.setPageSwitcher(names, index);
}
