/*
 * Runs the update window against a fake server and a scripted user. A test sets the window's
 * version, queues the user's answer, calls serve() with a reply and clicks the button, then looks
 * at the message, the two update settings and whether the window is still open. The answer must be
 * queued before the click, since the dialog comes up while the check is being waited for. Windows
 * delete themselves when closed, so the tests hold them through a QPointer and send the pending
 * delete events before checking that they are gone.
 */
#include "AppTestSupport.h"

#include "app/CheckForUpdate_Window.h"
#include "platform/CooperativeThread.h"
#include "platform/Http.h"
#include "settings/UpdateCheck.h"

#include <QPushButton>
#include <QTest>

#include <optional>

namespace {

// Twice the 5000 ms that a request may take, so a check that runs into its own time limit still
// ends within the wait.
constexpr int kWaitMs = 10000;

// The default stage adds no word to the version, so only a test about alpha or beta has to name
// one.
BuildVersion version(int major, int minor, int bug, int nonRelease, int stage = 3)
{
    BuildVersion v;
    v.Major = major;
    v.Minor = minor;
    v.Bug = bug;
    v.NonRelease = nonRelease;
    v.Stage = stage;
    return v;
}

const QString kMessage11 = QStringLiteral("Your version is up-to-date");

class UpdateWindowFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Loads the texts that the base set-up has just reset, because the window and its messages
        // are compared with them.
        Language::ReadLanguage();
        // The server is static and one of the tests changes it, so each test starts from the
        // default again.
        UpdateCheck::Server = QString::fromLatin1(UpdateCheck::DefaultServer);
        savedNetwork = UpdateCheck::NetworkAvailable;
        // The replacement reads the fixture's own flag, so a test can change the network at any
        // time. It must not outlive the fixture, which is why the saved function is put back.
        UpdateCheck::NetworkAvailable = [this] { return network; };
        window = new CheckForUpdate_Window();
        window->setAttribute(Qt::WA_DeleteOnClose);
        // A fixed version keeps the comparisons with the replies independent of the number of the
        // current build.
        window->Version = version(2, 1, 0, 0);
        window->show();
    }

    void TearDown() override
    {
        // Gives a null pointer when the window has already closed itself, and deleting null does
        // nothing. The window goes before the functions it may call are taken away.
        delete window.data();
        Http::setFetcher(nullptr);
        UpdateCheck::NetworkAvailable = savedNetwork;
        AppFixture::TearDown();
    }

    // A fake server that answers at once with the text, or fails when it is empty of any
    // value; with hold set, it keeps the reply until release() is called.
    void serve(std::optional<QString> reply, bool hold = false)
    {
        // The reply and the flag are captured by value, because the fetcher is called after
        // serve() has returned.
        Http::setFetcher([this, reply, hold](const QUrl& url, int timeoutMs, Http::Callback done) {
            asked << url;
            // Checked here so that each test that uses the fake server also confirms the time
            // limit of the request.
            EXPECT_EQ(timeoutMs, 5000);
            Http::Reply answer;
            answer.ok = reply.has_value();
            answer.status = answer.ok ? 200 : 0;
            answer.text = reply.value_or(QString());
            if (!answer.ok)
                answer.error = QStringLiteral("No answer within 5000 ms.");
            // The callback and its answer are stored together, so the test decides the moment of
            // the reply by calling held().
            if (hold)
                held = [done, answer] { done(answer); };
            else
                done(answer);
        });
    }

    void clickAndWait()
    {
        window->PushButton1()->click();
        // A window that closes after the answer is deleted during this wait, so the pointer is
        // tested before the check is asked whether it runs.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window || !window->Check()->IsRunning(); }, kWaitMs));
    }

    bool network = true;
    std::function<bool()> savedNetwork;
    QPointer<CheckForUpdate_Window> window;
    QList<QUrl> asked;
    std::function<void()> held;
};

} // namespace

