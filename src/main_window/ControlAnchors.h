#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

// Keeps a window's controls on their edge locks: a control locked to the left and the right
// stretches with the container's width, one locked only to the right moves with the right
// edge, and likewise top and bottom for the height. Every change is applied as the
// difference between the container's previous and new size to the control's current place,
// so controls that something else moved in between (a splitter, the ribbon) keep that move.
class ControlAnchors
{
public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8, AllEdges = Left | Top | Right | Bottom };

    // The container's size the controls' places refer to (the design size at first).
    explicit ControlAnchors(const QSize& designSize);

    // Places the control at its design rectangle and remembers its locks.
    void add(QWidget* control, const QRect& design, int edges);
    // Changes the locks of a control already added (none: it no longer follows the container).
    void setEdges(QWidget* control, int edges);
    int edges(const QWidget* control) const;

    // The container now has this size: moves and stretches every locked control.
    void containerResized(const QSize& size);
    QSize containerSize() const { return mSize; }

    // The place of a locked control for a container change of (dw, dh).
    static QRect follow(const QRect& place, int edges, int dw, int dh);

private:
    struct Entry
    {
        QPointer<QWidget> control;
        int edges = 0;
    };
    QList<Entry> mEntries;
    QSize mSize;
};
