#pragma once

#include <QImage>

// The gutter and folded-block pictures among the bundle resources, each read on the first
// call that finds its file and kept; null while the file is missing or unreadable. Each file
// holds the picture in its left half and its mask in its right half.
namespace EditorPictures {

QImage blockFoldedTrailMarker();
QImage bookmarksimg();
QImage blockStartMarker();
QImage blockEndMarker();
QImage blockFoldedMarker();

} // namespace EditorPictures
