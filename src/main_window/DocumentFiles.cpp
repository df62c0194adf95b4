#include "main_window/DocumentFiles.h"

#include "app/FileTypes1.h"
#include "document/RecoveryCopy.h"
#include "document/SkinDocument.h"
#include "language/Language.h"
#include "main_window/DocumentHost.h"
#include "platform/Folders.h"
#include "platform/Host.h"
#include "platform/Picture.h"
#include "platform/Strings.h"
#include "settings/INI_Read_Write.h"
#include "skin/Module1.h"

#include <QDir>
#include <QFileInfo>

DocumentFiles::DocumentFiles(SkinDocument& document, DocumentHost& host) : mDocument(document), mHost(host)
{
    // The title and the "Save" button follow the document.
    mChangedConnection =
        QObject::connect(&mDocument, &SkinDocument::textHasChangedChanged, [this](bool changed) {
            ChangeTitle();
            mHost.setSaveEnabled(changed);
            // Saved, declined or opened afresh: no copy of the text is needed any more.
            if (!changed)
                RecoveryCopy::Discard();
        });
    mFileConnection = QObject::connect(&mDocument, &SkinDocument::fileChanged, [this] { ChangeTitle(); });
    mPagesConnection = QObject::connect(&mDocument, &SkinDocument::pagesChanged, [this] { LoadPages(); });
}

DocumentFiles::~DocumentFiles()
{
    QObject::disconnect(mChangedConnection);
    QObject::disconnect(mFileConnection);
    QObject::disconnect(mPagesConnection);
}

bool DocumentFiles::TextHasChanged() const
{
    return mDocument.TextHasChanged();
}

void DocumentFiles::setTextHasChanged(bool value)
{
    mDocument.setTextHasChanged(value);
}

void DocumentFiles::RefreshAsUnchanged()
{
    if (mDocument.TextHasChanged()) {
        mDocument.setTextHasChanged(false);
        return;
    }
    ChangeTitle();
    mHost.setSaveEnabled(false);
}

void DocumentFiles::ChangeTitle()
{
    const bool changed = mDocument.TextHasChanged();
    const QString mark = changed ? QStringLiteral("* ") : QString();
    const QString recovered =
        mDocument.Recovered
            ? QStringLiteral(" (") + Language::Lng(QStringLiteral("Recovered")) + QLatin1Char(')')
            : QString();
    const QString designed = QStringLiteral(" - ") + Module1::mTitle;
    // A project is named by its own file, however it came to be open (saved or reopened).
    const QString projectName =
        mDocument.Document.isEmpty()
            ? mDocument.SkinName
            : Module1::ReplaceExtension(QFileInfo(mDocument.Document).fileName(), QString());
    QString title;
    if (Module1::FullPathInTitle() && !mDocument.Document.isEmpty() && !mDocument.SkinName.isEmpty())
        title = mark + QFileInfo(mDocument.Document).absoluteFilePath() + recovered + designed;
    else if (mDocument.ProjectFile && !mDocument.SkinName.isEmpty())
        title = mark + projectName + QStringLiteral(" Project") + recovered + designed;
    else if (!mDocument.SkinName.isEmpty())
        title = mark + mDocument.SkinName + designed;
    else
        title = mark + Module1::mTitle;
    mHost.setTitle(title, changed);
}

QString DocumentFiles::ShownName() const
{
    // The document as the title names it: Yes saves that one, so the question names it too (a
    // project by its own name, not by its picture's).
    if (Module1::FullPathInTitle() && !mDocument.Document.isEmpty())
        return QFileInfo(mDocument.Document).absoluteFilePath();
    if (mDocument.ProjectFile) {
        const QString projectName =
            mDocument.Document.isEmpty()
                ? mDocument.SkinName
                : Module1::ReplaceExtension(QFileInfo(mDocument.Document).fileName(), QString());
        return projectName + QStringLiteral(" Project");
    }
    return mDocument.SkinName;
}