TEST_F(UpdateWindowFixture, TitleAndButtonComeFromTheLanguage)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Check for Update"));
    EXPECT_EQ(window->PushButton1()->text(), QStringLiteral("Check"));
    EXPECT_EQ(window->size(), QSize(260, 54));
    EXPECT_TRUE(window->PushButton1()->isDefault());
    // The wheel stays hidden until a check is started.
    EXPECT_FALSE(window->ProgressWheel1()->isVisible());
}

TEST_F(UpdateWindowFixture, RepliesGiveTheRightWindowStates)
{
    enum class Outcome { Offer, UpToDate, Unreachable, Unreadable };
    struct Case
    {
        BuildVersion app;
        std::optional<QString> reply;
        Outcome outcome;
    } cases[] = {
        {version(2, 1, 0, 0), QStringLiteral("2.1.0.1*https://www.quorim.example/dl*Fixes"), Outcome::Offer},
        {version(2, 1, 0, 0), QStringLiteral("2.1.0.0*https://www.quorim.example/dl*Same"),
         Outcome::UpToDate},
        {version(2, 1, 5, 0), QStringLiteral("2.1.4.9*https://www.quorim.example/dl*Older"),
         Outcome::UpToDate},
        {version(2, 1, 0, 0), QStringLiteral("2.1.0.0*https://www.quorim.example/dl*Please DOWNGRADE"),
         Outcome::Offer},
        {version(2, 1, 0, 0), QStringLiteral("1.0.0.0*https://www.quorim.example/dl*downgrade"),
         Outcome::Offer},
        {version(2, 1, 0, 0), std::nullopt, Outcome::Unreachable},
        {version(2, 1, 0, 0), QString(), Outcome::Unreachable},
        {version(2, 1, 0, 0), QStringLiteral(" \n"), Outcome::Unreachable},
        {version(2, 1, 0, 0), QStringLiteral("2.1*https://www.quorim.example/dl*Short"), Outcome::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.value_or(QStringLiteral("<failed>")).toStdString());
        // An offer or an up-to-date answer closes the window, so the next row needs a new one.
        // After a failed check the same window is used again.
        if (!window) {
            window = new CheckForUpdate_Window();
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
        }
        window->Version = c.app;
        host.messages.clear();
        // Both settings start opposite to what an up-to-date answer writes, so a change, or the
        // lack of one, can be seen in each row.
        INI_Read_Write::UpdateLater = true;
        INI_Read_Write::Latest_Version = false;
        // The alternate button puts the update off, so UpdateLater stays true and no address is
        // opened.
        if (c.outcome == Outcome::Offer)
            host.queueMessage(MessageAnswer::Alternate);
        else
            host.queueMessage(MessageAnswer::Action);
        serve(c.reply);
        // The address is kept because the window may be deleted before the check below. It is only
        // compared, never followed.
        const QWidget* asking = window.data();
        clickAndWait();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(host.messages.size(), 1);
        const MessageRequest& shown = host.messages.first();
        EXPECT_EQ(shown.parent, asking);
        switch (c.outcome) {
        case Outcome::Offer:
            EXPECT_TRUE(shown.message.startsWith(QStringLiteral("New version ")));
            EXPECT_TRUE(INI_Read_Write::UpdateLater);
            EXPECT_FALSE(INI_Read_Write::Latest_Version);
            EXPECT_FALSE(window); // closed after the answer
            break;
        case Outcome::UpToDate:
            EXPECT_EQ(shown.message, kMessage11);
            EXPECT_FALSE(INI_Read_Write::UpdateLater);
            EXPECT_TRUE(INI_Read_Write::Latest_Version);
            EXPECT_FALSE(window);
            break;
        case Outcome::Unreachable:
        case Outcome::Unreadable:
            EXPECT_EQ(shown.message, Language::Lng(c.outcome == Outcome::Unreachable
                                                       ? QStringLiteral("UpdateServerUnreachable")
                                                       : QStringLiteral("UpdateReplyUnreadable")));
            // A failed check must not tell the user that the version is current.
            EXPECT_NE(shown.message, kMessage11);
            // Nothing is decided about the update state; the user may check again.
            EXPECT_TRUE(INI_Read_Write::UpdateLater);
            EXPECT_FALSE(INI_Read_Write::Latest_Version);
            // The lines below use the window, so the test must stop here if it has closed.
            ASSERT_TRUE(window);
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(window->PushButton1()->isEnabled());
            EXPECT_FALSE(window->ProgressWheel1()->isVisible());
            break;
        }
    }
}

