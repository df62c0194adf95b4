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
        if (k == QChar(Keys::Left)) {
            s.X2 -= step;
            if (!control)
                s.X1 -= step;
        } else if (k == QChar(Keys::Right)) {
            s.X2 += step;
            if (!control)
                s.X1 += step;
        } else if (k == QChar(Keys::Up)) {
            s.Y2 -= step;
            if (!control)
                s.Y1 -= step;
        } else {
            s.Y2 += step;
            if (!control)
                s.Y1 += step;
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
