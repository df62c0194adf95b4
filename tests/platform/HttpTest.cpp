/*
 * Checks the Http fetch functions from the outside, against a tiny server on the loopback address
 * or a fake fetcher put in place of the network. A Recorder counts the reports a fetch makes and
 * keeps the last one, so tests can demand exactly one report, or none after a cancel. Server,
 * client and test share one thread and one event loop: nothing arrives until the test waits, and
 * the blocking calls must let events run while they wait. The fake fetcher is global state, so the
 * fixture clears it after each test.
 */
#include "platform/Http.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// A web server on 127.0.0.1 with one canned answer, or none at all when `answer` is empty.
class LocalServer
{
public:
    explicit LocalServer(QByteArray answer) : mAnswer(std::move(answer))
    {
        // Port 0 lets the system pick a free port, so parallel runs do not collide; url() reads
        // the number back.
        EXPECT_TRUE(mServer.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&mServer, &QTcpServer::newConnection, [this] { accept(); });
    }

    QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(mServer.serverPort()).arg(path));
    }

    // Raw text of each request, added once its header block is complete, even when the server
    // stays silent.
    QList<QByteArray> requests;

private:
    void accept()
    {
        while (QTcpSocket* socket = mServer.nextPendingConnection()) {
            // A request may arrive in several pieces, so each connection gathers its own. The
            // lambda shares ownership of the buffer, which therefore lives as long as the
            // connection to the socket.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                *buffer += socket->readAll();
                // A blank line ends the headers, and a GET has no body, so the request is complete
                // here.
                if (!buffer->contains("\r\n\r\n"))
                    return;
                requests << *buffer;
                buffer->clear();
                if (mAnswer.isEmpty())
                    return; // keeps the connection open and silent
                socket->write(mAnswer);
                // Closes only after the pending bytes are written, so the answer is not cut short.
                socket->disconnectFromHost();
            });
        }
    }

    QTcpServer mServer;
    QByteArray mAnswer;
};

QByteArray httpAnswer(const QByteArray& statusLine, const QByteArray& body)
{
    // Content-Length counts bytes, not characters: the accented text below has 16 characters but
    // 19 bytes, as its last two take 2 and 3 bytes in UTF-8.
    return statusLine + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

struct Recorder
{
    int calls = 0;
    Http::Reply reply;
    Http::Callback callback()
    {
        // The callback holds a pointer to this Recorder, so the Recorder must stay in place until
        // the fetch has reported or been cancelled.
        return [this](const Http::Reply& r) {
            ++calls;
            reply = r;
        };
    }
};

class HttpTest : public testing::Test
{
protected:
    // Runs even when an ASSERT leaves a test early, so a fake cannot leak into the next test.
    void TearDown() override { Http::setFetcher({}); }
};

} // namespace

TEST_F(HttpTest, FetchesFromLocalServer)
{
    struct Case
    {
        QByteArray answer;
        bool ok;
        int status;
        QString text;
    };
    const QString accented = QString::fromUtf8("Version 1.2.3 \xc3\xa9\xe2\x82\xac");
    // The rules covered: UTF-8 is decoded, a leading byte order mark is dropped, an empty body is
    // still a success, an error status fails but keeps its body, and an answer that is not HTTP
    // gives status 0.
    const Case cases[] = {
        {httpAnswer("HTTP/1.1 200 OK", accented.toUtf8()), true, 200, accented},
        {httpAnswer("HTTP/1.1 200 OK", "\xEF\xBB\xBFwith mark"), true, 200, "with mark"},
        {httpAnswer("HTTP/1.1 200 OK", ""), true, 200, ""},
        {httpAnswer("HTTP/1.1 404 Not Found", "missing"), false, 404, "missing"},
        {httpAnswer("HTTP/1.1 500 Internal Server Error", "oops"), false, 500, "oops"},
        {"this is no HTTP at all\r\n\r\n", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        LocalServer server(c.answer);
        Recorder recorder;
        Http::get(server.url("/check/version.txt?x=1"), 5000, recorder.callback());
        // No events have run since get() was called, so a report at this point would have come
        // from within the call.
        EXPECT_EQ(recorder.calls, 0) << "answered from inside get()";
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.calls > 0; }, 10000));
        // Leaves time for a wrong second report to show up before the count is checked.
        QTest::qWait(50);
        EXPECT_EQ(recorder.calls, 1);
        EXPECT_EQ(recorder.reply.ok, c.ok);
        EXPECT_EQ(recorder.reply.status, c.status);
        EXPECT_EQ(recorder.reply.error.isEmpty(), c.ok) << recorder.reply.error.toStdString();
        if (c.status) {
            EXPECT_EQ(recorder.reply.text, c.text);
        }
        // At least one rather than exactly one, so a repeated request does not fail the test.
        ASSERT_GE(server.requests.size(), 1);
        EXPECT_TRUE(server.requests[0].startsWith("GET /check/version.txt?x=1 HTTP/1.1\r\n"))
            << server.requests[0].toStdString();
    }

    // The server answers from this same thread, so this passes only if getBlocking() keeps events
    // running while it waits.
    LocalServer server(httpAnswer("HTTP/1.1 200 OK", "blocking"));
    const Http::Reply reply = Http::getBlocking(server.url("/b"), 5000);
    EXPECT_TRUE(reply.ok) << reply.error.toStdString();
    EXPECT_EQ(reply.text, "blocking");
}

