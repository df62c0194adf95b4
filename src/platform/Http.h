#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Fetches texts over HTTP with a time-out. A failed or timed-out fetch reports failure and
// never hangs; tests replace the fetcher with a fake. Only http and https addresses are
// fetched, HTTPS with the usual certificate checks. A time-out of zero or less means the
// default of DefaultTimeoutMs.
namespace Http {

struct Reply
{
    bool ok = false;
    int status = 0; // HTTP status, 0 when no answer arrived
    QString text;   // body decoded as UTF-8
    QString error;  // why it failed
};

constexpr int DefaultTimeoutMs = 30000;

using Callback = std::function<void(const Reply&)>;
using Fetcher = std::function<void(const QUrl& url, int timeoutMs, Callback done)>;

// Starts a fetch; done is called exactly once, later, on the event loop, with the reply.
void get(const QUrl& url, int timeoutMs, Callback done);

// Starts a fetch that can be called off: the returned function stops the transfer, after
// which done is never called. Calling it once the reply has been delivered does nothing.
std::function<void()> getCancellable(const QUrl& url, int timeoutMs, Callback done);

// Fetches and waits for at most about timeoutMs, running a local event loop that leaves
// user input alone.
Reply getBlocking(const QUrl& url, int timeoutMs);

// Replace the fetcher; an empty function restores the network one.
void setFetcher(Fetcher fetcher);

} // namespace Http
