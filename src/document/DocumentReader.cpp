#include "document/DocumentReader.h"

#include "document/DocumentSize.h"

#include "document/ProjectFileFormat.h"
#include "document/RecoveryCopy.h"
#include "document/RecoveryStateFile.h"
#include "document/RemotePageIndex.h"
#include "document/SkinDocument.h"
#include "document/iRemotePage.h"
#include "platform/Picture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <system_error>

namespace {

// Why a path is no file to read: what stands in the way, or the system's word for nothing.
QString missingReason(const QString& path)
{
    const QString reason = TextFile::NotAFileReason(path);
    return reason.isEmpty() ? QString::fromStdString(std::generic_category().message(ENOENT)) : reason;
}

// The editor's state written beside a project's recovery copy, when it belongs to that very
// copy: the view, caret, bookmarks and folds as they stood with the copy's text, where the
// saved project's are older than that text. A state that is missing, unreadable, malformed or
// left from another copy changes nothing; a line past the text stands for none.
void readerTakeCopyState(const QString& copyPath, LoadedDocument& loaded)
{
    constexpr qint64 kLargestState = 32 * 1024 * 1024;
    QFile side(RecoveryStateFile::PathOf(copyPath));
    if (!side.open(QIODevice::ReadOnly) || side.size() > kLargestState)
        return;
    const std::optional<RecoveryStateFile::State> state =
        RecoveryStateFile::Read(QString::fromUtf8(side.read(kLargestState)));
    if (!state)
        return;
    QFile copy(copyPath);
    QCryptographicHash digest(QCryptographicHash::Sha1);
    if (!copy.open(QIODevice::ReadOnly) || !digest.addData(&copy) ||
        QString::fromLatin1(digest.result().toHex()) != state->copyDigest)
        return;
    const int lineCount = static_cast<int>(
        std::min<qsizetype>(loaded.skinText.count(QLatin1Char('\n')) + 1, std::numeric_limits<int>::max()));
    const auto withinText = [lineCount](const QList<int>& lines) {
        QList<int> out;
        for (int line : lines)
            if (line < lineCount)
                out.append(line);
        return out;
    };
    loaded.scrollPosition = std::min(state->scrollPosition, lineCount - 1);
    loaded.caret = static_cast<int>(std::min<qsizetype>(state->caret, loaded.skinText.size()));
    loaded.bookmarks = withinText(state->bookmarks);
    loaded.foldedLines = withinText(state->foldedLines);
}

} // namespace

bool DocumentReader::readDocument(const QString& path, TextFile::Decoded& decoded,
                                  TextFile::DeclarationAt declaration)
{
    // A file the editor cannot hold, or the memory cannot, is refused before a byte is read.
    mError = DocumentSize::Refusal(path);
    if (!mError.isEmpty())
        return false;
    return TextFile::ReadDocument(path, decoded, &mError, declaration);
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
    // Each line takes a record of the editor's: a text of very many short lines may not fit
    // where its characters did.
    mError = DocumentSize::LinesRefusal(path, DocumentSize::Lines(decoded.text));
    if (!mError.isEmpty())
        return false;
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
    loaded.encodingName = decoded.encodingName;
    loaded.unknownDeclaration = decoded.unknownDeclaration;
    loaded.byteOrderMark = decoded.byteOrderMark;
    loaded.lossy = decoded.lossy;
    loaded.rewritten = decoded.rewritten;
    loaded.markDisagrees = decoded.markDisagrees;
    loaded.trailingBytes = decoded.trailingBytes;
    loaded.lineEnds = read.lineEnds;
    if (!read.recovered)
        loaded.stamp = decoded.stamp;
    // The copy is UTF-8 whatever its document was: the document's own encoding and line ends
    // are kept for the save that follows.
    TextFile::Decoded original;
    const bool recoveredProject =
        read.recovered && read.documentPath.endsWith(QLatin1String(".vxproj"), Qt::CaseInsensitive);
    const bool originalRead = read.recovered && !read.documentPath.isEmpty() &&
                              QFileInfo(read.documentPath).isFile() &&
                              TextFile::ReadDocument(read.documentPath, original, nullptr,
                                                     recoveredProject ? TextFile::DeclarationAt::ALine
                                                                      : TextFile::DeclarationAt::Start);
    if (originalRead) {
        loaded.encoding = original.encoding;
        loaded.encodingName = original.encodingName;
        loaded.unknownDeclaration = original.unknownDeclaration;
        loaded.byteOrderMark = original.byteOrderMark;
        loaded.trailingBytes = original.trailingBytes;
        loaded.lineEnds =
            recoveredProject ? LineEnds::StyleOf(original.text) : SkinTextFile::Read(original.text).lineEnds;
    }
    loaded.constants.clear();
    loaded.relativePositions = SkinDocument::StartRelativePositions();
    // The copy of a project's text comes back as that project: its picture, constants,
    // relative positions and work time are the project file's, the text is the copy's. The
    // editor's state it keeps (bookmarks, folded lines, the line at the top, and the caret)
    // is the one written beside the copy, else the project file's.
    if (recoveredProject) {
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
        readerTakeCopyState(path, loaded);
    }
    return true;
}

bool DocumentReader::readProject(const QString& path, LoadedDocument& loaded)
{
    // The skin text a project holds declares its encoding, after the project's own header.
    TextFile::Decoded decoded;
    if (!readDocument(path, decoded, TextFile::DeclarationAt::ALine))
        return false;
    const QString text = std::move(decoded.text);
    loaded = ProjectFileFormat::Read(text, path, {}, SkinDocument::StartRelativePositions());
    loaded.encoding = decoded.encoding;
    loaded.encodingName = decoded.encodingName;
    loaded.byteOrderMark = decoded.byteOrderMark;
    loaded.lossy = decoded.lossy;
    loaded.rewritten = decoded.rewritten;
    loaded.markDisagrees = decoded.markDisagrees;
    loaded.trailingBytes = decoded.trailingBytes;
    loaded.lineEnds = LineEnds::StyleOf(text);
    loaded.stamp = decoded.stamp;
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
