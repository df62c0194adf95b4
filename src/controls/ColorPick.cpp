/*
 * A press goes through the host's picker; a confirmed colour is stored and a repaint requested
 * before ColorChanged runs, so a listener already reads the new value.
 */
#include "controls/ColorPick.h"

#include "controls/SystemColors.h"
#include "platform/Graphics.h"
#include "platform/Host.h"

#include <QMouseEvent>
#include <QPainter>

ColorPick::ColorPick(QWidget* parent) : QWidget(parent)
{
    // Qt does not erase the background for this widget, so Redraw has to cover every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool ColorPick::Event_MouseDown(int, int)
{
    const std::optional<QColor> chosen =
        Host::instance().pickColor(Couleur, QStringLiteral("Select a Color"));
    if (chosen && chosen->isValid()) {
        Couleur = chosen->toRgb();
        // Transparency from the picker is dropped, which keeps the swatch opaque.
        Couleur.setAlpha(255);
        update();
        if (ColorChanged)
            ColorChanged();
    }
    // Not handled, so the well does not follow the mouse after the picker closes.
    return false;
}

void ColorPick::Redraw(QPainter* target)
{
    if (!target || !target->device())
        return;
    const int W = target->device()->width();
    const int H = target->device()->height();
    Graphics g(target);
    g.ForeColor = Couleur;
    // Leaves a one-pixel border for the bevel: at a width of 20, columns 1 to 18 are filled.
    g.FillRect(1, 1, W - 2, H - 2);
    g.ForeColor = SystemColors::LightBevel();
    g.DrawLine(0, 0, W, 0);
    g.DrawLine(0, 0, 0, H);
    g.ForeColor = SystemColors::DarkBevel();
    g.DrawLine(0, H - 1, W, H - 1);
    g.DrawLine(W - 1, 0, W - 1, H);
}

void ColorPick::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Redraw(&painter);
}

void ColorPick::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    event->setAccepted(Event_MouseDown(p.x(), p.y()));
}