bool DocumentFiles::SaveProtection()
{
    setTextHasChanged(mDocument.unsavedWith(mHost.editorTextDigest()));
    if (!mDocument.TextHasChanged())
        return false;

    MessageRequest request;
    request.icon = MessageRequest::Icon::Caution;
    const auto said = [this](const char* newKey, const char* openKey, int closeMessage) {
        switch (mLeaving) {
        case Leaving::New:
            return Language::Lng(QLatin1String(newKey));
        case Leaving::Opening:
            return Language::Lng(QLatin1String(openKey));
        case Leaving::Closing:
            break;
        }
        return Language::Message(closeMessage);
    };
    if (mDocument.SkinName.isEmpty()) {
        request.message = said("SaveChangesBeforeNew", "SaveChangesBeforeOpening", 5);
    } else {
        // Only the first placeholder is replaced, so a name that holds the placeholder text
        // itself is shown as it stands.
        request.message = said("SaveSkinChangesBeforeNew", "SaveSkinChangesBeforeOpening", 6);
        const qsizetype at = request.message.indexOf(QLatin1String("%skin"), 0, Qt::CaseInsensitive);
        if (at >= 0)
            request.message.replace(at, 5, ShownName());
    }
    request.explanation = Language::Message(7);
    request.actionButton = Language::Lng(QStringLiteral("Yes"));
    request.cancelButton = Language::Lng(QStringLiteral("Cancel"));
    request.alternateButton = Language::Lng(QStringLiteral("No"));

    switch (Host::instance().message(request)) {
    case MessageAnswer::Action: {
        const bool saved = mDocument.Document.isEmpty() || !QFileInfo::exists(mDocument.Document)
                               ? SaveFile(Language::Lng(QStringLiteral("No_Title")), true, QString())
                               : SaveFile(QFileInfo(mDocument.Document).absoluteFilePath(), false, QString());
        setTextHasChanged(!saved);
        return !saved;
    }
    case MessageAnswer::Alternate:
        // Declined: the text goes with the window or the new skin. Before an open it stays
        // until the opened file replaces it, and stays marked until then.
        if (mLeaving != Leaving::Opening)
            setTextHasChanged(false);
        return false;
    default:
        // Escape, the close box or anything else keeps the text: only "No" discards it.
        return true;
    }
}

bool DocumentFiles::SaveProtectionBeforeNew()
{
    mLeaving = Leaving::New;
    const bool stop = SaveProtection();
    mLeaving = Leaving::Closing;
    return stop;
}

bool DocumentFiles::SaveProtectionBeforeOpening()
{
    mLeaving = Leaving::Opening;
    const bool stop = SaveProtection();
    mLeaving = Leaving::Closing;
    return stop;
}

void DocumentFiles::NewDocument()
{
    mHost.startAfresh();
    mHost.loadEditorText(QString());
    mHost.setBookmarks({});
    mHost.showPicture(Picture());
    mDocument.Document.clear();
    mDocument.SkinName.clear();
    mDocument.ProjectFile = false;
    mDocument.Recovered = false;
    mDocument.TolvaneData.clear();
    // A new text is written as UTF-8 with the platform's line ends, whatever the last file was.
    mDocument.FileEncoding = TextFile::Encoding::Utf8;
    mDocument.FileEncodingName.clear();
    mDocument.FileUnknownDeclaration.clear();
    mDocument.FileHeldCharacters.clear();
    mDocument.FileByteOrderMark = false;
    mDocument.FileTrailingBytes.clear();
    mDocument.FileLineEnds = LineEnds();
    mDocument.FileOnDisk = FileStamp();
    mDocument.iRemoteDocument.clear();
    mDocument.OpenDate = Now();
    mDocument.TotalSeconds = 0;
    mDocument.iRemote = false;
    mDocument.Pages.clear();
    mDocument.CurrentPage = 0;
    mDocument.Init();
    // The empty text is what an unchanged new document holds: closing it asks nothing.
    mDocument.MD5Value = Strings::Md5Hex(QString());
    RefreshAsUnchanged();
    mDocument.notifyFileChanged();
    mDocument.notifyPagesChanged();
}

