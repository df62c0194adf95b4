/*
 * Mounts a tmpfs of limited size over a temporary folder on construction and detaches it on
 * destruction. A constructor step that fails stores its reason in mWhy and returns with mMounted
 * still false, which makes makeReadOnly() refuse and the destructor skip the unmount.
 */
#include "support/SmallFileSystem.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

SmallFileSystem::SmallFileSystem(int kilobytes)
{
    if (geteuid() != 0) {
        mWhy = QStringLiteral("mounting a small file system needs root");
        return;
    }
    if (!mFolder.isValid()) {
        mWhy = QStringLiteral("no temporary folder: ") + mFolder.errorString();
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    if (::mount("tmpfs", QFile::encodeName(mFolder.path()).constData(), "tmpfs", 0, options.constData()) !=
        0) {
        mWhy = QStringLiteral("tmpfs could not be mounted: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    mMounted = true;
}

bool SmallFileSystem::makeReadOnly()
{
    if (!mMounted)
        return false;
    // MS_REMOUNT changes the flags of the tmpfs already there, so the files written before stay
    // readable. On failure mMounted stays true, so the destructor still unmounts.
    if (::mount("tmpfs", QFile::encodeName(mFolder.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                nullptr) != 0) {
        mWhy = QStringLiteral("tmpfs could not be made read-only: ") +
               QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

SmallFileSystem::~SmallFileSystem()
{
    // MNT_DETACH takes the mount out of the tree even while files in it are open. This body runs
    // before mFolder is destroyed, so the folder is no longer a mount point when QTemporaryDir
    // removes it.
    if (mMounted)
        ::umount2(QFile::encodeName(mFolder.path()).constData(), MNT_DETACH);
}
