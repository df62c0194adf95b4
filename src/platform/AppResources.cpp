/*
 * Loads shared resource files on demand and keeps them in one static set of slots. The accessors
 * pass their slot and a file name to the picture or text helper, which answers from the slot or
 * fills it from the resources folder. The cursor accessor does the same by itself, as it builds
 * its cursor from a masked picture. Nothing here takes a lock.
 */
#include "platform/AppResources.h"

#include "platform/Folders.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QPixmap>

namespace {

struct PictureSlot
{
    // Null stands for not loaded, so no separate flag is needed and a failed load leaves the slot
    // open for another try.
    Picture picture;
};

struct TextSlot
{
    QString text;
    // Needed beside the text because an empty text can also be the result of a read.
    bool loaded = false;
};

struct Caches
{
    PictureSlot splash, bookmarks, blockStart, blockEnd, blockFolded, blockFoldedTrail;
    TextSlot textzone, english;
    std::optional<QCursor> cursor;
};

Caches& caches()
{
    // Built at the first call, so the slots are ready even for code that runs during static
    // initialization.
    static Caches all;
    return all;
}

Picture* picture(PictureSlot& slot, const QString& fileName)
{
    if (!slot.picture.isNull())
        return &slot.picture;
    const QString folder = Folders::resources();
    if (!QDir(folder).exists())
        return nullptr;
    // Callers get a pointer into the slot, not a copy, so a change made through it is seen by
    // later callers.
    slot.picture = Picture::load(folder + QLatin1Char('/') + fileName);
    return slot.picture.isNull() ? nullptr : &slot.picture;
}

QString text(TextSlot& slot, const QString& fileName)
{
    if (slot.loaded)
        return slot.text;
    // Marked first: whatever happens, the file is read at most once a run.
    slot.loaded = true;
    const QString folder = Folders::resources();
    if (!QDir(folder).exists())
        return slot.text;
    TextFile::ReadText(folder + QLatin1Char('/') + fileName, slot.text);
    return slot.text;
}

} // namespace

namespace x_Splashscreen2 {
Picture* Splashscreen2()
{
    return picture(caches().splash, QString::fromLatin1(AppResources::SplashFile));
}
} // namespace x_Splashscreen2

namespace x_textzoneTxt {
QString textzoneTxt()
{
    return text(caches().textzone, QStringLiteral("textzone.xml"));
}
} // namespace x_textzoneTxt

namespace x_en {
QString en()
{
    return text(caches().english, QStringLiteral("english.lng"));
}
} // namespace x_en

namespace x_bookmarksimg {
Picture* bookmarksimg()
{
    return picture(caches().bookmarks, QStringLiteral("bookmarksimg.bmp"));
}
} // namespace x_bookmarksimg

namespace x_blockStartMarker {
Picture* blockStartMarker()
{
    return picture(caches().blockStart, QStringLiteral("blockStartMarker.bmp"));
}
} // namespace x_blockStartMarker

namespace x_blockEndMarker {
Picture* blockEndMarker()
{
    return picture(caches().blockEnd, QStringLiteral("blockEndMarker.bmp"));
}
} // namespace x_blockEndMarker

namespace x_blockFoldedMarker {
Picture* blockFoldedMarker()
{
    return picture(caches().blockFolded, QStringLiteral("blockFoldedMarker.bmp"));
}
} // namespace x_blockFoldedMarker

namespace x_blockFoldedTrailMarker {
Picture* blockFoldedTrailMarker()
{
    return picture(caches().blockFoldedTrail, QStringLiteral("blockFoldedTrailMarker.bmp"));
}
} // namespace x_blockFoldedTrailMarker

namespace SkinStandard {
std::optional<QCursor> SkinStandard()
{
    std::optional<QCursor>& slot = caches().cursor;
    if (slot)
        return slot;
    // The cursor file holds the picture in its left half and its mask in its right half.
    const Picture masked = Picture::loadMasked(Folders::resources() + QLatin1Char('/') +
                                               QString::fromLatin1(AppResources::CursorFile));
    // The slot stays empty here, so the next call tries the file again.
    if (masked.isNull())
        return std::nullopt;
    slot = QCursor(QPixmap::fromImage(masked.image()), AppResources::CursorHotX, AppResources::CursorHotY);
    return slot;
}
} // namespace SkinStandard

namespace AppResources {
void ResetCaches()
{
    // Replacing the whole set also clears the loaded flags. Pointers handed out earlier still
    // point at the slots, which hold null pictures until the next load.
    caches() = Caches();
}
} // namespace AppResources
