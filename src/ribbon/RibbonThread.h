#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class CommandBand;

// Applies an enabled state to one button of a band when the event loop next gets to it, so the
// code that asks for the change returns at once. One request per object; the object deletes
// itself once it has run. Requests run in the order they were made, so the last one wins.
class RibbonThread : public QObject
{
public:
    RibbonThread();
    ~RibbonThread() override;

    // Stores the request and starts it; nothing is looked up, changed or drawn yet. The band is
    // held weakly: a band destroyed before the run makes the request do nothing.
    void Enable(CommandBand* band, const QString& path, bool value);

    QString Button;
    bool Value = false;

protected:
    // The run: looks the button up by its path and, when its state differs, applies the value
    // and redisplays the band. A missing band or button is no error.
    void Event_Run();

private:
    CommandBand* owner() const;

    QPointer<CommandBand> Reference;
    bool mStarted = false;
};
