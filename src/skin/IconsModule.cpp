#include "skin/IconsModule.h"

#include "platform/Folders.h"
#include "platform/Picture.h"
#include "skin/Module1.h"
#include "skin/SkinServices.h"

#include <QDir>
#include <QFileInfo>

namespace IconsModule {

QHash<QString, Picture> IconList;

namespace {

// Larger files are no icons; device frames are the exception.
constexpr qint64 kMaxIconBytes = 500000;

// The device frames' files, read on first use: only the remote emulator shows them, and
// decoded they hold more memory (about 13 MB) than the rest of the program's pictures.
QHash<QString, QString> deviceFrames;

} // namespace

void Open()
{
    IconList = QHash<QString, Picture>();
    deviceFrames.clear();
    const QDir folder(Folders::resources() + QStringLiteral("/Icons"));
    if (!folder.exists()) {
        SkinServices::ShowMissingResources();
        return;
    }
    const QFileInfoList items = folder.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& item : items) {
        const QString key = Module1::ReplaceExtension(item.fileName(), QString()).toLower();
        const QString name = item.fileName();
        if (name.contains(QLatin1String("iPhone"), Qt::CaseInsensitive) ||
            name.contains(QLatin1String("iPad"), Qt::CaseInsensitive)) {
            // Device frames are plain pictures at full width.
            IconList.remove(key);
            deviceFrames.insert(key, item.filePath());
        } else if (item.size() < kMaxIconBytes) {
            // The file holds the icon in its left half and the icon's mask in its right half.
            deviceFrames.remove(key);
            IconList.insert(key, Picture::loadMasked(item.filePath()));
        }
    }
}

Picture Ico(const QString& name)
{
    const QString key = name.toLower();
    if (const auto it = IconList.constFind(key); it != IconList.constEnd())
        return it.value();
    const QString frame = deviceFrames.take(key);
    if (frame.isEmpty())
        return Picture();
    return IconList.insert(key, Picture::load(frame)).value();
}

} // namespace IconsModule
