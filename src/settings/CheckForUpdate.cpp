/*
 * Runs the update check in two passes of Event_Run: the first requests the version file and
 * suspends the task, the second, after the reply callback resumes it, passes the text to
 * UpdateCheck::HandleReply.
 */
#include "settings/CheckForUpdate.h"

#include "platform/Http.h"
#include "settings/UpdateCheck.h"

#include <QPointer>

// Shared with the callback, so a reply that outlives the task still has somewhere to write.
struct CheckForUpdate::Pending
{
    bool arrived = false;
    QString text;
};

CheckForUpdate::CheckForUpdate(QObject* parent) : CooperativeThread(parent)
{
    Step = [this] { return Event_Run(); };
}

bool CheckForUpdate::Event_Run()
{
    if (mStep == 0) {
        if (!UpdateCheck::NetworkAvailable || !UpdateCheck::NetworkAvailable())
            return false;
        const QUrl url = UpdateCheck::VersionFileUrl(Version);
        if (!url.isValid())
            return false;
        mStep = 1;
        auto pending = std::make_shared<Pending>();
        mPending = pending;
        const QPointer<CheckForUpdate> self(this);
        // The task sleeps until the reply comes instead of spinning through the wait.
        Suspend();
        Http::get(url, UpdateCheck::TimeoutMs, [self, pending](const Http::Reply& reply) {
            pending->arrived = true;
            // A failed request still counts as arrived, with the text left empty.
            if (reply.ok)
                pending->text = reply.text;
            if (self)
                self->Resume();
        });
        return true;
    }
    if (!mPending || !mPending->arrived)
        return true;
    const QString reply = mPending->text;
    mPending.reset();
    // Back to the start, so a later run would send a new request.
    mStep = 0;
    UpdateCheck::HandleReply(reply, Version);
    return false;
}
