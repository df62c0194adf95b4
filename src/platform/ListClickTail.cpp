#include "platform/ListClickTail.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>

namespace {

// The watch over the program's events after the accepting click. It outlives the list (which
// closes right after accepting) and deletes itself once the gesture is over.
class SwallowedTail : public QObject
{
public:
    SwallowedTail(const QPoint& place, qulonglong time, Qt::MouseButton button)
        : mPlace(place), mTime(time), mButton(button)
    {
        QCoreApplication::instance()->installEventFilter(this);
        // A hand that never comes back: the watch ends by itself, long after any double click
        // could (the events decide, by their own times; this only tidies up).
        QTimer::singleShot(std::max(5000, 4 * QGuiApplication::styleHints()->mouseDoubleClickInterval()),
                           this, [this] {
                               if (!mSwallowing)
                                   end();
                           });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (mEnded || !(watched->isWidgetType() || watched->isWindowType()))
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return mouse(*static_cast<QMouseEvent*>(event));
        case QEvent::KeyPress:
        case QEvent::Wheel:
            if (!mSwallowing)
                end();
            return false;
        default:
            return false;
        }
    }

private:
    bool near(const QPoint& point) const
    {
        const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
        return std::abs(point.x() - mPlace.x()) <= distance && std::abs(point.y() - mPlace.y()) <= distance;
    }

    bool mouse(const QMouseEvent& event)
    {
        if (mSwallowing) {
            // The second click's own events, up to its release.
            if (event.type() == QEvent::MouseButtonRelease && event.button() == mButton)
                end();
            return true;
        }
        const QPoint place = event.globalPosition().toPoint();
        if (event.type() == QEvent::MouseMove) {
            // Gone further than a double click allows: the next press is a click of its own.
            if (!near(place))
                end();
            return false;
        }
        if (event.type() == QEvent::MouseButtonRelease)
            return false;
        // A press, or its double click arriving alone.
        if (event.button() == mButton && event.timestamp() >= mTime &&
            event.timestamp() - mTime <
                qulonglong(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
            near(place)) {
            mSwallowing = true;
            return true;
        }
        end();
        return false;
    }

    void end()
    {
        if (mEnded)
            return;
        mEnded = true;
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    }

    QPoint mPlace;
    qulonglong mTime;
    Qt::MouseButton mButton;
    bool mSwallowing = false;
    bool mEnded = false;
};

} // namespace

ListClickTail::ListClickTail(QAbstractItemView* list) : QObject(list)
{
    list->viewport()->installEventFilter(this);
    list->installEventFilter(this);
}

void ListClickTail::accepted()
{
    if (!mPressed)
        return;
    mPressed = false;
    new SwallowedTail(mPressPlace, mPressTime, mButton);
}

bool ListClickTail::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched != parent()) {
            const auto* press = static_cast<QMouseEvent*>(event);
            mPressed = true;
            mPressPlace = press->globalPosition().toPoint();
            mPressTime = press->timestamp();
            mButton = press->button();
        }
        break;
    case QEvent::KeyPress:
        // An entry accepted by a key after a click is no click's.
        mPressed = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
