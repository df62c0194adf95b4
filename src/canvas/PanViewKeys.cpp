// The canvas's keyboard commands: centre, zoom, nudge or resize the selection, nudge the
// selected display objects, scroll.
#include "canvas/PanView.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/DisplayObject.h"
#include "canvas/EventModifiersScope.h"
#include "platform/Keys.h"
#include "skin/PictureSelection.h"

#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

bool isArrow(QChar key)
{
    return key == QChar(Keys::Left) || key == QChar(Keys::Right) || key == QChar(Keys::Up) ||
           key == QChar(Keys::Down);
}

} // namespace

bool PanView::Event_KeyDown(const QString& key)
{
    if (KeyDown && KeyDown(key))
        return true;
    const QChar k = key.isEmpty() ? QChar() : key.at(0);
    if (key.size() == 1 &&
        (k == QChar(Keys::Return) || k == QChar(Keys::Enter) || k == QChar(10) || k == QChar(Keys::Space))) {
        CenterOnSelection();
        return true;
    }
    // The zoom keys are not consumed, so the host's own shortcuts still see them.
    if (key == QLatin1String("+"))
        ChangeZoom(1, true);
    else if (key == QLatin1String("-"))
        ChangeZoom(-1, true);

    const bool arrow = key.size() == 1 && isArrow(k);
    const Qt::KeyboardModifiers modifiers = CanvasGlobals::KeyboardModifiers();
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    if (Selected && arrow && mSelection) {
        const int step = shift ? 10 : 1;
        // Control moves only the second corner: the rectangle is resized.
        const bool control = Keys::controlHeld(modifiers);
        PictureSelection& s = *mSelection;
        s.Normalize();
        const int dx = k == QChar(Keys::Left) ? -step : k == QChar(Keys::Right) ? step : 0;
        const int dy = k == QChar(Keys::Up) ? -step : k == QChar(Keys::Down) ? step : 0;
        if (control) {
            // The bottom-right corner moves; the size stops at one pixel.
            s.X2 = std::max(s.X2 + dx, s.X1);
            s.Y2 = std::max(s.Y2 + dy, s.Y1);
        } else {
            // The rectangle moves, the whole of it staying on the picture: its far edge stops
            // at the picture's last pixel as its near edge stops at the first.
            const auto limited = [](int position, int size, int delta, int extent) {
                const int moved = position + delta;
                if (extent <= 0)
                    return moved;
                // A rectangle already off the picture (or larger than it) may come back, never
                // go further off.
                const int low = std::min(position, 0);
                const int high = std::max(position, extent - size);
                return std::clamp(moved, low, high);
            };
            const int x = limited(s.X1, s.X2 - s.X1 + 1, dx, mPicWidth);
            const int y = limited(s.Y1, s.Y2 - s.Y1 + 1, dy, mPicHeight);
            s.X2 += x - s.X1;
            s.X1 = x;
            s.Y2 += y - s.Y1;
            s.Y1 = y;
        }
        setSelectionChange(true);
        QueueRefresh();
        return true;
    }
    if (!Selected) {
        int dx = 0;
        int dy = 0;
        if (arrow) {
            dx = k == QChar(Keys::Left) ? -1 : k == QChar(Keys::Right) ? 1 : 0;
            dy = k == QChar(Keys::Up) ? -1 : k == QChar(Keys::Down) ? 1 : 0;
        }
        if (ObjectSelectedFlag) {
            // Selected objects move (or resize, by their zone) one picture pixel per key.
            for (size_t i = 0; i < SelectedObjects.size(); ++i) {
                const std::shared_ptr<DisplayObject> object = SelectedObjects[i];
                if (!object)
                    continue;
                object->MouseDrag(dx, dy, false);
                object->MouseUp();
            }
        }
        if (arrow) {
            resizeScrollBars();
            const double distance = Unit() * (shift ? 300.0 : 30.0);
            if (horizontalSB)
                horizontalSB->setValue(int(horizontalSB->value() + dx * distance));
            if (verticalSB)
                verticalSB->setValue(int(verticalSB->value() + dy * distance));
            QueueRefresh();
            return true;
        }
    }
    if (key.size() == 1 && k == QChar(Keys::PageUp)) {
        ChangeZoom(1, true);
        QueueRefresh();
        return true;
    }
    if (key.size() == 1 && k == QChar(Keys::PageDown)) {
        ChangeZoom(-1, true);
        QueueRefresh();
        return true;
    }
    return false;
}

void PanView::keyPressEvent(QKeyEvent* event)
{
    const Keys::KeyPress press = Keys::fromEvent(*event);
    if (press.isNull()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const EventModifiersScope held(event->modifiers());
    if (Event_KeyDown(QString(press.key)))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}
