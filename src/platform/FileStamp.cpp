/*
 * Builds stamps of a file's content and compares them. Of takes bytes the caller already holds,
 * while Read hashes the file from disk; both use SHA-1 and the absolute path, so their results can
 * be compared.
 */
#include "platform/FileStamp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

QByteArray FileStamp::Digest(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

FileStamp FileStamp::Of(const QString& path, QByteArrayView bytes)
{
    FileStamp stamp;
    const QFileInfo info(path);
    stamp.path = info.absoluteFilePath();
    stamp.size = bytes.size();
    stamp.modified = info.lastModified();
    stamp.digest = Digest(bytes);
    return stamp;
}

FileStamp FileStamp::Read(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return FileStamp();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileStamp();
    QCryptographicHash digest(QCryptographicHash::Sha1);
    // The file is hashed as a stream, without holding it whole in memory.
    if (!digest.addData(&file))
        return FileStamp();
    FileStamp stamp;
    stamp.path = info.absoluteFilePath();
    stamp.size = file.size();
    stamp.modified = info.lastModified();
    stamp.digest = digest.result();
    return stamp;
}

bool FileStamp::differsFrom(const FileStamp& now) const
{
    return size != now.size || digest != now.digest;
}

bool FileStamp::isOf(const QString& file) const
{
    const QFileInfo info(file);
    if (info.absoluteFilePath() == path)
        return true;
    const QString canonical = info.canonicalFilePath();
    // The canonical path is empty for a file that does not exist; without the check, two missing
    // files would count as the same.
    return !canonical.isEmpty() && canonical == QFileInfo(path).canonicalFilePath();
}
