/*
 * Fits fixed-pixel windows to the system font and the screen. scaleWithSystemFont() enlarges the
 * window and its direct children by the font's scale, capped by roomOnScreen(), and then widens
 * captions that are still too narrow. It works from the current geometry, so a second call would
 * scale an already scaled window again. keepOnScreen() changes only the position, not the size.
 */
#include "platform/FontFit.h"

#include "platform/Graphics.h"
#include "platform/WindowFrame.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace FontFit {

namespace {

// A caption (a one-line label, a button) narrower than its text needs widens to it; what stands
// right of it on its row moves along, and the window widens when they reach its edge.
void giveCaptionsTheirWidth(QWidget& window)
{
    // Direct children share the window's coordinates, so their positions can be compared; controls
    // nested deeper are left alone.
    const QList<QWidget*> controls = window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    int right = 0;
    for (QWidget* caption : controls) {
        const auto* label = qobject_cast<QLabel*>(caption);
        if (caption->isWindow() || (!qobject_cast<QAbstractButton*>(caption) && !label) ||
            (label && label->wordWrap()))
            continue;
        const int extra = caption->sizeHint().width() - caption->width();
        if (extra <= 0)
            continue;
        // The geometry before widening decides what moves. A caption at x 10, 50 wide and needing
        // 62, has its right edge at 59: controls starting at 59 or later that overlap its rows
        // move 12 pixels.
        const QRect band = caption->geometry();
        caption->resize(band.width() + extra, band.height());
        for (QWidget* other : controls)
            if (other != caption && !other->isWindow() && other->x() >= band.right() &&
                other->y() <= band.bottom() && other->geometry().bottom() >= band.y())
                other->move(other->x() + extra, other->y());
        // Just a flag here that some caption grew; the loop below turns it into the rightmost
        // edge. Hidden controls move too but do not count towards that edge.
        right = 1;
    }
    if (right == 0)
        return;
    for (QWidget* control : controls)
        if (!control->isWindow() && !control->isHidden())
            right = std::max(right, control->geometry().right() + 1);
    // The margin the window kept at its right.
    constexpr int margin = 20;
    if (right + margin > window.width()) {
        const QSize size(right + margin, window.height());
        // Equal limits mark a fixed-size window, which resize() alone could not take past its
        // maximum.
        if (window.minimumSize() == window.maximumSize())
            window.setFixedSize(size);
        else
            window.resize(size);
    }
}

} // namespace

QSize frameEdges(const QWidget& window)
{
    // The frame's own edges once the window system drew it; before, room for a usual one.
    const QMargins edges = WindowFrame::edges(window);
    const QSize frame(edges.left() + edges.right(), edges.top() + edges.bottom());
    return frame.isEmpty() ? QSize(16, 48) : frame;
}

QSize roomOnScreen(const QWidget& window)
{
    const QScreen* screen = window.screen();
    return screen ? screen->availableGeometry().size() - frameEdges(window) : QSize();
}

void keepOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    // The whole frame inside the screen's free area, moved no further than needed.
    const QRect area = screen->availableGeometry();
    const QRect frame = window.geometry().marginsAdded(WindowFrame::edges(window));
    // The left and top edges win when the frame is larger than the area. With an area from 0 to
    // 1920, a frame 300 wide at 1800 goes to 1620.
    const int x = std::max(area.left(), std::min(frame.x(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.y(), area.bottom() + 1 - frame.height()));
    if (x != frame.x() || y != frame.y())
        window.move(window.pos() + QPoint(x - frame.x(), y - frame.y()));
}

void scaleWithSystemFont(QWidget& window)
{
    const double scale = Graphics::systemFontScale();
    if (scale <= 1.0) {
        giveCaptionsTheirWidth(window);
        return;
    }
    const QSize design = window.size();
    if (design.isEmpty())
        return;
    double sx = scale;
    double sy = scale;
    // Each axis is capped on its own: at scale 1.5, a design of 800 x 600 in a room of 1000 x 1000
    // grows by 1.25 across and 1.5 down.
    if (const QSize room = roomOnScreen(window); room.isValid()) {
        sx = std::min(sx, double(room.width()) / design.width());
        sy = std::min(sy, double(room.height()) / design.height());
    }
    const auto grown = [](int v, double s) { return int(std::lround(v * s)); };
    for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        const QRect r = child->geometry();
        const int left = grown(r.x(), sx);
        const int top = grown(r.y(), sy);
        // Edges are rounded, not widths, so controls that touched still touch: at 1.25, x 10 and
        // width 15 become 13 and 18, ending at 31, where a neighbour from 25 now starts.
        child->setGeometry(left, top, grown(r.x() + r.width(), sx) - left,
                           grown(r.y() + r.height(), sy) - top);
    }
    const QSize size(grown(design.width(), sx), grown(design.height(), sy));
    if (window.minimumSize() == window.maximumSize())
        window.setFixedSize(size);
    else
        window.resize(size);
    giveCaptionsTheirWidth(window);
}

} // namespace FontFit
