/*
 * Loads marker bitmaps from the resources folder when first asked for. Each function owns a static
 * image, which the shared helper fills through a reference and returns.
 */
#include "editor/EditorPictures.h"

#include "platform/Folders.h"

#include <QDir>
#include <QFile>

namespace {

QImage cached(QImage& slot, const char* fileName)
{
    // A missing or unreadable file leaves the slot null, so the next call tries the disk again; a
    // loaded picture is not read twice.
    if (slot.isNull()) {
        const QString path = QDir(Folders::resources()).filePath(QString::fromLatin1(fileName));
        if (QFile::exists(path))
            slot.load(path);
    }
    return slot;
}

} // namespace

namespace EditorPictures {

QImage blockFoldedTrailMarker()
{
    static QImage picture;
    return cached(picture, "blockFoldedTrailMarker.bmp");
}

QImage bookmarksimg()
{
    static QImage picture;
    return cached(picture, "bookmarksimg.bmp");
}

QImage blockStartMarker()
{
    static QImage picture;
    return cached(picture, "blockStartMarker.bmp");
}

QImage blockEndMarker()
{
    static QImage picture;
    return cached(picture, "blockEndMarker.bmp");
}

QImage blockFoldedMarker()
{
    static QImage picture;
    return cached(picture, "blockFoldedMarker.bmp");
}

} // namespace EditorPictures
