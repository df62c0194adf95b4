#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// The code editor's shared helpers: colour derivations for painting, masked pictures from
// side-by-side images, the common-prefix count of autocomplete and the folded-block trail.
namespace EditFieldGlobals {

QColor DarkerColor(const QColor& color, int amount);
QColor LighterColor(const QColor& color, int amount);
QColor InvertColor(const QColor& color);
// The left half of the source as the picture, the right half as its grey mask (black shows,
// white hides); null for no source.
QImage loadMaskedPicture(const QImage& source);
// The number of leading characters two texts share, letter case ignored.
int LongestCommonPrefixIndex(const QString& a, const QString& b);
// The picture drawn after the text of a folded block's first line; null while the resource
// is missing (tried again on the next read).
QImage BlockFoldedTrailImage();

} // namespace EditFieldGlobals
