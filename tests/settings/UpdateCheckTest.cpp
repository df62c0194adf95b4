/*
 * Checks the search for a newer program version, from comparing version numbers and splitting the
 * server's reply to the dialog and the browser. The plain tests call the static helpers directly.
 * The fixture tests run the whole check through runThread, with a fake fetcher in place of the
 * server, a replaced network probe and a scripted host that answers dialogs from a queue. They
 * then look at the addresses asked, the messages shown, the addresses opened and the flags
 * UpdateLater and Latest_Version. These flags and hooks are global, so they are set before the
 * check runs and put back in TearDown.
 */
#include "settings/UpdateCheck.h"
#include "language/Language.h"
#include "platform/BuildVersion.h"
#include "platform/Http.h"
#include "settings/CheckForUpdate.h"
#include "settings/INI_Read_Write.h"
#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// The stage decides which version file is asked for: 1 selects the alpha file, while the default 3
// gets the ordinary one.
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

// Keeps the check away from the real network and real dialogs. A test queues one answer for each
// message it expects before it calls runThread.
class UpdateCheckFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        INI_Read_Write::ResetToStartValues();
        Language::ResetToStartValues();
        Language::SetMessages();
        UpdateCheck::Server = QString::fromLatin1(UpdateCheck::DefaultServer);
        savedNetwork = UpdateCheck::NetworkAvailable;
        // Pretends that a network is there, whatever the state of the machine; the old probe is
        // kept and put back in TearDown.
        UpdateCheck::NetworkAvailable = [] { return true; };
        // A dialog that no test queued an answer for counts as a failure, so silent cases are
        // checked even without looking at the message list.
        host.onUnexpected = [](const QString& what) {
            ADD_FAILURE() << "Unexpected dialog: " << what.toStdString();
        };
    }

    void TearDown() override
    {
        // The fetcher refers to a list local to runThread, so it must not stay installed after the
        // test.
        Http::setFetcher(nullptr);
        UpdateCheck::NetworkAvailable = savedNetwork;
        UpdateCheck::Server = QString::fromLatin1(UpdateCheck::DefaultServer);
        INI_Read_Write::ResetToStartValues();
    }

    // Runs the check as the start-up does, against a fake server that answers with the text
    // (or fails when it is null). Returns the addresses asked.
    QList<QUrl> runThread(const BuildVersion& app, const QString& reply)
    {
        QList<QUrl> asked;
        Http::setFetcher([&asked, reply](const QUrl& url, int timeoutMs, Http::Callback done) {
            asked << url;
            EXPECT_EQ(timeoutMs, 5000);
            Http::Reply answer;
            // Null and empty differ here: a null reply plays a failed request, while an empty one
            // is a successful answer with no text.
            answer.ok = !reply.isNull();
            answer.status = answer.ok ? 200 : 0;
            answer.text = reply;
            if (!answer.ok)
                answer.error = QStringLiteral("Host not found");
            // The answer is given before the fetcher returns, so the check must cope with a
            // callback that comes at once.
            done(answer);
        });
        CheckForUpdate thread;
        thread.Version = app;
        thread.Run();
        // Run only starts the check. qWaitFor keeps handling events while it waits, for up to ten
        // seconds, so work passed to this thread can still be done. Waiting here also keeps the
        // list and the thread object alive until the check has ended.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !thread.IsRunning(); }, 10000));
        return asked;
    }

    ScriptedHost host;
    // Declared after the host it refers to, so it is destroyed first and never outlives it.
    ScopedHost scoped{host};
    std::function<bool()> savedNetwork;
};

} // namespace

