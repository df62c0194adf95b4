#include "tools/ToolWindowPlace.h"

#include "platform/FontFit.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ToolWindowPlace {

void overArea(QWidget& window, const QWidget* area)
{
    if (!area || !area->isVisible())
        return;
    // A little inside the area, so the window reads as standing on it.
    constexpr int Margin = 12;
    const QRect target(area->mapToGlobal(QPoint(0, 0)), area->size());
    // The whole frame, not only what it holds, stays on the screen.
    const QSize size = window.size() + FontFit::frameEdges(window);
    int x = std::max(target.left() + Margin, target.right() + 1 - Margin - size.width());
    int y = target.top() + Margin;
    const QScreen* screen = QGuiApplication::screenAt(target.center());
    if (!screen)
        screen = area->screen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        x = std::clamp(x, room.left(), std::max(room.left(), room.right() + 1 - size.width()));
        y = std::clamp(y, room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
    }
    window.move(x, y);
}

} // namespace ToolWindowPlace
