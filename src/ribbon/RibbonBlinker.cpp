/*
 * Runs a repeating timer that toggles the Blink flag of a list of buttons and asks the band to
 * redraw. Amount and buttonref are parallel lists, so an entry is added to or removed from both at
 * once. A tick applies the current phase, drops finished or vanished entries and stops the timer
 * once the lists are empty; AddButton starts it again.
 */
#include "ribbon/RibbonBlinker.h"

#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"

namespace {

constexpr int kPeriodMilliseconds = 600;

} // namespace

RibbonBlinker::RibbonBlinker(CommandBand* band, const std::shared_ptr<RibbonButton>& button, int times)
    : Reference(band)
{
    setInterval(kPeriodMilliseconds);
    setSingleShot(false);
    connect(this, &QTimer::timeout, this, &RibbonBlinker::Event_Action);
    if (times != 0 && button) {
        Amount.append(times);
        buttonref.append(button);
        On = true;
        start();
    }
}

RibbonBlinker::~RibbonBlinker() = default;

std::shared_ptr<RibbonButton> RibbonBlinker::button(int index) const
{
    return index >= 0 && index < buttonref.size() ? buttonref.at(index).lock() : nullptr;
}

void RibbonBlinker::removeEntry(int index)
{
    Amount.removeAt(index);
    buttonref.removeAt(index);
}

void RibbonBlinker::AddButton(const std::shared_ptr<RibbonButton>& target, int times)
{
    int found = -1;
    for (int i = 0; i < buttonref.size() && found < 0; ++i)
        if (button(i) == target)
            found = i;
    if (found >= 0) {
        if (times != 0) {
            Amount[found] = times;
        } else {
            removeEntry(found);
            // A button taken out while lit would stay lit: nothing ticks for it any more.
            if (target && target->Blink) {
                target->Blink = false;
                if (CommandBand* band = owner())
                    band->RequestRedraw(4);
            }
        }
    } else if (times != 0 && target) {
        Amount.append(times);
        buttonref.append(target);
    }
    if (!isActive())
        start();
}

void RibbonBlinker::Event_Action()
{
    // Going backwards keeps the indexes still to be visited valid when an entry is removed.
    for (int i = int(Amount.size()) - 1; i >= 0; --i) {
        const std::shared_ptr<RibbonButton> b = button(i);
        if (!b) {
            // The button is gone; its entry has nothing left to blink.
            removeEntry(i);
            continue;
        }
        b->Blink = On;
        // The count falls on dark ticks, so a button is dark when its entry leaves. Starting lit,
        // a count of 2 gives lit, dark (1), lit, dark (0, removed); a negative count is left
        // alone.
        if (!On && Amount.at(i) > 0) {
            --Amount[i];
            if (Amount.at(i) == 0)
                removeEntry(i);
        }
    }
    On = !On;
    if (CommandBand* band = owner())
        band->RequestRedraw(4);
    if (Amount.isEmpty())
        stop();
}

CommandBand* RibbonBlinker::owner() const
{
    return Reference.data();
}
