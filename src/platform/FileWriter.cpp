#include "platform/FileWriter.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#include <system_error>

std::function<int(const QString& path)> FileWriter::FailWrite;

namespace {

QString systemReason(int code)
{
    return QString::fromStdString(std::generic_category().message(code));
}

// Qt's text for a failed write or commit is sometimes only "Unknown error" (a full disk met
// while its buffer is flushed); the system's code, taken right after the call, still says why.
QString failureReason(const QFileDevice& file, int code)
{
    const QString qt = file.errorString();
    if (code != 0 && (qt.isEmpty() || qt == QLatin1String("Unknown error")))
        return systemReason(code);
    return qt;
}

// A file that could not be made names the place that refused it with the system's reason: the
// folder when it cannot take a new file (read-only, gone), else the file itself.
QString placeReason(const QString& path, const QString& reason)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir() || !folder.isWritable() || !file.exists())
        return QStringLiteral("\"%1\" cannot be written in the folder \"%2\": %3")
            .arg(file.fileName(), QDir::toNativeSeparators(folder.absoluteFilePath()), reason);
    return QStringLiteral("\"%1\" cannot be written: %2")
        .arg(QDir::toNativeSeparators(file.absoluteFilePath()), reason);
}

} // namespace

FileWriter::FileWriter(const QString& path) : mPath(path), mFile(path) {}

FileWriter::~FileWriter()
{
    // An unfinished write never reaches the file.
    if (mFile.isOpen())
        mFile.cancelWriting();
}

void FileWriter::fail(const QString& reason)
{
    if (!mFailed)
        mError = reason;
    mFailed = true;
    if (mFile.isOpen())
        mFile.cancelWriting();
}

bool FileWriter::open()
{
    const QString notAFile = TextFile::NotAFileReason(mPath);
    if (!notAFile.isEmpty()) {
        fail(notAFile);
        return false;
    }
    // Qt's own words for a read-only file name no reason; the system's do.
    const QFileInfo existing(mPath);
    if (existing.exists() && !existing.isWritable()) {
        int code = EACCES;
#ifdef Q_OS_UNIX
        // A read-only file system is told apart from a file without the right to write.
        if (::access(QFile::encodeName(mPath).constData(), W_OK) != 0)
            code = errno;
#endif
        fail(placeReason(mPath, systemReason(code)));
        return false;
    }
    errno = 0;
    if (!mFile.open(QIODevice::WriteOnly)) {
        fail(placeReason(mPath, failureReason(mFile, errno)));
        return false;
    }
    return true;
}

bool FileWriter::write(QByteArrayView bytes)
{
    if (mFailed || !mFile.isOpen())
        return false;
    if (FailWrite) {
        if (const int code = FailWrite(mPath)) {
            fail(systemReason(code));
            return false;
        }
    }
    errno = 0;
    if (mFile.write(bytes.data(), bytes.size()) != bytes.size()) {
        fail(failureReason(mFile, errno));
        return false;
    }
    mDigest.addData(bytes);
    mWritten += bytes.size();
    return true;
}

FileStamp FileWriter::stamp() const
{
    FileStamp stamp;
    const QFileInfo info(mPath);
    stamp.path = info.absoluteFilePath();
    stamp.size = mWritten;
    stamp.modified = info.lastModified();
    stamp.digest = mDigest.result();
    return stamp;
}

bool FileWriter::commit()
{
    if (mFailed || !mFile.isOpen())
        return false;
    // Buffered bytes meet the disk here: a full disk may only show now.
    errno = 0;
    if (!mFile.flush()) {
        fail(failureReason(mFile, errno));
        return false;
    }
    errno = 0;
    if (!mFile.commit()) {
        fail(failureReason(mFile, errno));
        return false;
    }
    return true;
}

bool FileWriter::WriteAll(const QString& path, QByteArrayView bytes, QString* error)
{
    FileWriter file(path);
    const bool ok = file.open() && file.write(bytes) && file.commit();
    if (!ok && error)
        *error = file.error();
    return ok;
}
