#include "main_window/DocumentFiles.h"
#include "platform/Folders.h"

#include "app/FileTypes1.h"
#include "document/DocumentWriter.h"
#include "document/SkinDocument.h"
#include "document/iRemotePage.h"
#include "language/Language.h"
#include "main_window/DocumentHost.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "platform/XmlDeclaration.h"
#include "settings/INI_Read_Write.h"
#include "skin/Module1.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool nameEndsWith(const QString& name, const char* suffix)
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

// The name the user chose; typed without an extension, it gets the one of the kind asked for
// (the name alone decides whether a project is written).
QString withExtension(const QString& chosen, bool project)
{
    if (!QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    return chosen + (project ? QStringLiteral(".vxproj") : QStringLiteral(".xml"));
}

// Whether the line holds half of a surrogate pair without its other half: no character, and
// only the UTF-16 encodings can write it as it is.
bool holdsLoneSurrogate(QStringView line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c.isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

// The number (from 1) of the first line of the text that holds half of a surrogate pair; 0
// when none does. A CR LF, a CR and a LF each end a line, as in the editor.
int lineWithLoneSurrogate(const QString& text)
{
    int line = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n' || (c == u'\r' && (i + 1 >= text.size() || text.at(i + 1) != u'\n')))
            ++line;
        else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return line;
    }
    return 0;
}

} // namespace

