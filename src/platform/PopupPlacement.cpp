#include "platform/PopupPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

QRect PopupPlacement::place(const QRect& line, const QSize& size, const QRect& screen, int gap)
{
    if (screen.isEmpty())
        return QRect(QPoint(line.left(), line.top() + line.height() + gap), size);
    const int screenTop = screen.top();
    const int screenEnd = screen.top() + screen.height(); // one past the last row
    const int width = std::min(size.width(), screen.width());
    const int x = std::clamp(line.left(), screen.left(), screen.left() + screen.width() - width);

    // The first row free below the line, and one past the last row free above it, both
    // within the screen.
    const int belowTop = std::clamp(line.top() + line.height() + gap, screenTop, screenEnd);
    const int aboveEnd = std::clamp(line.top() - gap, screenTop, screenEnd);
    const int roomBelow = screenEnd - belowTop;
    const int roomAbove = aboveEnd - screenTop;
    const int height = std::max(size.height(), 1);

    if (height <= roomBelow)
        return QRect(x, belowTop, width, height);
    if (height <= roomAbove)
        return QRect(x, aboveEnd - height, width, height);
    if (roomBelow >= roomAbove && roomBelow > 0)
        return QRect(x, belowTop, width, roomBelow);
    if (roomAbove > 0)
        return QRect(x, screenTop, width, roomAbove);
    // A line as tall as the screen leaves no room on either side: the list at least stays on
    // the screen.
    const int h = std::min(height, screen.height());
    return QRect(x, std::clamp(line.top(), screenTop, screenEnd - h), width, h);
}

QRect PopupPlacement::screenAreaAt(const QPoint& point)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
