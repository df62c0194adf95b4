/*
 * Watches every event of the application from construction to destruction and sends the key from
 * inside the filter, before the window itself receives its Show.
 */
#include "KeyAsWindowShows.h"

#include "RealInput.h"

#include <QApplication>
#include <QEvent>

KeyAsWindowShows::KeyAsWindowShows(Qt::Key key, std::function<bool(QWidget*)> matches)
    : mKey(key), mMatches(std::move(matches))
{
    qApp->installEventFilter(this);
}

KeyAsWindowShows::~KeyAsWindowShows()
{
    qApp->removeEventFilter(this);
}

bool KeyAsWindowShows::eventFilter(QObject* watched, QEvent* event)
{
    if (!mPressed && event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && mMatches(widget)) {
            // Set before the key is sent, so a Show arriving meanwhile sends no second one.
            mPressed = true;
            mShown = widget;
            RealInput::keyAtOnce(mKey);
        }
    }
    // The base filter returns false: the Show still reaches the window.
    return QObject::eventFilter(watched, event);
}