bool DocumentFiles::SaveFile(const QString& path, bool askName, const QString& kind)
{
    mFailure.clear();
    if (mDocument.Recovered)
        askName = true;
    const QString keptName = mDocument.SkinName;

    QString target;
    if (!askName) {
        target = path;
    } else {
        FileRequest request;
        const FileType& xml = FileTypes1::XML();
        const FileType& project = FileTypes1::vxproj();
        // The kind of file the dialog asks for; the dialog offering both kinds writes a skin
        // text unless the name says project. A recovered text is a project only when it was
        // one: without a file of its own it is a skin text.
        const bool projectKind = mDocument.Recovered && kind.isEmpty()
                                     ? nameEndsWith(path, ".vxproj")
                                     : kind.compare(QLatin1String("Project"), Qt::CaseInsensitive) == 0;
        if (mDocument.Recovered) {
            // The name alone: the folder is chosen below, and a path here would be joined to it.
            request.fileName = QFileInfo(path).fileName();
            // Asked for the other kind (Save As > XML File for a recovered project), the name
            // proposed is of that kind.
            if (!request.fileName.isEmpty() && projectKind != nameEndsWith(path, ".vxproj"))
                request.fileName = Module1::ReplaceExtension(
                    request.fileName, projectKind ? QStringLiteral(".vxproj") : QStringLiteral(".xml"));
            request.filter = FileTypes1::DialogFilter({projectKind ? &project : &xml});
        } else if (path.isEmpty() && !mDocument.Document.isEmpty()) {
            // Save As: the document's own name is proposed.
            request.fileName = proposedName(QFileInfo(mDocument.Document).fileName());
        } else {
            request.fileName = proposedName(path);
        }
        if (!mDocument.Recovered) {
            if (kind.compare(QLatin1String("XML"), Qt::CaseInsensitive) == 0)
                request.filter = FileTypes1::DialogFilter({&xml});
            else if (kind.compare(QLatin1String("Project"), Qt::CaseInsensitive) == 0)
                request.filter = FileTypes1::DialogFilter({&project});
            else
                request.filter = FileTypes1::DialogFilter({&project, &xml});
        }
        QString folder = INI_Read_Write::Open_directory;
        if (mDocument.Recovered) {
            // The recovery copy lives in the application folder, which is no place for the
            // user's skin: the dialog opens where the document was, or in Documents.
            const QString documentFolder = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
            folder = !documentFolder.isEmpty() && QFileInfo(documentFolder).isDir() ? documentFolder
                                                                                    : Folders::documents();
        }
        request.folder = existingFolder(folder);
        request.defaultSuffix = projectKind ? QStringLiteral("vxproj") : QStringLiteral("xml");
        target = Host::instance().saveFile(request);
        if (!target.isEmpty()) {
            target = withExtension(target, projectKind);
            mDocument.SkinName = Module1::ReplaceExtension(QFileInfo(target).fileName(), QString());
            // The next file dialog starts in the folder used last.
            INI_Read_Write::Open_directory = QFileInfo(target).absolutePath();
        }
    }
    if (target.isEmpty()) {
        mDocument.SkinName = keptName;
        return false;
    }

    target = QFileInfo(target).absoluteFilePath();
    // The document names its new file only once that file is written: a save that fails leaves
    // the title, the save question and the next save where they were.
    const QString keptDocument = mDocument.Document;
    const FileStamp keptOnDisk = mDocument.FileOnDisk;
    const bool keptProject = mDocument.ProjectFile;
    const auto keepOldName = [&] {
        mDocument.Document = keptDocument;
        mDocument.ProjectFile = keptProject;
        mDocument.SkinName = keptName;
    };
    mDocument.Document = target;
    mDocument.ProjectFile = nameEndsWith(target, ".vxproj");
    QString text = mHost.editorText();

    // Everything is gathered before the target is touched: a project without a picture fails
    // here and leaves the file on disk as it was.
    if (mDocument.ProjectFile) {
        if (mDocument.PicturePath.isEmpty()) {
            // Nothing was written: the text is as changed, or unchanged, as it was.
            keepOldName();
            // A project keeps its picture: without one only the skin text can be saved.
            MessageRequest request;
            request.icon = MessageRequest::Icon::Caution;
            request.message = QStringLiteral("This document has no picture, and a project is saved with its "
                                             "picture.");
            request.explanation =
                QStringLiteral("Open the skin's picture first, or save the text as an XML file.");
            QString saveAs = Language::Lng(QStringLiteral("Save As..."));
            while (saveAs.endsWith(QLatin1Char('.')))
                saveAs.chop(1);
            request.actionButton =
                saveAs + QStringLiteral(" \u203A ") + Language::Lng(QStringLiteral("XML File"));
            request.cancelButton = Language::Lng(QStringLiteral("Cancel"));
            if (Host::instance().message(request) == MessageAnswer::Action) {
                const QString xmlName =
                    nameEndsWith(keptDocument, ".vxproj")
                        ? keptDocument.left(keptDocument.size() - 7) + QStringLiteral(".xml")
                        : keptDocument;
                return SaveFile(xmlName, true, QStringLiteral("XML"));
            }
            return false;
        }
    }
    // The file's lines and, for a skin text, the end each of the editor's lines is written with.
    QStringList editorEnds;
    const auto fileLines = [&] {
        if (!mDocument.ProjectFile)
            return DocumentWriter::SkinLines(mDocument, text, &editorEnds, mHost.editorLineEndCodes());
        ProjectFileFormat::Content content = DocumentWriter::ProjectContent(mDocument, text, Now());
        content.scrollPosition = mHost.scrollPosition();
        content.bookmarks = mHost.bookmarks();
        content.foldLines = mHost.foldedLines();
        return DocumentWriter::FileLines{ProjectFileFormat::Write(content, target, mDocument.iRemote), {}};
    };
    DocumentWriter::FileLines lines = fileLines();

    // Nothing is written over another program's work unasked, nor in an encoding the text
    // cannot be held in; No to either leaves the text unsaved and the file as it is.
    const auto abandon = [&] {
        keepOldName();
        setTextHasChanged(true);
        mHost.hideProgress();
        return false;
    };
    if (!confirmOverwrite(target) || !confirmEncoding(lines.lines, &text))
        return abandon();
    // Bytes in another encoding than the text's XML declaration names would read as another
    // text: the declaration is made to name the encoding written (an edit of the text, which
    // the user sees and may undo).
    if (declareWrittenEncoding(text)) {
        text = mHost.editorText();
        lines = fileLines();
    }
    if (iRemotePage* page = mDocument.iRemote ? mDocument.currentPage() : nullptr)
        page->XML = text;

    FileStamp written;
    if (!writeFile(target, lines, &written)) {
        abandon();
        reportSaveFailure();
        return false;
    }
    // The file is what this window wrote: the next save checks against it, and writes its line
    // ends again.
    mDocument.FileOnDisk = written;
    mWritten.remember(written, WrittenFiles::Writer::Save);
    if (!mDocument.ProjectFile) {
        mDocument.FileLineEnds = mDocument.FileLineEnds.Written(text, editorEnds);
        // The editor's lines go on with the ends just written, and a line added from now on
        // takes the usual end of the file as it now is.
        if (!mHost.editorLineEndCodes().isEmpty())
            mHost.setEditorLineEndCodes(LineEnds::CodesOf(editorEnds), mDocument.FileLineEnds.StyleCode());
    }
    setTextHasChanged(false);
    mDocument.Recovered = false;
    mHost.clearDirtyLines();
    // The file just written is found again where every opened one is; a page of a remote set
    // is found through the set's index, which opens all its pages.
    Open_Recent(mDocument.iRemote && !mDocument.iRemoteDocument.isEmpty() ? mDocument.iRemoteDocument
                                                                          : target);

    if (mDocument.ProjectFile) {
        // The plain skin text beside the project, for the DJ application to read. A file of
        // that name may be someone else's: No keeps it, and the project is saved all the same.
        const QString plain = SkinTextBesideProject(target);
        if (confirmReplacingBesideProject(plain, keptOnDisk)) {
            FileStamp plainWritten;
            if (writeFile(plain,
                          DocumentWriter::SkinLines(mDocument, text, nullptr, mHost.editorLineEndCodes()),
                          &plainWritten))
                mWritten.remember(plainWritten, WrittenFiles::Writer::Save);
            else
                reportSaveFailure();
        }
    }

    mHost.hideProgress();
    mDocument.MD5Value = Strings::Md5Hex(text);
    mDocument.notifyFileChanged();
    return true;
}

