#include "main_window/DocumentFiles.h"
#include "platform/Folders.h"

#include "app/FileTypes1.h"
#include "language/Language.h"
#include "main_window/DocumentHost.h"
#include "main_window/ProjectFileFormat.h"
#include "main_window/SkinTextFile.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "settings/INI_Read_Write.h"
#include "skin/Module1.h"
#include "skin/SkinModule.h"
#include "skin/iRemotePage.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

bool endsWith(const QString& name, const char* suffix)
{
    return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

// The name proposed in the save dialog: a final extension of three or four letters dropped.
QString proposedName(const QString& path)
{
    QString name = path;
    if (name.size() >= 4 && name.at(name.size() - 4) == u'.')
        name.chop(4);
    if (name.size() >= 5 && name.at(name.size() - 5) == u'.')
        name.chop(5);
    return name;
}

} // namespace

bool DocumentFiles::SaveFile(const QString& path, bool askName, const QString& kind)
{
    if (Recovered)
        askName = true;

    QString target;
    if (!askName) {
        target = path;
    } else {
        FileRequest request;
        const FileType& xml = FileTypes1::XML();
        const FileType& project = FileTypes1::vxproj();
        if (Recovered) {
            request.fileName = path;
            request.filter = FileTypes1::DialogFilter({endsWith(path, ".xml") ? &xml : &project});
        } else {
            request.fileName = proposedName(path);
            if (kind.compare(QLatin1String("XML"), Qt::CaseInsensitive) == 0)
                request.filter = FileTypes1::DialogFilter({&xml});
            else if (kind.compare(QLatin1String("Project"), Qt::CaseInsensitive) == 0)
                request.filter = FileTypes1::DialogFilter({&project});
            else
                request.filter = FileTypes1::DialogFilter({&project, &xml});
        }
        QString folder = INI_Read_Write::Open_directory;
        if (Recovered) {
            // The recovery copy lives in the application folder, which is no place for the
            // user's skin: the dialog opens where the document was, or in Documents.
            const QString documentFolder = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
            folder = !documentFolder.isEmpty() && QFileInfo(documentFolder).isDir() ? documentFolder
                                                                                    : Folders::documents();
        }
        request.folder = folder.size() > 1 ? folder : QString();
        target = Host::instance().saveFile(request);
        if (!target.isEmpty())
            SkinName = Module1::ReplaceExtension(QFileInfo(target).fileName(), QString());
    }
    if (target.isEmpty())
        return false;

    target = QFileInfo(target).absoluteFilePath();
    Document = target;
    ProjectFile = endsWith(target, ".vxproj");
    const QString text = mHost.editorText();
    if (SkinModule::iRemote && SkinModule::CurrentPage >= 0 &&
        SkinModule::CurrentPage < SkinModule::Pages.size())
        SkinModule::Pages.at(SkinModule::CurrentPage)->XML = text;

    // Everything is gathered before the target is touched: a project without a picture fails
    // here and leaves the file on disk as it was.
    QStringList lines;
    if (ProjectFile) {
        if (PicturePath.isEmpty()) {
            setTextHasChanged(true);
            reportSaveFailure();
            return false;
        }
        ProjectFileFormat::Content content;
        content.picturePath = QFileInfo(PicturePath).absoluteFilePath();
        content.skinText = text;
        content.siblingData = TolvaneData;
        content.scrollPosition = mHost.scrollPosition();
        content.bookmarks = mHost.bookmarks();
        content.foldLines = mHost.foldedLines();
        content.constants = SkinModule::Constants.value_or(QMap<QString, QString>());
        content.relativePositions = SkinModule::RelativePos;
        content.workSeconds = TotalSeconds + (OpenDate.isValid() ? OpenDate.secsTo(Now()) : 0);
        lines = ProjectFileFormat::Write(content, target, SkinModule::iRemote);
    } else {
        lines = SkinTextFile::WriteLines(text, SkinModule::iRemote, false, TolvaneData);
    }

    if (!writeLines(target, lines)) {
        setTextHasChanged(true);
        mHost.hideProgress();
        reportSaveFailure();
        return false;
    }
    setTextHasChanged(false);
    Recovered = false;
    mHost.clearDirtyLines();

    if (ProjectFile) {
        // The plain skin text beside the project, for the DJ application to read.
        const QString plain = target.left(target.size() - 7) + QStringLiteral(".xml");
        if (!writeLines(plain, SkinTextFile::WriteLines(text, SkinModule::iRemote, false, TolvaneData)))
            reportSaveFailure();
    }

    mHost.hideProgress();
    MD5Value = Strings::Md5Hex(text);
    ChangeTitle();
    return true;
}

bool DocumentFiles::writeLines(const QString& target, const QStringList& lines)
{
    // The old file stays whole until the new one is complete: a failure or a kill on the way
    // leaves it as it was.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const int last = static_cast<int>(lines.size()) - 1;
    mHost.showProgress(last);
    const QByteArray end = Module1::RC.toUtf8();
    for (int i = 0; i <= last; ++i) {
        mHost.setProgress(i);
        if (file.write(lines.at(i).toUtf8()) < 0 || file.write(end) < 0) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
}

void DocumentFiles::reportSaveFailure()
{
    MessageRequest request;
    request.icon = MessageRequest::Icon::Stop;
    request.message = QStringLiteral("A problem occurred when saving the file.") + Module1::RC +
                      QStringLiteral("Error code = SaveFile");
    Host::instance().message(request);
}
