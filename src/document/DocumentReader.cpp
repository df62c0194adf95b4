#include "document/DocumentReader.h"

#include "document/ProjectFileFormat.h"
#include "document/RecoveryCopy.h"
#include "document/RemotePageIndex.h"
#include "document/SkinDocument.h"
#include "document/iRemotePage.h"
#include "platform/Picture.h"

#include <QFileInfo>
#include <cerrno>
#include <system_error>

namespace {

// Why a path is no file to read: what stands in the way, or the system's word for nothing.
QString missingReason(const QString& path)
{
    const QString reason = TextFile::NotAFileReason(path);
    return reason.isEmpty() ? QString::fromStdString(std::generic_category().message(ENOENT)) : reason;
}

} // namespace

bool DocumentReader::readDocument(const QString& path, TextFile::Decoded& decoded)
{
    mError.clear();
    return TextFile::ReadDocument(path, decoded, &mError);
}

bool DocumentReader::readSkinFile(const QString& path, bool recoveryCopy, SkinTextFile::ReadResult& read,
                                  TextFile::Decoded* decodedOut)
{
    TextFile::Decoded decoded;
    if (!readDocument(path, decoded))
        return false;
    // The recovery copy is the program's own UTF-8 file, whatever the document's encoding.
    if (recoveryCopy && decoded.encoding != TextFile::Encoding::Utf8) {
        mError = QStringLiteral("The recovery copy is not UTF-8.");
        return false;
    }
    // The decoded text is handed over, not copied: the editor's text is made in its memory.
    read = SkinTextFile::Read(std::move(decoded.text), recoveryCopy);
    decoded.text = QString();
    if (decodedOut)
        *decodedOut = std::move(decoded);
    return true;
}

bool DocumentReader::readSkinText(const QString& path, bool recoveryCopy, LoadedDocument& loaded)
{
    if (!QFileInfo(path).isFile()) {
        mError = missingReason(path);
        return false;
    }
    SkinTextFile::ReadResult read;
    TextFile::Decoded decoded;
    if (!readSkinFile(path, recoveryCopy, read, &decoded))
        return false;
    loaded.skinText = std::move(read.text);
    loaded.siblingData = std::move(read.siblingData);
    loaded.recovered = read.recovered;
    loaded.recoveredDocument = read.documentPath;
    loaded.encoding = decoded.encoding;
    loaded.byteOrderMark = decoded.byteOrderMark;
    loaded.lossy = decoded.lossy;
    // The copy is UTF-8 whatever its document was: the document's own encoding is kept for
    // the save that follows.
    TextFile::Decoded original;
    const bool originalRead = read.recovered && !read.documentPath.isEmpty() &&
                              QFileInfo(read.documentPath).isFile() &&
                              TextFile::ReadDocument(read.documentPath, original);
    if (originalRead) {
        loaded.encoding = original.encoding;
        loaded.byteOrderMark = original.byteOrderMark;
    }
    loaded.constants.clear();
    loaded.relativePositions = SkinDocument::StartRelativePositions();
    // The copy of a project's text comes back as that project: its picture, constants,
    // relative positions, work time and the editor's state it keeps (bookmarks, folded lines,
    // the line at the top) are the project file's, the text is the copy's.
    if (read.recovered && read.documentPath.endsWith(QLatin1String(".vxproj"), Qt::CaseInsensitive)) {
        loaded.project = true;
        if (originalRead) {
            const LoadedDocument saved =
                ProjectFileFormat::Read(original.text, read.documentPath, {}, loaded.relativePositions);
            loaded.picturePath = saved.picturePath;
            loaded.pictureFound = saved.pictureFound;
            loaded.constants = saved.constants;
            loaded.relativePositions = saved.relativePositions;
            loaded.workSeconds = saved.workSeconds;
            loaded.scrollPosition = saved.scrollPosition;
            loaded.foldedLines = saved.foldedLines;
            // The recovered text may be shorter than the saved one: a mark past its last line
            // stands for no line, as in a project read whole.
            const qsizetype lineCount = loaded.skinText.count(QLatin1Char('\n')) + 1;
            for (int line : saved.bookmarks) {
                if (line < lineCount)
                    loaded.bookmarks.append(line);
            }
        }
    }
    return true;
}

bool DocumentReader::readProject(const QString& path, LoadedDocument& loaded)
{
    TextFile::Decoded decoded;
    if (!readDocument(path, decoded))
        return false;
    const QString text = std::move(decoded.text);
    loaded = ProjectFileFormat::Read(text, path, {}, SkinDocument::StartRelativePositions());
    loaded.encoding = decoded.encoding;
    loaded.byteOrderMark = decoded.byteOrderMark;
    loaded.lossy = decoded.lossy;
    // The reader's own reason ("The picture block does not close.") goes with the failure.
    if (!loaded.ok)
        mError = loaded.error;
    return loaded.ok;
}

QList<std::shared_ptr<iRemotePage>> DocumentReader::readRemoteSet(const QString& indexPath)
{
    mError.clear();
    QString text;
    if (!TextFile::ReadText(indexPath, text, &mError))
        return {};
    QStringList reasons;
    QList<std::shared_ptr<iRemotePage>> pages;
    for (const RemotePageIndex::Entry& entry : RemotePageIndex::Parse(text, indexPath, &reasons)) {
        auto page = std::make_shared<iRemotePage>(entry.pagePath, entry.x, entry.y);
        SkinTextFile::ReadResult read;
        // A missing or unreadable page is an empty one: the set still opens. Its reason is
        // kept for the message when the set cannot open.
        if (!QFileInfo(entry.pagePath).isFile())
            reasons.append(RemotePageIndex::PageReason(entry.name, missingReason(entry.pagePath)));
        else if (readSkinFile(entry.pagePath, RecoveryCopy::IsRecoveryCopy(entry.pagePath), read))
            page->XML = read.text;
        else
            reasons.append(RemotePageIndex::PageReason(entry.name, mError));
        if (QFileInfo(entry.picturePath).isFile())
            page->Pic = Picture::load(entry.picturePath);
        pages.append(page);
    }
    if (pages.isEmpty() && reasons.isEmpty())
        reasons.append(QStringLiteral("The page list names no page."));
    mError = reasons.join(QLatin1Char('\n'));
    return pages;
}
