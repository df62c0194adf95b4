/*
 * Moves a bar between sibling widgets and resizes those siblings to match. A drag and
 * ToggleMinimized both work out a distance and pass it to VerticalSplit or HorizontalSplit; these
 * cut it down with limitedDelta, apply it to the widgets from takingPart and then move the bar
 * itself. The bar's shape decides its direction, and one lock picture is shared by every instance.
 * Maximum is the gap kept at the container's far edge, not a position.
 */
#include "controls/Splitter.h"

#include "platform/Graphics.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace {

QImage& sharedLock()
{
    static QImage picture;
    return picture;
}

// Names the main window's bars keep out of their re-layout.
QStringList excludedFor(const QString& barName)
{
    if (barName.compare(QLatin1String("Splitter1"), Qt::CaseInsensitive) == 0)
        return {"vScrollbar", "Splitter2", "AttrGrid", "BookmarkBar1"};
    if (barName.compare(QLatin1String("Splitter2"), Qt::CaseInsensitive) == 0)
        return {"Skin_EditField", "BookmarkBar1", "splitter1", "horizontalSB", "verticalSB"};
    return {};
}

bool isVerticalScrollBar(const QWidget* w)
{
    return qobject_cast<const QScrollBar*>(w) && !(w->height() < w->width());
}

} // namespace

Splitter::Splitter(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Splitter::~Splitter() = default;

QImage Splitter::LockPicture()
{
    return sharedLock();
}

void Splitter::setLockPicture(const QImage& picture)
{
    sharedLock() = picture;
}

void Splitter::Event_Open()
{
    restorePos = Minimum;
    PickCursor();
    // A picture set earlier through setLockPicture, or made by another bar, is kept.
    if (sharedLock().isNull())
        CreateLock();
    if (Open)
        Open();
}

// A square bar counts as horizontal.
bool Splitter::IsVertical() const
{
    return width() < height();
}

void Splitter::PickCursor()
{
    setCursor(IsVertical() ? Qt::SplitHCursor : Qt::SplitVCursor);
}

QSize Splitter::containerSize() const
{
    return parentWidget() ? parentWidget()->size() : size();
}

// A sibling takes part only when it lies wholly within the bar's extent: for a vertical bar from y
// 20 to 220, one from 30 to 130 does and one starting at 10 does not. Names are excluded for
// vertical bars alone. Hidden siblings are included and so follow the bar.
QList<QWidget*> Splitter::takingPart(bool vertical) const
{
    QList<QWidget*> result;
    QWidget* container = parentWidget();
    if (!container)
        return result;
    const QStringList excluded = vertical ? excludedFor(objectName()) : QStringList();
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w == this || w->isWindow())
            continue;
        const bool within = vertical ? w->y() >= y() && w->y() + w->height() <= y() + height()
                                     : w->x() >= x() && w->x() + w->width() <= x() + width();
        if (!within)
            continue;
        const bool isExcluded = std::any_of(excluded.begin(), excluded.end(), [&](const QString& name) {
            return name.compare(w->objectName(), Qt::CaseInsensitive) == 0;
        });
        if (!isExcluded)
            result.append(w);
    }
    return result;
}

// A move that would squeeze a sibling below its minimum size (or below nothing) stops
// where that sibling reaches it, so the layout never gets negative sizes. A hidden sibling
// (a window's off-screen helper that a taller window brings within the bar's span) shows
// nothing to squeeze and sets no limit.
int Splitter::limitedDelta(int delta, bool vertical) const
{
    // The bounds start open; low never rises above 0 and high never falls below it, so standing
    // still is always allowed. With 50 to spare on the right and 30 on the left, delta is kept
    // from -30 to 50, and a request of 70 becomes 50.
    int low = std::numeric_limits<int>::min();
    int high = std::numeric_limits<int>::max();
    for (QWidget* w : takingPart(vertical)) {
        if (w->isHidden())
            continue;
        if (vertical) {
            const bool right = w->x() > x();
            if (isVerticalScrollBar(w))
                continue; // only moves
            const int spare = w->width() - w->minimumWidth();
            if (right)
                high = std::min(high, std::max(0, spare)); // shrinks by delta
            else
                low = std::max(low, -std::max(0, spare)); // grows by delta
        } else {
            const int spare = w->height() - w->minimumHeight();
            if (w->y() > y())
                high = std::min(high, std::max(0, spare));
            else
                low = std::max(low, -std::max(0, spare));
        }
    }
    if (low > high)
        return 0;
    return std::clamp(delta, low, high);
}

