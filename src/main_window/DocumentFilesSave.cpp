#include "main_window/DocumentFiles.h"
#include "platform/Folders.h"

#include "app/FileTypes1.h"
#include "language/Language.h"
#include "main_window/DocumentHost.h"
#include "main_window/ProjectFileFormat.h"
#include "main_window/SkinTextFile.h"
#include "platform/FileWriter.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "settings/INI_Read_Write.h"
#include "skin/Module1.h"
#include "skin/SkinModule.h"
#include "skin/iRemotePage.h"

#include <QFileInfo>
#include <algorithm>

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

// The folder, or the nearest one above it that still exists (the document's folder may have
// been deleted while it was open); empty for none.
QString existingFolder(const QString& folder)
{
    if (folder.size() <= 1)
        return QString();
    QFileInfo info(folder);
    while (!info.isDir()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return QString();
        info = QFileInfo(parent);
    }
    return info.absoluteFilePath();
}

} // namespace

bool DocumentFiles::SaveFile(const QString& path, bool askName, const QString& kind)
{
    mFailure.clear();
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
        } else if (path.isEmpty() && !Document.isEmpty()) {
            // Save As: the document's own name is proposed.
            request.fileName = proposedName(QFileInfo(Document).fileName());
        } else {
            request.fileName = proposedName(path);
        }
        if (!Recovered) {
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
        request.folder = existingFolder(folder);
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

    bool abandoned = false;
    if (!writeLines(target, lines, &abandoned)) {
        setTextHasChanged(true);
        mHost.hideProgress();
        if (!abandoned)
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

bool DocumentFiles::confirmEncoding(const QStringList& lines)
{
    const bool fits = std::all_of(lines.cbegin(), lines.cend(), [this](const QString& line) {
        return TextFile::CanEncode(line, FileEncoding);
    });
    if (fits)
        return true;
    // The text gained characters the file's encoding cannot hold: converting is the user's
    // choice, never a silent one.
    MessageRequest question;
    question.icon = MessageRequest::Icon::Caution;
    question.message = QStringLiteral("The text holds characters that %1 cannot hold.")
                           .arg(TextFile::EncodingName(FileEncoding));
    question.explanation = QStringLiteral("Save the file as UTF-8 instead?");
    question.actionButton = Language::Lng(QStringLiteral("Yes"));
    question.cancelButton = Language::Lng(QStringLiteral("No"));
    if (Host::instance().message(question) != MessageAnswer::Action)
        return false;
    FileEncoding = TextFile::Encoding::Utf8;
    FileByteOrderMark = false;
    return true;
}

bool DocumentFiles::writeLines(const QString& target, const QStringList& lines, bool* abandoned)
{
    mFailure.clear();
    if (!confirmEncoding(lines)) {
        if (abandoned)
            *abandoned = true;
        return false;
    }
    // The old file stays whole until the new one is complete: a failure (a full disk) or a
    // kill on the way leaves it as it was.
    FileWriter file(target);
    if (!file.open()) {
        mFailure = file.error();
        return false;
    }
    const int last = static_cast<int>(lines.size()) - 1;
    mHost.showProgress(last);
    const auto encoded = [this](QStringView text, bool mark) {
        return TextFile::Encode(text, FileEncoding, mark).value_or(QByteArray());
    };
    if (FileByteOrderMark)
        file.write(encoded(QStringView(), true));
    const QByteArray end = encoded(Module1::RC, false);
    for (int i = 0; i <= last; ++i) {
        mHost.setProgress(i);
        if (!file.write(encoded(lines.at(i), false)) || !file.write(end))
            break;
    }
    if (!file.commit()) {
        mFailure = file.error();
        return false;
    }
    return true;
}

void DocumentFiles::reportSaveFailure()
{
    MessageRequest request;
    request.icon = MessageRequest::Icon::Stop;
    request.message = QStringLiteral("A problem occurred when saving the file.") + Module1::RC +
                      QStringLiteral("Error code = SaveFile");
    request.explanation = mFailure;
    Host::instance().message(request);
}
