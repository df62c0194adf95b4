#pragma once

#include <QPointer>
#include <QTimer>

class PanView;

// The canvas's deferred repaint: a 3 ms single-shot timer that asks the platform to repaint
// its canvas. It holds the canvas weakly, so a late action after the canvas is gone does
// nothing.
class RedrawTimer : public QTimer
{
public:
    explicit RedrawTimer(PanView* owner);

    PanView* owner() const;

    // Starts the timer unless it is already waiting, so requests gather into one repaint.
    void arm();

private:
    void action();

    QPointer<QObject> Reference;
};
