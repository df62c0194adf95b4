#include "ribbon/RibbonThread.h"

#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"

RibbonThread::RibbonThread() = default;

RibbonThread::~RibbonThread() = default;

void RibbonThread::Enable(CommandBand* band, const QString& path, bool value)
{
    Button = path;
    Value = value;
    Reference = band;
    if (mStarted)
        return;
    mStarted = true;
    // Posted calls are delivered in the order they were posted.
    QMetaObject::invokeMethod(
        this,
        [this] {
            Event_Run();
            deleteLater();
        },
        Qt::QueuedConnection);
}

void RibbonThread::Event_Run()
{
    try {
        CommandBand* band = owner();
        if (!band)
            return;
        const auto button = band->GetButton(Button);
        if (!button || button->Enabled == Value)
            return;
        button->Enabled = Value;
        band->Redisplay();
    } catch (...) {
        // A request that cannot be applied is dropped; the button keeps its state.
    }
}

CommandBand* RibbonThread::owner() const
{
    return Reference.data();
}
