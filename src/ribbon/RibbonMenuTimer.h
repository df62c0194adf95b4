#pragma once

#include <QPointer>
#include <QTimer>

class RibbonHelpWindow;

// Opens (or, with -1, closes) a column of sub-options in the application menu's pop-up
// 500 ms after it is made. It fires once and holds its pop-up only weakly: a pop-up that has
// closed, or shows no menu, is left as it is.
class RibbonMenuTimer : public QTimer
{
public:
    RibbonMenuTimer(RibbonHelpWindow* window, int optionId);

    RibbonHelpWindow* owner() const { return mReference.data(); }
    int OptionId() const { return mOptionId; }

    // What the timer does when it fires.
    void Event_Action();

private:
    QPointer<RibbonHelpWindow> mReference;
    int mOptionId = -1;
};
