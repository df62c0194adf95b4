#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a pop-up list opens beside a line of text, in screen coordinates: just below the line,
// or just above it when the list does not fit below but fits above. When it fits on neither
// side whole, it takes the side with more room and is cut to that room. It never covers the
// line and always lies within the screen's area; its left edge is the line's left, moved in
// only as far as the screen's edges require.
class PopupPlacement
{
public:
    // line: the line's rectangle on the screen, its left edge where the list's left edge goes.
    // size: the list's whole size. screen: the area the list must stay in. gap: the space kept
    // between the line and the list.
    static QRect place(const QRect& line, const QSize& size, const QRect& screen, int gap = 0);

    // The available area of the screen that holds the point; the primary screen's when none
    // does, an empty rectangle when there is no screen at all.
    static QRect screenAreaAt(const QPoint& point);
};
