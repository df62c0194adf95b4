#include "platform/Http.h"

#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace Http {

namespace {

// A text reply larger than this is no text we asked for; the fetch stops instead of filling
// memory.
constexpr qint64 MaxReplyBytes = 16 * 1024 * 1024;
// How long a blocking fetch waits beyond the time-out for the fetcher's own failure report.
constexpr int BlockingGraceMs = 250;

Fetcher& customFetcher()
{
    static Fetcher fetcher;
    return fetcher;
}

QNetworkAccessManager* sharedManager()
{
    // Owned by the application object, so it goes before the network stack is torn down.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

Reply failure(const QString& why)
{
    Reply reply;
    reply.error = why;
    return reply;
}

QString timeoutMessage(int timeoutMs)
{
    return QStringLiteral("No answer within %1 ms.").arg(timeoutMs);
}

// Whatever a fetcher does, the caller hears back exactly once and never from inside get().
Callback deliverOnce(Callback done)
{
    auto delivered = std::make_shared<bool>(false);
    return [delivered, done = std::move(done)](const Reply& reply) {
        if (*delivered)
            return;
        *delivered = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [done, reply] {
                if (done)
                    done(reply);
            },
            Qt::QueuedConnection);
    };
}

// Shared between a cancellable fetch and its caller's cancel function.
struct Cancellation
{
    bool cancelled = false;
    QPointer<QNetworkReply> reply;
};

void networkFetch(const QUrl& url, int timeoutMs, Callback done,
                  const std::shared_ptr<Cancellation>& cancellation = nullptr)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        done(failure(QStringLiteral("Not a web address: \"%1\".").arg(url.toDisplayString())));
        return;
    }

    QNetworkRequest request(url);
    // Redirects are followed, but never from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = sharedManager()->get(request);
    if (cancellation)
        cancellation->reply = reply;

    struct Outcome
    {
        bool timedOut = false;
        bool tooLarge = false;
    };
    auto outcome = std::make_shared<Outcome>();

    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, outcome] {
        outcome->timedOut = true;
        reply->abort();
    });
    timer->start(timeoutMs);

    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, outcome](qint64 received, qint64) {
                         if (received > MaxReplyBytes && !outcome->tooLarge) {
                             outcome->tooLarge = true;
                             reply->abort();
                         }
                     });

    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, outcome, timeoutMs, done] {
        reply->deleteLater();
        Reply result;
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (outcome->timedOut) {
            result.status = 0;
            result.error = timeoutMessage(timeoutMs);
        } else if (outcome->tooLarge) {
            result.error = QStringLiteral("The answer is larger than %1 bytes.").arg(MaxReplyBytes);
        } else {
            result.text = TextFile::Decode(reply->readAll());
            if (reply->error() != QNetworkReply::NoError)
                result.error = reply->errorString();
            else if (result.status < 200 || result.status > 299)
                result.error = QStringLiteral("The server answered with status %1.").arg(result.status);
            else
                result.ok = true;
        }
        done(result);
    });
}

} // namespace

namespace {

void start(const QUrl& url, int timeoutMs, Callback done, const std::shared_ptr<Cancellation>& cancellation)
{
    if (timeoutMs <= 0)
        timeoutMs = DefaultTimeoutMs;
    if (!QCoreApplication::instance()) {
        // Without an event loop nothing could ever answer.
        if (done)
            done(failure(QStringLiteral("No event loop to fetch with.")));
        return;
    }
    Callback once = deliverOnce(std::move(done));
    if (const Fetcher& fetcher = customFetcher())
        fetcher(url, timeoutMs, once);
    else
        networkFetch(url, timeoutMs, once, cancellation);
}

} // namespace

void get(const QUrl& url, int timeoutMs, Callback done)
{
    start(url, timeoutMs, std::move(done), nullptr);
}

std::function<void()> getCancellable(const QUrl& url, int timeoutMs, Callback done)
{
    auto cancellation = std::make_shared<Cancellation>();
    // The check happens at delivery, so a reply already queued when the fetch is called off
    // is dropped as well.
    start(
        url, timeoutMs,
        [cancellation, done = std::move(done)](const Reply& reply) {
            if (!cancellation->cancelled && done)
                done(reply);
        },
        cancellation);
    return [cancellation] {
        if (cancellation->cancelled)
            return;
        cancellation->cancelled = true;
        if (cancellation->reply)
            cancellation->reply->abort();
    };
}

Reply getBlocking(const QUrl& url, int timeoutMs)
{
    if (timeoutMs <= 0)
        timeoutMs = DefaultTimeoutMs;
    struct State
    {
        bool finished = false;
        Reply reply;
        QPointer<QEventLoop> loop;
    };
    auto state = std::make_shared<State>();
    QEventLoop loop;
    state->loop = &loop;
    // The reply may come after this function gave up; the shared state outlives the loop.
    get(url, timeoutMs, [state](const Reply& reply) {
        state->finished = true;
        state->reply = reply;
        if (state->loop)
            state->loop->quit();
    });
    if (!state->finished) {
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        guard.start(timeoutMs + BlockingGraceMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    state->loop = nullptr;
    if (!state->finished)
        return failure(timeoutMessage(timeoutMs));
    return state->reply;
}

void setFetcher(Fetcher fetcher)
{
    customFetcher() = std::move(fetcher);
}

} // namespace Http