bool DocumentFiles::confirmEncoding(const QStringList& lines, const QString* editorText)
{
    const bool utf16 = mDocument.FileEncoding == TextFile::Encoding::Utf16LE ||
                       mDocument.FileEncoding == TextFile::Encoding::Utf16BE;
    for (qsizetype i = 0; i < lines.size() && !utf16; ++i) {
        if (!holdsLoneSurrogate(lines.at(i)))
            continue;
        // Half of a character outside the Basic Multilingual Plane cannot be written: the
        // user hears of it before it becomes a "?" in the file.
        // The line as the editor numbers it, not as the file (with its signature line) does.
        const int editorLine = editorText ? lineWithLoneSurrogate(*editorText) : 0;
        MessageRequest question;
        question.icon = MessageRequest::Icon::Caution;
        question.message = QStringLiteral("Line %1 holds half of a character, which cannot be saved.")
                               .arg(editorLine > 0 ? editorLine : i + 1);
        question.explanation = QStringLiteral("Save anyway, with \"?\" in its place?");
        question.actionButton = Language::Lng(QStringLiteral("Yes"));
        question.cancelButton = Language::Lng(QStringLiteral("No"));
        if (Host::instance().message(question) != MessageAnswer::Action)
            return false;
        break;
    }
    if (DocumentWriter::Fits(mDocument, lines))
        return true;
    // The text gained characters the file's encoding cannot hold: converting is the user's
    // choice, never a silent one.
    MessageRequest question;
    question.icon = MessageRequest::Icon::Caution;
    question.message =
        QStringLiteral("The text holds characters that %1 cannot hold.")
            .arg(mDocument.FileUnknownDeclaration.isEmpty()
                     ? TextFile::EncodingName(mDocument.FileEncoding, mDocument.FileEncodingName)
                     : mDocument.FileUnknownDeclaration);
    question.explanation = QStringLiteral("Save the file as UTF-8 instead?");
    question.actionButton = Language::Lng(QStringLiteral("Yes"));
    question.cancelButton = Language::Lng(QStringLiteral("No"));
    if (Host::instance().message(question) != MessageAnswer::Action)
        return false;
    mDocument.FileEncoding = TextFile::Encoding::Utf8;
    mDocument.FileEncodingName.clear();
    mDocument.FileUnknownDeclaration.clear();
    mDocument.FileHeldCharacters.clear();
    mDocument.FileByteOrderMark = false;
    mDocument.FileTrailingBytes.clear();
    return true;
}

bool DocumentFiles::writeLines(const QString& target, const QStringList& lines, bool* abandoned,
                               const QString* editorText)
{
    mFailure.clear();
    if (!confirmEncoding(lines, editorText)) {
        if (abandoned)
            *abandoned = true;
        return false;
    }
    FileStamp written;
    if (!writeFile(target, DocumentWriter::FileLines{lines, {}}, &written))
        return false;
    // Written over the document's own file (a produced skin), it is what this window wrote.
    if (mDocument.FileOnDisk.isValid() && mDocument.FileOnDisk.isOf(target))
        mDocument.FileOnDisk = written;
    return true;
}

