/*
 * Keeps controls in place when their container changes size. containerResized works out the change
 * against the last size and lets follow apply it to the anchored controls' present geometry, so
 * the design size matters only for the first call.
 */
#include "main_window/ControlAnchors.h"

#include <QWidget>

ControlAnchors::ControlAnchors(const QSize& designSize) : mSize(designSize) {}

void ControlAnchors::add(QWidget* control, const QRect& design, int edges)
{
    control->setGeometry(design);
    mEntries.append({control, edges});
}

void ControlAnchors::setEdges(QWidget* control, int edges)
{
    for (Entry& entry : mEntries) {
        if (entry.control == control) {
            entry.edges = edges;
            return;
        }
    }
    // A control not added before is registered with its present geometry left alone.
    mEntries.append({control, edges});
}

int ControlAnchors::edges(const QWidget* control) const
{
    for (const Entry& entry : mEntries) {
        if (entry.control == control)
            return entry.edges;
    }
    return 0;
}

QRect ControlAnchors::follow(const QRect& place, int edges, int dw, int dh)
{
    QRect r = place;
    // With dw = 20, a control held on both sides grows from 100 to 120 wide, one held only on the
    // right moves 20 to the right, and any other stays.
    if ((edges & Left) && (edges & Right))
        r.setWidth(std::max(0, r.width() + dw));
    else if (edges & Right)
        r.moveLeft(r.left() + dw);
    if ((edges & Top) && (edges & Bottom))
        r.setHeight(std::max(0, r.height() + dh));
    else if (edges & Bottom)
        r.moveTop(r.top() + dh);
    return r;
}

void ControlAnchors::containerResized(const QSize& size)
{
    const int dw = size.width() - mSize.width();
    const int dh = size.height() - mSize.height();
    mSize = size;
    if (dw == 0 && dh == 0)
        return;
    for (const Entry& entry : mEntries) {
        if (!entry.control || entry.edges == 0)
            continue;
        entry.control->setGeometry(follow(entry.control->geometry(), entry.edges, dw, dh));
    }
}
