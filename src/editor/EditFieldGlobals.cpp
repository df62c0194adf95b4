/*
 * Derives colours channel by channel, counts the shared start of two texts, and turns a picture
 * with its mask into one image that is kept for later calls.
 */
#include "editor/EditFieldGlobals.h"

#include "platform/AppResources.h"
#include "platform/Picture.h"

#include <algorithm>

namespace EditFieldGlobals {

QColor DarkerColor(const QColor& color, int amount)
{
    // A negative amount counts as 0, so this never lightens. Channels stop at 0, and the result is
    // opaque whatever the alpha of the input.
    amount = std::max(amount, 0);
    return QColor(std::max(color.red() - amount, 0), std::max(color.green() - amount, 0),
                  std::max(color.blue() - amount, 0));
}

QColor LighterColor(const QColor& color, int amount)
{
    amount = std::max(amount, 0);
    return QColor(std::min(color.red() + amount, 255), std::min(color.green() + amount, 255),
                  std::min(color.blue() + amount, 255));
}

QColor InvertColor(const QColor& color)
{
    return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue());
}

QImage loadMaskedPicture(const QImage& source)
{
    return Picture::fromMasked(source).image();
}

int LongestCommonPrefixIndex(const QString& a, const QString& b)
{
    const int n = static_cast<int>(std::min(a.size(), b.size()));
    int i = 0;
    // Stops at the first differing character or the shorter text's end: "Foobar" and "fOot" give
    // 3.
    while (i < n && (a.at(i) == b.at(i) || a.at(i).toCaseFolded() == b.at(i).toCaseFolded()))
        ++i;
    return i;
}

QImage BlockFoldedTrailImage()
{
    static QImage trail;
    if (trail.isNull())
        if (const Picture* marker = x_blockFoldedTrailMarker::blockFoldedTrailMarker())
            trail = loadMaskedPicture(marker->image());
    return trail;
}

} // namespace EditFieldGlobals
