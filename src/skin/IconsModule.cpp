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

} // namespace

void Open()
{
    IconList = QHash<QString, Picture>();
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
            IconList.insert(key, Picture::load(item.filePath()));
        } else if (item.size() < kMaxIconBytes) {
            // The file holds the icon in its left half and the icon's mask in its right half.
            IconList.insert(key, Picture::loadMasked(item.filePath()));
        }
    }
}

Picture Ico(const QString& name)
{
    return IconList.value(name.toLower());
}

} // namespace IconsModule