// The bar moves last because the loop compares each sibling with the bar's old x. A right-hand
// sibling keeps its right edge: at x 105 with width 150, a delta of 20 gives x 125 and width 130.
// A vertical scroll bar keeps its width and is only moved.
void Splitter::VerticalSplit(int requested)
{
    const int delta = limitedDelta(requested, true);
    for (QWidget* w : takingPart(true)) {
        if (w->x() > x()) {
            if (!isVerticalScrollBar(w))
                w->resize(w->width() - delta, w->height());
            w->move(w->x() + delta, w->y());
        } else if (isVerticalScrollBar(w)) {
            w->move(w->x() + delta, w->y());
        } else {
            w->resize(w->width() + delta, w->height());
        }
    }
    move(x() + delta, y());
}

// Works like VerticalSplit with y and heights, but scroll bars get no special case.
void Splitter::HorizontalSplit(int requested)
{
    const int delta = limitedDelta(requested, false);
    for (QWidget* w : takingPart(false)) {
        if (w->y() > y()) {
            w->resize(w->width(), w->height() - delta);
            w->move(w->x(), w->y() + delta);
        } else {
            w->resize(w->width(), w->height() + delta);
        }
    }
    move(x(), y() + delta);
}

// Lock blocks the toggle unless force is set. Minimizing remembers the bar's place in restorePos,
// and restoring heads back to it. Minimized flips even when a sibling's minimum size stops the bar
// short of the target.
void Splitter::ToggleMinimized(bool toFarSide, bool force)
{
    if (Lock && !force)
        return;
    const QSize window = containerSize();
    if (Minimized) {
        if (IsVertical()) {
            // The restore place may come from a wider window: it is kept within this one.
            const int farthest = window.width() - Maximum - width();
            // The limit applied last wins when both cannot hold. With Maximum 50 and a bar 5 wide,
            // a window of 400 puts farthest at 345, so a remembered 500 becomes 345 either way. In
            // a window of 60 with Minimum 20, farthest is 5: the far side gives 5, the near side
            // 20.
            const int target = toFarSide ? std::min(std::max(Minimum, restorePos), farthest)
                                         : std::max(std::min(restorePos, farthest), Minimum);
            VerticalSplit(target - x());
        } else {
            HorizontalSplit(restorePos - y());
        }
        Minimized = false;
    } else {
        if (IsVertical()) {
            restorePos = x();
            const int target = toFarSide ? window.width() - Maximum - width() : Minimum;
            VerticalSplit(target - x());
        } else {
            restorePos = y();
            const int target = toFarSide ? window.height() - Maximum - height() : Minimum;
            HorizontalSplit(target - y());
        }
        Minimized = true;
    }
    if (Moved)
        Moved();
}

void Splitter::DrawHandlePoint(Graphics& g, int x, int y)
{
    g.ForeColor = QColor(0x33, 0x33, 0x33);
    g.FillRect(x, y, 1, 1);
    g.ForeColor = QColor(0xFF, 0xFF, 0xFF);
    g.FillRect(x + 1, y + 1, 1, 1);
}