TEST_F(UpdateWindowFixture, AlwaysAsksForTheReleaseFileEvenInAnAlphaBuild)
{
    // Stage 1 is an alpha build. The version is otherwise equal to the reply, so the check ends
    // with the up-to-date message.
    window->Version = version(2, 1, 0, 0, 1);
    host.queueMessage(MessageAnswer::Action);
    serve(QStringLiteral("2.1.0.0*x*same"));
    clickAndWait();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().toString(), QStringLiteral("https://www.quorim.example/Vexlor/version.txt"));
}

TEST_F(UpdateWindowFixture, FrenchNotesOnlyForFrenchWhenTheFileHasThem)
{
    // The fourth field lists the languages of the notes and the fifth holds the French ones.
    // French notes need both a French user and FR in that list: the third row has the user but not
    // the entry, so it shows the general notes although the fifth field is filled.
    struct Case
    {
        const char* lang;
        const char* languages;
        const char* notes;
    } cases[] = {
        {"fr", "EN FR", "Corrections"},
        {"English", "EN FR", "Fixes"},
        {"FR", "EN DE", "Fixes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        if (!window) {
            window = new CheckForUpdate_Window();
            window->setAttribute(Qt::WA_DeleteOnClose);
            // A new window does not take over the version of the closed one, so it is set again.
            window->Version = version(2, 1, 0, 0);
            window->show();
        }
        INI_Read_Write::Lang = QString::fromLatin1(c.lang);
        host.messages.clear();
        host.queueMessage(MessageAnswer::Alternate);
        serve(QStringLiteral("2.2.0.0*https://www.quorim.example/dl*Fixes*") +
              QString::fromLatin1(c.languages) + QStringLiteral("*Corrections"));
        clickAndWait();
        ASSERT_EQ(host.messages.size(), 1);
        // The notes stand below two line breaks, which separate them from the message.
        EXPECT_EQ(host.messages.first().explanation, QStringLiteral("\n\n") + QString::fromLatin1(c.notes));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(UpdateWindowFixture, DownloadOpensTheAddressAndClosesTheWindow)
{
    // The action button of an offer is the download. It hands the reply's second field to the
    // browser and also clears UpdateLater.
    host.queueMessage(MessageAnswer::Action);
    serve(QStringLiteral("3.0.0.0*https://www.quorim.example/Vexlor/setup.dmg*New"));
    clickAndWait();
    ASSERT_EQ(host.openedUrls.size(), 1);
    EXPECT_EQ(host.openedUrls.first().toString(),
              QStringLiteral("https://www.quorim.example/Vexlor/setup.dmg"));
    EXPECT_FALSE(INI_Read_Write::UpdateLater);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

TEST_F(UpdateWindowFixture, WithoutANetworkItSaysSoAndStartsNothing)
{
    network = false;
    bool fetched = false;
    Http::setFetcher([&](const QUrl&, int, Http::Callback) { fetched = true; });
    host.queueMessage(MessageAnswer::Action);
    window->PushButton1()->click();
    // No wait is needed: the network is tested inside the click, before any check is started.
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message, Language::Message(18));
    EXPECT_FALSE(window->Check()->IsRunning());
    // On this path the wheel stays visible, whereas an unreachable server hides it again.
    EXPECT_TRUE(window->ProgressWheel1()->isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->PushButton1()->isEnabled());
    EXPECT_FALSE(fetched);
}

TEST_F(UpdateWindowFixture, CheckIsDisabledWhileRunningAndClosingCallsTheRequestOff)
{
    INI_Read_Write::Latest_Version = false;
    serve(QStringLiteral("3.0.0.0*https://www.quorim.example/dl*New"), true);
    window->PushButton1()->click();
    // Waits until the request has reached the fake server, so that the window is closed in the
    // middle of a check and not before it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(held); }, kWaitMs));
    EXPECT_FALSE(window->PushButton1()->isEnabled());
    EXPECT_TRUE(window->ProgressWheel1()->isVisible());
    // A second click while the check runs asks nothing more.
    window->PushButton1_Action();
    // The action was called directly, since click() does nothing on a disabled button and would
    // not have reached the window's own guard.
    EXPECT_EQ(asked.size(), 1);

    // Closing deletes the window while the reply is still held back, so the callback has to cope
    // with a window that no longer exists.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    // The reply arriving afterwards reaches nobody: no offer, no state change.
    held();
    // Runs the event loop for a moment, so that anything the late reply had queued would show up
    // in the checks below.
    QTest::qWait(50);
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_FALSE(INI_Read_Write::UpdateLater);
    EXPECT_FALSE(INI_Read_Write::Latest_Version);
}

TEST_F(UpdateWindowFixture, TheSharedWindowIsCreatedOnceUntilClosed)
{
    CheckForUpdate_Window::ShowWindow();
    QPointer<CheckForUpdate_Window> first = CheckForUpdate_Window::Instance();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->parentWidget(), nullptr);
    CheckForUpdate_Window::ShowWindow();
    // The second call must bring back the same window: comparing the pointers shows that no other
    // one took its place.
    EXPECT_EQ(CheckForUpdate_Window::Instance(), first.data());
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
}

TEST_F(UpdateWindowFixture, ANetworkLostBeforeTheRequestEndsTheCheckQuietly)
{
    int asks = 0;
    // The network is there for the first question, asked at the click, and gone for the second,
    // asked just before the request. The count of 2 below proves that the check got that far.
    UpdateCheck::NetworkAvailable = [&] { return ++asks == 1; };
    bool fetched = false;
    Http::setFetcher([&](const QUrl&, int, Http::Callback) { fetched = true; });
    clickAndWait();
    EXPECT_EQ(asks, 2);
    EXPECT_FALSE(fetched);
    // Unlike a network that is already absent at the click, one lost in between gives no message,
    // and the window simply stays ready.
    EXPECT_TRUE(host.messages.isEmpty());
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->ProgressWheel1()->isVisible());
    // The user may click "Check" again.
    EXPECT_TRUE(window->PushButton1()->isEnabled());
}

