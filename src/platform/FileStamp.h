#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

// What a file held when the program last read or wrote it: its size, its modification time
// and the digest of its bytes. A save compares it with the file as it is now, so a change that
// another program made in between is never overwritten unasked.
struct FileStamp
{
    // The file's absolute path; empty for no file.
    QString path;
    qint64 size = -1;
    QDateTime modified;
    QByteArray digest;

    bool isValid() const { return !path.isEmpty() && size >= 0; }
    // True when the path names this stamp's file (through a link too).
    bool isOf(const QString& file) const;

    // The digest kept of a file's bytes.
    static QByteArray Digest(QByteArrayView bytes);
    // The stamp of bytes just read from (or written to) a file: their size and digest, the
    // file's modification time as it is now.
    static FileStamp Of(const QString& path, QByteArrayView bytes);
    // The stamp of the file as it is now, read whole; invalid when it cannot be read (it is
    // gone, or no regular file).
    static FileStamp Read(const QString& path);

    // True when the file holds other bytes than this stamp says (another size or another
    // digest). The modification time alone decides nothing: a file touched but not changed
    // is the same file, and a change within the same tick of the clock is a change.
    bool differsFrom(const FileStamp& now) const;
};
