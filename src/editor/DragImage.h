#pragma once

#include <QImage>
#include <QPointF>

class QDrag;

// The picture shown under the pointer while the editor drags text, centred on the pointer.
namespace DragImage {

// A copy of the picture in a drawable 32-bit form; null for no picture.
QImage NewCGImage(const QImage& picture);
// Where the image's top-left corner lies relative to the pointer: minus half its size, in
// floating point (a width of 11 gives -5.5).
QPointF ImageOffset(const QImage& image);
// Gives the drag the picture as its image, centred on the pointer; without a picture the drag
// keeps the platform's default image.
void SetImage(QDrag* drag, const QImage& picture);

} // namespace DragImage
