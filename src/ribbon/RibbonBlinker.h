#pragma once

#include <QList>
#include <QPointer>
#include <QTimer>

#include <memory>

class CommandBand;
class RibbonButton;

// Makes buttons of a band blink: every 600 ms all of them light up or darken together. Each
// entry counts its remaining blinks (negative: until stopped). The band and the buttons are
// held weakly, so the blinker never keeps them alive.
class RibbonBlinker : public QTimer
{
public:
    RibbonBlinker(CommandBand* band, const std::shared_ptr<RibbonButton>& button, int times);
    ~RibbonBlinker() override;

    // Sets a button's remaining count (adding it when new); 0 removes its entry, darkening it.
    void AddButton(const std::shared_ptr<RibbonButton>& button, int times);
    // One tick: lights or darkens every entry's button and counts down on darkening ticks.
    void Event_Action();

    QList<int> Amount;
    QList<std::weak_ptr<RibbonButton>> buttonref;
    // The phase the next tick applies: true lights the buttons.
    bool On = false;

private:
    std::shared_ptr<RibbonButton> button(int index) const;
    CommandBand* owner() const;
    void removeEntry(int index);

    QPointer<CommandBand> Reference;
};