TEST(UpdateCheckCompareTest, VersionsCompareAsNumbersPartByPart)
{
    using C = UpdateCheck::Comparison;
    struct Case
    {
        BuildVersion app;
        const char* field;
        C expected;
    } cases[] = {
        {version(2, 1, 0, 0), "2.1.0.0", C::NotNewer},   {version(2, 1, 0, 0), "2.0.9.9", C::NotNewer},
        {version(2, 1, 0, 0), "2.1.0.1", C::Newer},      {version(2, 0, 9, 0), "2.0.10.0", C::Newer},
        {version(2, 1, 5, 0), "2.1.4.9", C::NotNewer},   {version(2, 1, 0, 0), "3", C::Newer},
        {version(2, 1, 0, 0), "1", C::NotNewer},         {version(2, 1, 0, 0), "2.1", C::Incomplete},
        {version(2, 1, 0, 0), "2.1.0.0.7", C::NotNewer}, {version(1, 0, 0, 0), "beta", C::NotNewer},
        {version(0, 0, 0, 0), "x.y.z.w", C::NotNewer},   {version(2, 1, 0, 0), "2.2rc.0.0", C::Newer},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateCheck::Compare(QString::fromLatin1(c.field), c.app), c.expected) << c.field;
}

// The fields are, in order, the version, the download address, the notes, the languages and the
// French notes. Line breaks inside a field are kept, and fields missing at the end are left empty
// instead of making the parse fail.
TEST(UpdateCheckFileTest, FieldsAreSplitAtStars)
{
    const auto full = UpdateCheck::VersionFile::Parse(
        QStringLiteral("2.1.0.3*https://www.quorim.example/get*Fixes\nmore*FR*Corrections"));
    EXPECT_EQ(full.Version, QStringLiteral("2.1.0.3"));
    EXPECT_EQ(full.DownloadUrl, QStringLiteral("https://www.quorim.example/get"));
    EXPECT_EQ(full.Notes, QStringLiteral("Fixes\nmore"));
    EXPECT_EQ(full.Languages, QStringLiteral("FR"));
    EXPECT_EQ(full.FrenchNotes, QStringLiteral("Corrections"));
    const auto bare = UpdateCheck::VersionFile::Parse(QStringLiteral("2.1.0.3"));
    EXPECT_EQ(bare.Version, QStringLiteral("2.1.0.3"));
    EXPECT_TRUE(bare.DownloadUrl.isEmpty());
    EXPECT_TRUE(bare.Notes.isEmpty());
}

TEST(UpdateCheckFileTest, AlphaBuildsAskForTheirOwnFileOverHttps)
{
    UpdateCheck::Server = QString::fromLatin1(UpdateCheck::DefaultServer);
    EXPECT_EQ(UpdateCheck::VersionFileUrl(version(1, 0, 0, 0, 1)).toString(),
              QStringLiteral("https://www.quorim.example/Vexlor/version-alpha.txt"));
    EXPECT_EQ(UpdateCheck::VersionFileUrl(version(1, 0, 0, 0, 2)).toString(),
              QStringLiteral("https://www.quorim.example/Vexlor/version.txt"));
    EXPECT_EQ(UpdateCheck::VersionFileUrl(version(1, 0, 0, 0, 0)).path(),
              QStringLiteral("/Vexlor/version.txt"));
    // A server address without https gives an invalid URL, not a request over plain http.
    UpdateCheck::Server = QStringLiteral("http://www.quorim.example");
    EXPECT_FALSE(UpdateCheck::VersionFileUrl(version(1, 0, 0, 0)).isValid());
    // This test has no fixture to clean up after it, so it restores the server itself.
    UpdateCheck::Server = QString::fromLatin1(UpdateCheck::DefaultServer);
}

