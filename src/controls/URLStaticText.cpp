#include "controls/URLStaticText.h"

#include "platform/Host.h"

#include <QMouseEvent>
#include <QUrl>

URLStaticText::URLStaticText(QWidget* parent) : QLabel(parent)
{
    // Addresses and captions come from outside; they are never read as rich text.
    setTextFormat(Qt::PlainText);
}

void URLStaticText::setLook(bool underline, const QColor& color)
{
    QFont f = font();
    f.setUnderline(underline);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void URLStaticText::enterEvent(QEnterEvent* event)
{
    setLook(true, QColor(0x00, 0x00, 0xFF));
    setCursor(Qt::PointingHandCursor);
    QLabel::enterEvent(event);
}

void URLStaticText::leaveEvent(QEvent* event)
{
    setLook(false, QColor(0x60, 0x8E, 0xF8));
    QLabel::leaveEvent(event);
}

void URLStaticText::mousePressEvent(QMouseEvent* event)
{
    // Claimed, so that the release comes to the label wherever it happens.
    event->accept();
}

void URLStaticText::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const bool opened = !URL.isEmpty() && Host::instance().openUrl(QUrl(URL, QUrl::StrictMode));
    if (Action)
        Action(opened);
}
