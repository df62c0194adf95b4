#pragma once

#include "platform/FileStamp.h"

#include <QByteArrayView>
#include <QCryptographicHash>
#include <QSaveFile>
#include <QString>
#include <functional>

// Writes one file so that it is always either its old or its new whole self: the bytes go to
// a temporary file beside it, which replaces the file only when every write succeeded. Any
// failure (a full disk, a read-only place, a folder in the way) cancels the write, leaves the
// old file untouched and keeps the system's reason ("No space left on device").
class FileWriter
{
public:
    explicit FileWriter(const QString& path);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    bool open();
    // The permissions the file gets when it is committed (after open).
    void setPermissions(QFileDevice::Permissions permissions) { mFile.setPermissions(permissions); }
    // False once any write failed; later writes then do nothing.
    bool write(QByteArrayView bytes);
    // Replaces the file with what was written; false (old file kept) when anything failed.
    bool commit();
    // The system's reason for the failure; empty while nothing failed.
    QString error() const { return mError; }
    // After a commit: the file as it was written (its size, digest and modification time).
    FileStamp stamp() const;

    // Writes the whole file at once; the reason of a failure goes to error when given.
    static bool WriteAll(const QString& path, QByteArrayView bytes, QString* error = nullptr);

    // Tests make writes fail as a full disk would: called before each write with the target's
    // path, a non-zero errno answer fails that write with the system's text for it.
    static std::function<int(const QString& path)> FailWrite;

private:
    void fail(const QString& reason);

    QString mPath;
    QSaveFile mFile;
    QString mError;
    bool mFailed = false;
    QCryptographicHash mDigest{QCryptographicHash::Sha1};
    qint64 mWritten = 0;
};
