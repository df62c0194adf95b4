#pragma once

#include <QObject>
#include <QPoint>

class QAbstractItemView;

// A list that accepts an entry with a click and goes away at once (a completion list) would leave
// the rest of a double click begun on it to what lay beneath: the second press, its double click
// and its release reach the text under the pointer, which takes them as a double click of its own
// and selects a word. As in Qt's own completion pop-ups, nothing of that reaches the program's
// widgets: once accepted() says that a click on the list accepted an entry, a press of the same
// button that Qt counts as the double click of that click (within the platform's double-click
// interval of its press, and its double-click distance of that place, the pointer not having gone
// further in between) is swallowed with its double click, moves and release. Any other press, a
// move beyond that distance or a key ends the watch and goes where it goes.
class ListClickTail : public QObject
{
public:
    // Watches the presses on the list's viewport; lives as long as the list.
    explicit ListClickTail(QAbstractItemView* list);

    // Called from the handler of the click that accepted an entry: the rest of its double click
    // is swallowed. Nothing happens when no press on the list came before (an entry accepted by
    // a key, or by the program).
    void accepted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mPressed = false;
    QPoint mPressPlace;
    qulonglong mPressTime = 0;
    Qt::MouseButton mButton = Qt::NoButton;
};