QString DocumentFiles::openFolder() const
{
    const QString folder = INI_Read_Write::Open_directory;
    if (folder.size() > 1 && QFileInfo(folder).isDir())
        return folder;
    // A dialog started in a folder that does not exist offers the folder's name as the file to
    // open: the nearest folder above it that exists is taken instead.
    QString desktop = QDir::cleanPath(Folders::desktop());
    while (!desktop.isEmpty() && !QFileInfo(desktop).isDir()) {
        const QString above = QFileInfo(desktop).path();
        if (above == desktop)
            break;
        desktop = above;
    }
    return desktop;
}

void DocumentFiles::Open_Recent(const QString& path)
{
    if (path.isEmpty())
        return;
    mHost.addRecentFile(QFileInfo(path).absoluteFilePath());
}

QString DocumentFiles::FindPictureFile(const QString& skinPath)
{
    const QFileInfo skin(skinPath);
    const QString base = Module1::ReplaceExtension(skin.fileName(), QString()) + QLatin1Char('.');
    // Name order: the folder's own listing order differs from one file system to the next.
    const QFileInfoList items = skin.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& item : items) {
        const QString name = item.fileName();
        if (!name.startsWith(base, Qt::CaseInsensitive))
            continue;
        const QString last3 = name.right(3);
        if (last3.compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0 ||
            last3.compare(QLatin1String("png"), Qt::CaseInsensitive) == 0 ||
            last3.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0 ||
            name.right(4).compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0)
            return item.absoluteFilePath();
    }
    return QString();
}

void DocumentFiles::Open_Picture(const QString& path, bool alsoOpenXml)
{
    QString file = path;
    if (file.isEmpty()) {
        FileRequest request;
        request.title = Language::Lng(QStringLiteral("SelectABMPSkinFile"));
        request.folder = openFolder();
        request.filter = FileTypes1::DialogFilter({&FileTypes1::Picture(), &FileTypes1::Zip()});
        file = Host::instance().openFile(request);
    }
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isFile())
        return;
    if (info.fileName().endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) {
        Host::instance().alert(Language::Message(41));
        return;
    }

    mHost.showProgress(0);
    Picture::LoadFailure failure = Picture::LoadFailure::None;
    QString reason;
    const Picture picture = Picture::load(info.absoluteFilePath(), &failure, &reason);
    if (picture.isNull()) {
        mHost.hideProgress();
        // A valid picture over the size limit must not be called a file of the wrong type; a
        // damaged or empty one is named with what the picture reader found wrong.
        if (failure == Picture::LoadFailure::TooLarge)
            Host::instance().alert(Language::Lng(QStringLiteral("PictureTooLarge")));
        else
            Host::instance().alert(Language::Message(51),
                                   QStringLiteral("\"") + QDir::toNativeSeparators(info.absoluteFilePath()) +
                                       QStringLiteral("\": ") + reason);
        return;
    }
    mHost.showPicture(picture);
    mDocument.Skin_Width = picture.width();
    mDocument.Skin_Height = picture.height();
    mDocument.SkinPictureDate = info.lastModified();
    mHost.armPictureWatcher();
    mDocument.PicturePath = info.absoluteFilePath();
    INI_Read_Write::Open_directory = info.absolutePath();
    mHost.hideProgress();
    // The remote control's screens: iPhone (320, 460) and iPad (1004 wide, or 768 x 1004).
    const int w = picture.width();
    const bool remote = w == 320 || w == 460 || w == 1004 || (w == 768 && picture.height() == 1004);
    mHost.setPictureButtons(remote);

    if (alsoOpenXml) {
        const QString xml =
            info.absoluteDir().filePath(Module1::ReplaceExtension(info.fileName(), QStringLiteral(".xml")));
        if (QFileInfo(xml).isFile())
            OpenFile(xml, false, false);
    }
}
