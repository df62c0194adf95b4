#pragma once

#include <QString>
#include <QTemporaryDir>

// A real file system of a few kilobytes, to fill up: a tmpfs mounted on a temporary folder for
// the life of the object, and unmounted again. Mounting needs root (or the right to mount);
// without it `mounted()` is false and `why()` says what stood in the way, so the test can skip.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(int kilobytes = 64);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mMounted; }
    QString why() const { return mWhy; }
    QString filePath(const QString& name) const { return mFolder.filePath(name); }
    QString path() const { return mFolder.path(); }
    // Mounts it again read-only, as a write-protected place; false (why() says why) when that
    // fails.
    bool makeReadOnly();

private:
    QTemporaryDir mFolder;
    bool mMounted = false;
    QString mWhy;
};
