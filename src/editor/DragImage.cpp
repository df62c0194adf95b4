#include "editor/DragImage.h"

#include "platform/MacCalls.h"

#include <QDrag>

namespace DragImage {

QImage NewCGImage(const QImage& picture)
{
    if (picture.isNull())
        return QImage();
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QPointF ImageOffset(const QImage& image)
{
    return QPointF(-static_cast<double>(image.width()) / 2.0, -static_cast<double>(image.height()) / 2.0);
}

void SetImage(QDrag* drag, const QImage& picture)
{
    const QImage image = NewCGImage(picture);
    if (image.isNull())
        return;
    const QPointF offset = ImageOffset(image);
    // The hot spot is the pointer's place inside the image, in whole pixels.
    MacCalls::SetDragImage(drag, image, static_cast<int>(-offset.x()), static_cast<int>(-offset.y()));
}

} // namespace DragImage
