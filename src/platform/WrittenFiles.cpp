/*
 * Keeps one stamp and writer per file, and compares stamps to decide on replacing it.
 */
#include "platform/WrittenFiles.h"

#include <QFileInfo>

void WrittenFiles::remember(const QString& path, Writer writer)
{
    remember(FileStamp::Read(path), writer);
}

void WrittenFiles::remember(const FileStamp& written, Writer writer)
{
    if (!written.isValid())
        return;
    // The older record goes first, since mayReplace stops at the first match.
    mFiles.removeIf([&](const Written& file) { return file.stamp.isOf(written.path); });
    mFiles.append({written, writer});
}

bool WrittenFiles::mayReplace(const QString& path, std::optional<Writer> by) const
{
    const FileStamp now = FileStamp::Read(path);
    // Without a valid stamp, a path that still exists is refused.
    if (!now.isValid())
        return !QFileInfo::exists(path);
    for (const Written& file : mFiles)
        if (file.stamp.isOf(path))
            return (!by || file.writer == *by) && !file.stamp.differsFrom(now);
    return false;
}
