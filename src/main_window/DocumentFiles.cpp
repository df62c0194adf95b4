#include "main_window/DocumentFiles.h"

#include "app/FileTypes1.h"
#include "language/Language.h"
#include "main_window/DocumentHost.h"
#include "main_window/SkinTextFile.h"
#include "platform/FileWriter.h"
#include "platform/Folders.h"
#include "platform/Host.h"
#include "platform/Picture.h"
#include "platform/Strings.h"
#include "settings/INI_Read_Write.h"
#include "skin/Module1.h"
#include "skin/SkinModule.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

DocumentFiles::DocumentFiles(DocumentHost& host) : mHost(host) {}

void DocumentFiles::setTextHasChanged(bool value)
{
    if (value == mTexthaschanged)
        return;
    mTexthaschanged = value;
    ChangeTitle();
    mHost.setSaveEnabled(value);
}

void DocumentFiles::RefreshAsUnchanged()
{
    mTexthaschanged = true;
    setTextHasChanged(false);
}

void DocumentFiles::ChangeTitle()
{
    const QString mark = mTexthaschanged ? QStringLiteral("* ") : QString();
    const QString recovered =
        Recovered ? QStringLiteral(" (") + Language::Lng(QStringLiteral("Recovered")) + QLatin1Char(')')
                  : QString();
    const QString designed = QStringLiteral(" - ") + Module1::mTitle;
    QString title;
    if (Module1::FullPathInTitle() && !Document.isEmpty() && !SkinName.isEmpty())
        title = mark + QFileInfo(Document).absoluteFilePath() + recovered + designed;
    else if (ProjectFile && !SkinName.isEmpty())
        title = mark + SkinName + QStringLiteral(" Project") + recovered + designed;
    else if (!SkinName.isEmpty())
        title = mark + SkinName + designed;
    else
        title = mark + Module1::mTitle;
    mHost.setTitle(title, mTexthaschanged);
}

bool DocumentFiles::SaveProtection()
{
    setTextHasChanged(Strings::Md5Hex(mHost.editorText()) != MD5Value);
    if (!mTexthaschanged)
        return false;

    MessageRequest request;
    request.icon = MessageRequest::Icon::Caution;
    if (SkinName.isEmpty()) {
        request.message = Language::Message(5);
    } else {
        // Only the first placeholder is replaced, so a name that holds the placeholder text
        // itself is shown as it stands.
        request.message = Language::Message(6);
        const qsizetype at = request.message.indexOf(QLatin1String("%skin"), 0, Qt::CaseInsensitive);
        if (at >= 0)
            request.message.replace(at, 5, SkinName);
    }
    request.explanation = Language::Message(7);
    request.actionButton = Language::Lng(QStringLiteral("Yes"));
    request.cancelButton = Language::Lng(QStringLiteral("Cancel"));
    request.alternateButton = Language::Lng(QStringLiteral("No"));

    switch (Host::instance().message(request)) {
    case MessageAnswer::Action: {
        const bool saved = Document.isEmpty() || !QFileInfo::exists(Document)
                               ? SaveFile(Language::Lng(QStringLiteral("No_Title")), true, QString())
                               : SaveFile(QFileInfo(Document).absoluteFilePath(), false, QString());
        setTextHasChanged(!saved);
        return !saved;
    }
    case MessageAnswer::Alternate:
        setTextHasChanged(false);
        return false;
    default:
        // Escape, the close box or anything else keeps the text: only "No" discards it.
        return true;
    }
}

void DocumentFiles::NewDocument()
{
    mHost.loadEditorText(QString());
    mHost.setBookmarks({});
    mHost.showPicture(Picture());
    Document.clear();
    SkinName.clear();
    ProjectFile = false;
    Recovered = false;
    TolvaneData.clear();
    iRemoteDocument.clear();
    OpenDate = Now();
    TotalSeconds = 0;
    SkinModule::iRemote = false;
    SkinModule::Pages.clear();
    SkinModule::CurrentPage = 0;
    SkinModule::Init();
    // The empty text is what an unchanged new document holds: closing it asks nothing.
    MD5Value = Strings::Md5Hex(QString());
    LoadPages();
    RefreshAsUnchanged();
}

QString DocumentFiles::RecoveryCopyPath()
{
    return Folders::applicationFile(QStringLiteral("temp.xml"));
}

bool DocumentFiles::IsRecoveryCopy(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    const QFileInfo own(RecoveryCopyPath());
    const QString a = file.canonicalFilePath();
    const QString b = own.canonicalFilePath();
    if (!a.isEmpty() && !b.isEmpty())
        return a == b;
    return file.absoluteFilePath() == own.absoluteFilePath();
}

bool DocumentFiles::WriteRecoveryCopy(const QString& documentPath, const QString& editorText)
{
    const QString document = documentPath.isEmpty() ? QString() : QFileInfo(documentPath).absoluteFilePath();
    // Written in slices: after every pause in typing, a copy of a 30 MB text must not cost
    // another text and its bytes in memory at once.
    FileWriter file(RecoveryCopyPath());
    if (!file.open())
        return false;
    // Unsaved work of one user: the folder may be shared with others.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!file.write(SkinTextFile::RecoveryCopyText(document, QString()).toUtf8()))
        return false;
    constexpr qsizetype kSlice = 1 << 20;
    const QStringView text(editorText);
    for (qsizetype at = 0; at < text.size();) {
        qsizetype n = std::min(kSlice, text.size() - at);
        // A slice never ends between the two halves of a surrogate pair.
        if (at + n < text.size() && text.at(at + n - 1).isHighSurrogate())
            --n;
        if (!file.write(text.sliced(at, n).toUtf8()))
            return false;
        at += n;
    }
    return file.commit();
}

QString DocumentFiles::openFolder() const
{
    const QString folder = INI_Read_Write::Open_directory;
    return folder.size() > 1 ? folder : Folders::desktop();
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
    const Picture picture = Picture::load(info.absoluteFilePath(), &failure);
    if (picture.isNull()) {
        mHost.hideProgress();
        // A valid picture over the size limit must not be called a file of the wrong type.
        Host::instance().alert(failure == Picture::LoadFailure::TooLarge
                                   ? Language::Lng(QStringLiteral("PictureTooLarge"))
                                   : Language::Message(51));
        return;
    }
    mHost.showPicture(picture);
    Module1::Skin_Width = picture.width();
    Module1::Skin_Height = picture.height();
    SkinPictureDate = info.lastModified();
    mHost.armPictureWatcher();
    PicturePath = info.absoluteFilePath();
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
