/*
 * Carries out a few window, timing and drag calls through Qt and the Ticks helper.
 */
#include "platform/MacCalls.h"

#include "platform/Ticks.h"

#include <QDrag>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace MacCalls {

void SetWindowModified(QWidget* window, bool modified)
{
    if (window)
        window->setWindowModified(modified);
}

int GetDblTime()
{
    return Ticks::doubleClickTicks();
}

void SetDragImage(QDrag* drag, const QImage& image, int hotX, int hotY)
{
    // Without a drag or a picture nothing is set, the hot spot included.
    if (!drag || image.isNull())
        return;
    drag->setPixmap(QPixmap::fromImage(image));
    drag->setHotSpot(QPoint(hotX, hotY));
}

} // namespace MacCalls
