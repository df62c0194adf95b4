#pragma once

#include "platform/BuildVersion.h"
#include "platform/CooperativeThread.h"

#include <memory>

// The update check as a cooperative task: it asks for the version file, sleeps until the
// reply or the time-out, then decides and offers. Nobody waits for it.
class CheckForUpdate : public CooperativeThread
{
public:
    explicit CheckForUpdate(QObject* parent = nullptr);

    // The version compared with the server's; the build's own unless a test sets another.
    BuildVersion Version = BuildVersion::Current();

private:
    struct Pending;

    bool Event_Run();

    int mStep = 0;
    std::shared_ptr<Pending> mPending;
};