TEST_F(HttpTest, SilentServerTimesOutWithinTheLimit)
{
    LocalServer server({});
    const int timeoutMs = 300;
    Recorder recorder;
    Http::get(server.url("/never"), timeoutMs, recorder.callback());
    // The time-out ends the wait: the request reached the server, which never answered, and
    // the report says the time-out (not another failure) ended it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.calls > 0; }, 10000));
    EXPECT_FALSE(recorder.reply.ok);
    EXPECT_EQ(recorder.reply.status, 0);
    EXPECT_EQ(recorder.reply.error, QStringLiteral("No answer within 300 ms."));
    EXPECT_EQ(server.requests.size(), 1);
    // The abort must not produce a second report.
    QTest::qWait(200);
    EXPECT_EQ(recorder.calls, 1);

    const Http::Reply reply = Http::getBlocking(server.url("/never"), timeoutMs);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.error, QStringLiteral("No answer within 300 ms."));
}

TEST_F(HttpTest, RefusedConnectionFails)
{
    quint16 port = 0;
    {
        // Borrows a free port and releases it at the end of the block, leaving a port number where
        // nobody listens.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    Recorder recorder;
    Http::get(url, 5000, recorder.callback());
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.calls > 0; }, 10000));
    EXPECT_FALSE(recorder.reply.ok);
    EXPECT_FALSE(recorder.reply.error.isEmpty());
    EXPECT_EQ(recorder.reply.status, 0);

    const Http::Reply reply = Http::getBlocking(url, 5000);
    EXPECT_FALSE(reply.ok);
    EXPECT_FALSE(reply.error.isEmpty());
}

TEST_F(HttpTest, FetchesOnlyWebAddresses)
{
    QTemporaryDir dir;
    const QString secret = dir.filePath("secret.txt");
    {
        // The file is closed at the end of this block, which flushes the text to disk before any
        // fetch tries to read it.
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("TOPSECRET");
    }
    // Local, embedded and non-web schemes, then an empty address, one without a host and a
    // relative one. The data address carries the marker text itself, so merely decoding it would
    // be caught below.
    const QUrl urls[] = {
        QUrl::fromLocalFile(secret),
        QUrl("qrc:/anything"),
        QUrl("data:text/plain,TOPSECRET"),
        QUrl("ftp://127.0.0.1/x"),
        QUrl(),
        QUrl("http://"),
        QUrl("not a url"),
    };
    for (const QUrl& url : urls) {
        const Http::Reply reply = Http::getBlocking(url, 2000);
        EXPECT_FALSE(reply.ok) << url.toString().toStdString();
        EXPECT_FALSE(reply.error.isEmpty());
        EXPECT_FALSE(reply.text.contains("TOPSECRET"));
    }
}