// An update server given with plain http is never asked, and the message says what is wrong
// with its address: it must be https (not that the connection failed).
TEST_F(UpdateWindowFixture, APlainHttpServerIsRefusedWithoutARequestAndTheMessageSaysHttps)
{
    // A wrong scheme and an address with no scheme at all must be refused alike.
    for (const char* server : {"http://updates.example", "ftp://updates.example", "updates.example"}) {
        SCOPED_TRACE(server);
        UpdateCheck::Server = QString::fromLatin1(server);
        // The reply would be an offer of a newer version, so a request sent by mistake would show
        // in the message as well as in the list.
        serve(QStringLiteral("3.0.0.0*https://updates.example/dl*New"));
        asked.clear();
        host.messages.clear();
        host.queueMessage(MessageAnswer::Action);
        clickAndWait();
        // The text after << is evaluated only when the check fails, so first() is not called on an
        // empty list.
        EXPECT_TRUE(asked.isEmpty()) << asked.first().toString().toStdString();
        ASSERT_EQ(host.messages.size(), 1);
        const QString said = host.messages.first().message;
        EXPECT_TRUE(said.contains(QStringLiteral("https"))) << said.toStdString();
        // The message must quote the address as it was set, so the user can see which setting to
        // correct.
        EXPECT_TRUE(said.contains(QString::fromLatin1(server))) << said.toStdString();
        EXPECT_NE(said, Language::Lng(QStringLiteral("UpdateServerUnreachable")));
        // A refusal leaves the window open, which is why the rows can share one window without
        // building it again.
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->PushButton1()->isEnabled());
        EXPECT_FALSE(window->ProgressWheel1()->isVisible());
    }
}
