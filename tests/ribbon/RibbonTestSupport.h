#pragma once

#include "platform/Picture.h"
#include "ribbon/ColorArithmetic.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QRectF>

// Colours are written as 0xRRGGBB in the ribbon's tests, as in its colour tables.
using RibbonModule::rgb;

// A choice in a ribbon pop-up runs once the pop-up's own mouse or key handler has returned
// (a queued call): this delivers it, and nothing else (the closed pop-up stays undeleted).
inline void runQueuedChoices()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

inline unsigned hex(const QColor& c)
{
    return c.rgb() & 0xFFFFFFu;
}

inline unsigned grey(int level)
{
    return unsigned(level) * 0x010101u;
}

inline Picture filled(int w, int h, const QColor& colour)
{
    Picture picture(w, h);
    picture.image().fill(colour);
    return picture;
}

// An icon with a round, antialiased disc on a transparent ground.
inline Picture roundIcon(int side, const QColor& colour)
{
    Picture icon(side, side);
    icon.image().fill(Qt::transparent);
    QPainter p(&icon.image());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(1, 1, side - 2, side - 2));
    return icon;
}