void Splitter::CreateLock()
{
    static const QRgb kPixels[7][6] = {
        {0, 0x777777, 0x222222, 0x000000, 0x777777, 0},
        {0xDDDDDD, 0x222222, 0xFFFF33, 0x000000, 0x111111, 0},
        {0x333333, 0x444444, 0x555555, 0x333333, 0x222222, 0x000000},
        {0x333333, 0xBBBBBB, 0xDDDDDD, 0xAAAAAA, 0x555555, 0x111111},
        {0x333333, 0x444444, 0x555555, 0xAAAAAA, 0x555555, 0x000000},
        {0x333333, 0xBBBBBB, 0xDDDDDD, 0xAAAAAA, 0x555555, 0x000000},
        {0x333333, 0x444444, 0x555555, 0x333333, 0x222222, 0x000000},
    };
    // The three corners that are not set stay transparent.
    const bool unset[7][6] = {{true, false, false, false, false, true},
                              {false, false, false, false, false, true}};
    QImage picture(6, 7, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // The rows of unset after the second have no initialiser and so are false, which copies them
    // whole. The table holds colour only, so the opaque alpha is added here.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 6; ++x)
            if (!unset[y][x])
                picture.setPixel(x, y, 0xFF000000u | kPixels[y][x]);
    sharedLock() = picture;
}

void Splitter::Redraw(QPainter* target)
{
    if (!target || width() < 1 || height() < 1)
        return;
    Buffer = QImage(width(), height(), QImage::Format_ARGB32);
    {
        Graphics g(&Buffer);
        g.ForeColor = QColor(0xED, 0xED, 0xED);
        g.FillRect(0, 0, width(), height());
        if (isEnabled()) {
            // The handle is five points, 4 pixels apart along the bar: at a height of 100 a
            // vertical bar has them at y 42, 46, 50, 54 and 58.
            const int cx = width() / 2;
            const int cy = height() / 2;
            DrawHandlePoint(g, cx, cy);
            for (const int d : {-4, -8, 4, 8}) {
                if (IsVertical())
                    DrawHandlePoint(g, cx, cy + d);
                else
                    DrawHandlePoint(g, cx + d, cy);
            }
        }
        const QImage lock = sharedLock();
        if (IsVertical() && enableLock && !lock.isNull())
            g.DrawPicture(lock, (width() - lock.width()) / 2, height() - lock.height() - 4);
    }
    target->drawImage(0, 0, Buffer);
}

void Splitter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Redraw(&painter);
}

void Splitter::mousePressEvent(QMouseEvent* event)
{
    // Other controls ask whether a splitter holds the focus.
    setFocus(Qt::MouseFocusReason);
    // On macOS Qt reports the Control key as MetaModifier, so a Control-click toggles like a right
    // click. The toggle is forced and works even while Lock is set.
    const bool contextual =
        event->button() == Qt::RightButton ||
        (event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::MetaModifier));
    if (contextual) {
        mDragging = false;
        const bool farSide = objectName().compare(QLatin1String("splitter2"), Qt::CaseInsensitive) == 0;
        ToggleMinimized(farSide, true);
    } else {
        const QPoint p = event->position().toPoint();
        // The anchor is in the bar's own coordinates. As the bar follows the pointer, a move event
        // yields only the distance still missing: grabbed at 2, a pointer at 12 gives 10, and once
        // the bar has moved by 10 the pointer is at 2 again.
        mXAnchor = p.x();
        mYAnchor = p.y();
        mDragging = true;
    }
    event->accept();
}

void Splitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!mDragging)
        return;
    const QPoint p = event->position().toPoint();
    const QSize window = containerSize();
    if (IsVertical()) {
        int delta = p.x() - mXAnchor;
        if (x() + delta < Minimum)
            delta = Minimum - x();
        // The far-edge limit comes second and wins when both cannot hold.
        if (x() + width() + delta > window.width() - Maximum)
            delta = window.width() - Maximum - x() - width();
        VerticalSplit(delta);
    } else {
        int delta = p.y() - mYAnchor;
        if (y() + delta < Minimum)
            delta = Minimum - y();
        if (y() + height() + delta > window.height() - Maximum)
            delta = window.height() - Maximum - y() - height();
        HorizontalSplit(delta);
    }
    // After a drag the next toggle minimizes from the new place instead of going back to
    // restorePos.
    Minimized = false;
}

void Splitter::mouseReleaseEvent(QMouseEvent*)
{
    mDragging = false;
    // The steps of a drag do not raise Moved; the release does.
    if (Moved)
        Moved();
}

void Splitter::enterEvent(QEnterEvent*)
{
    // Picked again because the bar's shape may have changed since Event_Open.
    PickCursor();
}