TEST_F(HttpTest, FakeFetcherReplacesTheNetwork)
{
    std::vector<std::pair<QUrl, int>> asked;
    // A careless fake that answers at once and twice: the caller still hears once, later.
    Http::setFetcher([&](const QUrl& url, int timeoutMs, Http::Callback done) {
        asked.emplace_back(url, timeoutMs);
        Http::Reply reply;
        reply.ok = true;
        reply.status = 200;
        reply.text = "fake " + url.path();
        done(reply);
        reply.text = "second";
        done(reply);
    });
    Recorder recorder;
    Http::get(QUrl("https://example.invalid/a"), 1234, recorder.callback());
    EXPECT_EQ(recorder.calls, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.calls > 0; }, 30000));
    EXPECT_EQ(recorder.calls, 1);
    EXPECT_EQ(recorder.reply.text, "fake /a");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, QUrl("https://example.invalid/a"));
    EXPECT_EQ(asked[0].second, 1234);

    // The fake calls its callback without testing it, so get() must pass on something callable
    // even when given null. A time-out of 0 reaches the fetcher as the default.
    Http::get(QUrl("https://example.invalid/z"), 0, nullptr); // no callback: nothing breaks
    // Checked without waiting: the fetcher is called from inside get(), and only the report is
    // delayed.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].second, Http::DefaultTimeoutMs);

    const Http::Reply reply = Http::getBlocking(QUrl("https://example.invalid/b"), 1000);
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(reply.text, "fake /b");

    // A fake that answers later, from a timer, works the same way.
    Http::setFetcher([](const QUrl&, int, Http::Callback done) {
        // The timer keeps its own copy of the callback, since the parameter is gone once the
        // fetcher returns.
        QTimer::singleShot(30, [done] {
            Http::Reply reply;
            reply.error = "offline";
            done(reply);
        });
    });
    const Http::Reply late = Http::getBlocking(QUrl("https://example.invalid/c"), 2000);
    EXPECT_FALSE(late.ok);
    EXPECT_EQ(late.error, "offline");

    // A fake that never answers cannot make the blocking form hang.
    Http::setFetcher([](const QUrl&, int, Http::Callback) {});
    // The fetcher ignores its time-out here, so the limit has to be kept by the blocking call
    // itself, with the same message as a network time-out.
    const Http::Reply none = Http::getBlocking(QUrl("https://example.invalid/d"), 200);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.error, QStringLiteral("No answer within 200 ms."));

    // An empty fetcher brings the network back.
    Http::setFetcher({});
    LocalServer server(httpAnswer("HTTP/1.1 200 OK", "real"));
    const Http::Reply real = Http::getBlocking(server.url("/"), 5000);
    EXPECT_TRUE(real.ok) << real.error.toStdString();
    EXPECT_EQ(real.text, "real");
}

TEST_F(HttpTest, ACancelledFetchStopsAndNeverAnswers)
{
    // A silent server: the transfer is open when it is called off.
    LocalServer silent({});
    Recorder recorder;
    std::function<void()> cancel = Http::getCancellable(silent.url("/never"), 5000, recorder.callback());
    // Waits until the request has arrived, so that the cancel hits an open transfer and not one
    // yet to start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.requests.size() == 1; }, 10000));
    cancel();
    cancel(); // a second call is harmless
    // Far shorter than the 5000 ms limit, so a report seen here would stem from the cancel, not
    // from a time-out.
    QTest::qWait(300);
    EXPECT_EQ(recorder.calls, 0);

    // A fake fetcher whose answer is already on its way when the fetch is called off.
    Http::setFetcher([](const QUrl&, int, Http::Callback done) {
        Http::Reply reply;
        reply.ok = true;
        reply.text = QStringLiteral("late");
        done(reply);
    });
    Recorder late;
    cancel = Http::getCancellable(QUrl(QStringLiteral("https://example.invalid/x")), 100, late.callback());
    // The fake has already answered, but the report waits for the event loop, so cancelling before
    // any events run must still drop it.
    cancel();
    QTest::qWait(50);
    EXPECT_EQ(late.calls, 0);

    // Not called off, it answers as a plain fetch does.
    Recorder kept;
    cancel = Http::getCancellable(QUrl(QStringLiteral("https://example.invalid/x")), 100, kept.callback());
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept.calls > 0; }, 10000));
    EXPECT_EQ(kept.reply.text, QStringLiteral("late"));
    // Cancelling after the report is allowed and changes nothing.
    cancel();
    EXPECT_EQ(kept.calls, 1);
}