TEST_F(UpdateCheckFixture, OfferIsMadeForANewerVersionOrADowngrade)
{
    struct Case
    {
        const char* reply;
        bool offer;
    } cases[] = {
        {"2.1.0.1*https://www.quorim.example/dl*Better", true},
        {"2.1.0.0*https://www.quorim.example/dl*Same", false},
        {"2.0.9.9*https://www.quorim.example/dl*Older", false},
        {"2.1.0.0*https://www.quorim.example/dl*please downgrade now", true},
        {"1.0.0.0*https://www.quorim.example/dl*DOWNGRADE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        host.messages.clear();
        // Both flags start opposite to what an up-to-date result sets, so the cases without an
        // offer show that the check really changed them: UpdateLater goes to false and
        // Latest_Version to true.
        INI_Read_Write::UpdateLater = true;
        INI_Read_Write::Latest_Version = false;
        // An answer is queued only where an offer is due. One left unused would be waiting for the
        // next case.
        if (c.offer)
            host.queueMessage(MessageAnswer::Alternate);
        runThread(version(2, 1, 0, 0), QString::fromLatin1(c.reply));
        EXPECT_EQ(host.messages.size(), c.offer ? 1 : 0);
        if (c.offer) {
            EXPECT_TRUE(INI_Read_Write::UpdateLater); // "Later"
            EXPECT_FALSE(INI_Read_Write::Latest_Version);
        } else {
            EXPECT_FALSE(INI_Read_Write::UpdateLater);
            EXPECT_TRUE(INI_Read_Write::Latest_Version);
        }
    }
}

TEST_F(UpdateCheckFixture, TheOfferShowsVersionNotesAndItsTwoButtons)
{
    host.queueMessage(MessageAnswer::Alternate);
    const QList<QUrl> asked = runThread(
        version(2, 1, 0, 0), QStringLiteral("2.2.0.0*https://www.quorim.example/dl*<b>New</b> canvas*FR*x"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().toString(), QStringLiteral("https://www.quorim.example/Vexlor/version.txt"));
    ASSERT_EQ(host.messages.size(), 1);
    const MessageRequest& offer = host.messages.first();
    EXPECT_EQ(offer.message,
              QStringLiteral("New version 2.2.0.0 of this application is available for download."));
    // The notes follow two line breaks and their markup is passed on as it came. The language list
    // and the French notes do not appear in this offer.
    EXPECT_EQ(offer.explanation, QStringLiteral("\n\n<b>New</b> canvas"));
    EXPECT_EQ(offer.actionButton, Language::Lng(QStringLiteral("Download")));
    EXPECT_EQ(offer.alternateButton, Language::Lng(QStringLiteral("Later")));
    // An empty label means no third button, so Download and Later are the only choices.
    EXPECT_TRUE(offer.cancelButton.isEmpty());
    EXPECT_TRUE(host.openedUrls.isEmpty());
}

// The scheme must be https and the host must match in full. Letter case does not matter, but a
// longer name that merely begins with the right host is refused. A refused address still brings up
// the offer; only the opening is held back, and UpdateLater stays false because the user chose
// Download.
TEST_F(UpdateCheckFixture, DownloadOpensOnlyHttpsAddressesOfTheMakersHost)
{
    struct Case
    {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://www.quorim.example/Vexlor/setup.dmg", true},
        {"HTTPS://WWW.QUORIM.EXAMPLE/dl", true},
        {"http://www.quorim.example/dl", false},
        {"https://evil.example/dl", false},
        {"https://www.quorim.example.evil.example/dl", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        host.openedUrls.clear();
        INI_Read_Write::UpdateLater = false;
        host.queueMessage(MessageAnswer::Action);
        runThread(version(2, 1, 0, 0),
                  QStringLiteral("3.0.0.0*") + QString::fromLatin1(c.address) + QStringLiteral("*n"));
        EXPECT_EQ(host.openedUrls.size(), c.opened ? 1 : 0);
        EXPECT_FALSE(INI_Read_Write::UpdateLater);
    }
}

TEST_F(UpdateCheckFixture, MessageWithoutPlaceholderIsShownUnchanged)
{
    // Message 10 is the sentence of the offer. A translation may lack the placeholder, and its
    // text must then appear as it is.
    Language::Messages[10] = QStringLiteral("Eine neue Version ist da.");
    host.queueMessage(MessageAnswer::Alternate);
    runThread(version(2, 1, 0, 0), QStringLiteral("2.2.0.0*https://www.quorim.example/dl*n"));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message, QStringLiteral("Eine neue Version ist da."));
    Language::Messages[10] = QStringLiteral("Neue Version %VERSION verfügbar, %version");
    host.queueMessage(MessageAnswer::Alternate);
    runThread(version(2, 1, 0, 0), QStringLiteral("2.2.0.0*https://www.quorim.example/dl*n"));
    // The list is not cleared between the two runs, so the second offer is the last entry.
    EXPECT_EQ(host.messages.last().message, QStringLiteral("Neue Version 2.2.0.0 verfügbar, %version"));
}

TEST_F(UpdateCheckFixture, FailuresStaySilentAndChangeNoFlag)
{
    struct Case
    {
        const char* name;
        QString reply; // null: the fetch fails
        bool network;
    } cases[] = {
        {"failed fetch", QString(), true},
        {"empty file", QStringLiteral(""), true},
        {"too few parts", QStringLiteral("2.1*https://www.quorim.example/dl*Downgrade"), true},
        {"no network", QStringLiteral("9.0.0.0*https://www.quorim.example/dl*n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The probe stays installed after the loop has ended, so it holds its own copy of the
        // value and no reference to the case.
        const bool networkUp = c.network;
        UpdateCheck::NetworkAvailable = [networkUp] { return networkUp; };
        INI_Read_Write::UpdateLater = true;
        INI_Read_Write::Latest_Version = false;
        const QList<QUrl> asked = runThread(version(2, 1, 0, 0), c.reply);
        EXPECT_EQ(asked.size(), c.network ? 1 : 0);
        EXPECT_TRUE(host.messages.isEmpty());
        EXPECT_TRUE(INI_Read_Write::UpdateLater);
        EXPECT_FALSE(INI_Read_Write::Latest_Version);
    }
}

// "Download" in the offer, with a browser and without one: with a browser the address is handed
// to it; without one the user is told, with the address, as About's links, Video Tutorial and
// Send Email tell it, instead of nothing happening. An address that may not be opened is neither
// opened nor named.
TEST_F(UpdateCheckFixture, ADownloadThatNoBrowserOpensSaysItsAddress)
{
    struct Case
    {
        const char* address;
        bool browser;
        bool opened;
        bool told;
    } cases[] = {
        {"https://www.quorim.example/Vexlor/setup.dmg", true, true, false},
        {"https://www.quorim.example/Vexlor/setup.dmg", false, false, true},
        {"https://www.quorim.example/Vexlor/Vexlor%202.dmg?from=check", false, false, true},
        {"https://evil.example/dl", false, false, false},
        {"file:///etc/passwd", false, false, false},
    };
    TestFolders folders;
    Language::ReadLanguage(); // the words that say the address
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + (c.browser ? ", a browser" : ", no browser"));
        host.openedUrls.clear();
        host.messages.clear();
        // Decides whether the scripted host manages to open an address, which stands for having a
        // browser or not.
        host.urlsOpen = c.browser;
        host.queueMessage(MessageAnswer::Action);
        // The notice with the address is a second dialog after the offer and needs an answer of
        // its own.
        if (c.told)
            host.queueMessage(MessageAnswer::Action);
        runThread(version(2, 1, 0, 0),
                  QStringLiteral("3.0.0.0*") + QString::fromLatin1(c.address) + QStringLiteral("*n"));
        const QUrl address(QString::fromLatin1(c.address));
        EXPECT_EQ(host.openedUrls, c.opened ? QList<QUrl>{address} : QList<QUrl>{});
        // The refused addresses also run without a browser, yet only the offer may appear: the
        // address is checked before the failure to open is reported.
        ASSERT_EQ(host.messages.size(), c.told ? 2 : 1) << "the offer, and the address when told";
        if (c.told) {
            const MessageRequest& told = host.messages.last();
            EXPECT_EQ(told.message, Language::Lng(QStringLiteral("NoBrowser"))
                                        .replace(QStringLiteral("%url"), address.toDisplayString()));
            EXPECT_TRUE(told.message.contains(address.toDisplayString()));
            EXPECT_EQ(told.icon, MessageRequest::Icon::Caution);
        }
        EXPECT_FALSE(INI_Read_Write::UpdateLater);
    }
}