bool DocumentFiles::writeProduced(const QString& target, const QStringList& lines, bool* abandoned)
{
    if (!writeLines(target, lines, abandoned))
        return false;
    mWritten.remember(target, WrittenFiles::Writer::Production);
    return true;
}

QString DocumentFiles::SkinTextBesideProject(const QString& projectPath)
{
    return projectPath.left(projectPath.size() - 7) + QStringLiteral(".xml");
}

bool DocumentFiles::holdsProduced(const QString& path) const
{
    return mWritten.mayReplace(path, WrittenFiles::Writer::Production);
}

bool DocumentFiles::confirmReplacingBesideProject(const QString& path, const FileStamp& before)
{
    if (mWritten.mayReplace(path))
        return true;
    // The skin text the user opened and now saves as a project is the user's to replace.
    if (before.isValid() && before.isOf(path)) {
        const FileStamp now = FileStamp::Read(path);
        if (now.isValid() && !before.differsFrom(now))
            return true;
    }
    MessageRequest question;
    question.icon = MessageRequest::Icon::Caution;
    question.message =
        Language::Lng(QStringLiteral("ReplaceFileNotSavedHere"),
                      QStringLiteral("\"%1\" is already there, and what it holds was not saved "
                                     "here."),
                      QDir::toNativeSeparators(path));
    question.explanation = Language::Lng(
        QStringLiteral("ReplaceWithProjectSkinText"),
        QStringLiteral("A project is saved with its skin text beside it, under this name. Replace "
                       "the file? No keeps it, and the project is saved all the same."));
    question.actionButton = Language::Lng(QStringLiteral("Yes"));
    question.cancelButton = Language::Lng(QStringLiteral("No"));
    return Host::instance().message(question) == MessageAnswer::Action;
}

bool DocumentFiles::writeFile(const QString& target, const DocumentWriter::FileLines& lines,
                              FileStamp* written)
{
    mFailure.clear();
    // The old file stays whole until the new one is complete: a failure (a full disk) or a
    // kill on the way leaves it as it was.
    DocumentWriter writer;
    const bool ok = writer.writeFile(mDocument, target, lines, [this](int line, int last) {
        if (line < 0)
            mHost.showProgress(last);
        else
            mHost.setProgress(line);
    });
    mFailure = writer.error();
    if (ok && written)
        *written = writer.stamp();
    return ok;
}

bool DocumentFiles::confirmOverwrite(const QString& target)
{
    const FileStamp& known = mDocument.FileOnDisk;
    if (!known.isValid() || !known.isOf(target))
        return true;
    // A file that is gone loses nothing by being written; one that holds what this window last
    // read or wrote is this window's to replace.
    const FileStamp now = FileStamp::Read(target);
    if (!now.isValid() || !known.differsFrom(now))
        return true;
    MessageRequest question;
    question.icon = MessageRequest::Icon::Caution;
    question.message = Language::Lng(QStringLiteral("FileChangedOnDisk"),
                                     QStringLiteral("Another program changed \"%1\" after it was opened or "
                                                    "saved here."),
                                     QFileInfo(target).fileName());
    question.explanation =
        Language::Lng(QStringLiteral("FileChangedOnDiskOverwrite"),
                      QStringLiteral("Save this text over it? The other program's changes in the file will "
                                     "be lost."));
    question.actionButton = Language::Lng(QStringLiteral("Yes"));
    question.cancelButton = Language::Lng(QStringLiteral("No"));
    return Host::instance().message(question) == MessageAnswer::Action;
}

bool DocumentFiles::declareWrittenEncoding(const QString& text)
{
    const XmlDeclaration::EncodingName declared = XmlDeclaration::Find(text);
    if (!declared.found() ||
        XmlDeclaration::Describes(declared.name, mDocument.FileEncoding, text, mDocument.FileEncodingName))
        return false;
    mHost.replaceEditorText(static_cast<int>(declared.start), static_cast<int>(declared.length),
                            XmlDeclaration::NameOf(mDocument.FileEncoding, mDocument.FileEncodingName));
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
