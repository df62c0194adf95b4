/*
 * Runs the splash screen through a start-up whose steps, hand-over and network check are replaced
 * by functions the tests control. These hooks are static members, so the fixture saves them before
 * a test and puts them back afterwards. A test sets its own hooks and queued answers, calls
 * Event_Open and lets the event loop run until the hand-over hook has counted. It then compares
 * the recorded steps, the timer's count, the messages shown and the quit count. Two tests compare
 * pixels instead, to check where the version and the caption are drawn.
 */
#include "AppTestSupport.h"

#include "app/SplashScreen.h"
#include "platform/CooperativeThread.h"
#include "platform/Folders.h"
#include "platform/Graphics.h"
#include "platform/Http.h"
#include "settings/CheckForUpdate.h"
#include "settings/INI_Read_Write.h"
#include "settings/UpdateCheck.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QtMath>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Limit in milliseconds. In waitWhileTicking it applies to the gap between two ticks, elsewhere to
// the whole wait.
constexpr int kWaitMs = 10000;

// Gives each test a new splash screen with recording steps. The steps, the hand-over hook and the
// wait helpers share the members below, so a test that replaces a hook must keep up whatever its
// own checks read.
class SplashFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        savedSteps = SplashScreen::Steps;
        savedHandOver = SplashScreen::HandOver;
        savedNetwork = UpdateCheck::NetworkAvailable;
        // Reports no network, so the update check has nothing to ask unless a test switches this
        // hook over.
        UpdateCheck::NetworkAvailable = [] { return false; };
        // Copies the splash's state at the moment of the call, since the checks run later. The
        // parameter hides the member of the same name; closing it here does what the real
        // hand-over leaves behind, a splash that is gone from the screen.
        SplashScreen::HandOver = [this](SplashScreen& splash) {
            ++handOvers;
            finishedAtHandOver = splash.Finished;
            iterationAtHandOver = splash.Iteration;
            splash.close();
        };
        splash = std::make_unique<SplashScreen>();
        SplashScreen::Steps = recordingSteps();
    }

    void TearDown() override
    {
        // The splash goes first, while the test's hooks are still in place, so no tick of its
        // timer can reach the restored ones.
        splash.reset();
        SplashScreen::Steps = savedSteps;
        SplashScreen::HandOver = savedHandOver;
        UpdateCheck::NetworkAvailable = savedNetwork;
        // A test's fetcher may hold references to that test's local variables, which are gone by
        // now.
        Http::setFetcher(nullptr);
        AppFixture::TearDown();
    }

    // Every step records its name and the caption on screen while it runs.
    StartupSteps recordingSteps()
    {
        // Builds a step in two stages: the outer call binds the name, the inner function runs
        // later and reads the caption of that moment, giving entries such as "ReadLanguage|Reading
        // Language". It looks up the splash member only when it runs, so it follows a splash that
        // a test puts in its place.
        auto record = [this](const char* name) {
            return [this, name] {
                ran << QString::fromLatin1(name) + QLatin1Char('|') + splash->CurrentAction();
            };
        };
        StartupSteps steps;
        steps.ReadLanguageName = record("ReadLanguageName");
        steps.ReadLanguage = record("ReadLanguage");
        steps.ResetSkinSize = record("ResetSkinSize");
        steps.NewManualSelection = record("NewManualSelection");
        steps.SetStandardCursor = record("SetStandardCursor");
        steps.Read_Actions = record("Read_Actions");
        steps.Read_Textzone = record("Read_Textzone");
        steps.SetIndentation = record("SetIndentation");
        steps.SetLogoRatio = record("SetLogoRatio");
        // The one step here with a result: true lets the start go on, while false ends it, as the
        // missing-templates case further down checks. The recording function is built and called
        // at once.
        steps.OpenTemplates = [record] {
            record("OpenTemplates")();
            return true;
        };
        steps.OpenIcons = record("OpenIcons");
        steps.MenuItems = record("MenuItems");
        steps.StartUpdateCheck = record("StartUpdateCheck");
        steps.InitSkin = record("InitSkin");
        return steps;
    }

    // Until done says so, while the splash's timer goes on ticking: each tick it counts gives the
    // wait its whole limit again (a busy machine runs the ticks late, each repainting the splash);
    // false once no tick came within the limit.
    bool waitWhileTicking(const std::function<bool()>& done)
    {
        while (!done()) {
            // The count is taken anew in each round. A wait that ends on a tick leads back to the
            // loop's test, and the next round starts with a full limit. Once the timer has
            // stopped, only done can end the wait in time.
            const int seen = splash->Iteration;
            if (!QTest::qWaitFor([&] { return done() || splash->Iteration != seen; }, kWaitMs))
                return false;
        }
        return true;
    }

    // Relies on the hook raising handOvers, so a test that installs its own hook has to count
    // there too.
    bool waitForHandOver()
    {
        return waitWhileTicking([this] { return handOvers > 0; });
    }

    std::unique_ptr<SplashScreen> splash;
    // The steps that ran, in order, each as its name, a bar and the caption.
    QStringList ran;
    int handOvers = 0;
    // Set by the fixture's own hook only; they keep their starting values when a test replaces it.
    bool finishedAtHandOver = false;
    int iterationAtHandOver = 0;

private:
    StartupSteps savedSteps;
    std::function<void(SplashScreen&)> savedHandOver;
    std::function<bool()> savedNetwork;
};

} // namespace

// The first step runs before a caption is set, so nothing follows its bar. The caption then
// changes only ahead of ReadLanguage, StartUpdateCheck and InitSkin, and the steps in between keep
// the one they find.
TEST_F(SplashFixture, StepsRunInOrderEachBehindItsCaption)
{
    splash->Event_Open();
    EXPECT_TRUE(splash->isVisible());
    ASSERT_TRUE(waitForHandOver());
    const QString reading = QStringLiteral("Reading Language");
    const QStringList expected = {
        QStringLiteral("ReadLanguageName|"),
        QStringLiteral("ReadLanguage|") + reading,
        QStringLiteral("ResetSkinSize|") + reading,
        QStringLiteral("NewManualSelection|") + reading,
        QStringLiteral("SetStandardCursor|") + reading,
        QStringLiteral("Read_Actions|") + reading,
        QStringLiteral("Read_Textzone|") + reading,
        QStringLiteral("SetIndentation|") + reading,
        QStringLiteral("SetLogoRatio|") + reading,
        QStringLiteral("OpenTemplates|") + reading,
        QStringLiteral("OpenIcons|") + reading,
        QStringLiteral("MenuItems|") + reading,
        QStringLiteral("StartUpdateCheck|Verifying updates"),
        QStringLiteral("InitSkin|Initializing Skin actions"),
    };
    EXPECT_EQ(ran, expected);
    EXPECT_TRUE(finishedAtHandOver);
    EXPECT_EQ(splash->CurrentAction(), QStringLiteral("Initializing Skin actions"));
}

TEST_F(SplashFixture, AutoUpdateOffSkipsTheUpdateCheck)
{
    INI_Read_Write::AutoUpdate = false;
    splash->Event_Open();
    ASSERT_TRUE(waitForHandOver());
    // Joined into one string, the list can be searched for the bare step name.
    // QStringList::contains compares whole entries and would miss a name that has a caption behind
    // it.
    EXPECT_FALSE(ran.join(QLatin1Char(',')).contains(QStringLiteral("StartUpdateCheck")));
    EXPECT_TRUE(ran.contains(QStringLiteral("InitSkin|Initializing Skin actions")));
    EXPECT_TRUE(finishedAtHandOver);
    INI_Read_Write::AutoUpdate = true;
}

// With steps that finish at once, the timer's count alone decides the moment of the hand-over. The
// count grows by 3 a tick.
TEST_F(SplashFixture, QuickStepsHandOverAtTheEightySecondTick)
{
    splash->Event_Open();
    ASSERT_TRUE(waitForHandOver());
    // 81 ticks give 243, the 82nd gives 246: the first count above 245.
    EXPECT_EQ(iterationAtHandOver, 246);
    EXPECT_FALSE(splash->isVisible());
    EXPECT_FALSE(splash->Timer1()->isActive());
}

TEST_F(SplashFixture, SlowStepsHandOverOnlyAfterTheLastStep)
{
    // Starts at -1, so a step that never ran can't pass for one that saw no hand-over.
    int handOversDuringStep = -1;
    // Replaces the last step by one that stays busy until the count has passed 300, well after the
    // tick at which quick steps hand over. The first multiple of 3 above 300 is 303, reached at
    // tick 101.
    SplashScreen::Steps.InitSkin = [this, &handOversDuringStep] {
        // The event loop keeps running inside the step, so the timer counts well past 245.
        EXPECT_TRUE(waitWhileTicking([this] { return splash->Iteration > 300; }));
        handOversDuringStep = handOvers;
    };
    splash->Event_Open();
    ASSERT_TRUE(waitForHandOver());
    EXPECT_EQ(handOversDuringStep, 0);
    EXPECT_TRUE(finishedAtHandOver);
    EXPECT_GT(iterationAtHandOver, 300);
}

TEST_F(SplashFixture, HandOverRunsOnceEvenWhileTheMainWindowShowsADialog)
{
    // Counts before it waits. If the timer could start a second hand-over while the event loop
    // runs in here, handOvers would reach 2.
    SplashScreen::HandOver = [this](SplashScreen& splash) {
        ++handOvers;
        // The main window's opening may hold a modal dialog for a while.
        QTest::qWait(150);
        splash.close();
    };
    splash->Event_Open();
    ASSERT_TRUE(waitForHandOver());
    // Leaves time for a late second call after the first one has returned or is still waiting.
    QTest::qWait(100);
    EXPECT_EQ(handOvers, 1);
    EXPECT_TRUE(splash->HandedOver());
}

TEST_F(SplashFixture, AFailingStepIsReportedAndTheStartGoesOnAfterContinue)
{
    SplashScreen::Steps.Read_Actions = [] { throw std::runtime_error("action list unreadable"); };
    // The answer is queued before the start, because the report asks for it while the steps run.
    // Cancel stands for Continue here; Action is the answer that quits.
    host.queueMessage(MessageAnswer::Cancel);
    splash->Event_Open();
    ASSERT_TRUE(waitForHandOver());
    ASSERT_EQ(host.messages.size(), 1);
    // Only the beginning is compared, so the explanation may go on after the exception's own text.
    EXPECT_TRUE(host.messages.first().explanation.startsWith(QStringLiteral("action list unreadable")));
    EXPECT_TRUE(ran.contains(QStringLiteral("InitSkin|Initializing Skin actions")));
    // InitSkin comes after the failing step, so its entry together with a quit count of 0 shows
    // that the start carried on.
    EXPECT_EQ(quits, 0);
}

TEST_F(SplashFixture, QuitInTheReportOrAMissingResourceEndsTheStart)
{
    struct Case
    {
        const char* name;
        bool throws;
    } cases[] = {{"report answered Quit", true}, {"templates missing", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share the fixture, so the record, the quit count and the request to quit are
        // cleared, or the second case would start with the first one's results.
        ran.clear();
        quits = 0;
        App::ClearQuitRequest();
        // Assigning the new splash destroys the one of the previous case, whose count and state
        // can't be used again.
        splash = std::make_unique<SplashScreen>();
        SplashScreen::Steps = recordingSteps();
        if (c.throws) {
            // The result type has to be written out: a body that only throws would be deduced as
            // void, which doesn't fit a step returning bool.
            SplashScreen::Steps.OpenTemplates = []() -> bool { throw std::runtime_error("templates"); };
            host.queueMessage(MessageAnswer::Action);
        } else {
            SplashScreen::Steps.OpenTemplates = [] { return false; };
        }
        splash->Event_Open();
        // No hand-over is expected, so the wait watches the count. Passing 300 puts it beyond 245,
        // where a finished start would have handed over.
        ASSERT_TRUE(QTest::qWaitFor([this] { return splash->Iteration > 300; }, kWaitMs));
        EXPECT_EQ(quits, 1);
        EXPECT_EQ(handOvers, 0);
        EXPECT_FALSE(splash->Finished);
        // OpenIcons is the step right after OpenTemplates, so its absence shows that nothing
        // further ran.
        EXPECT_FALSE(ran.contains(QStringLiteral("OpenIcons|Reading Language")));
    }
}

TEST_F(SplashFixture, DebugLogHoldsTheStartLinesInOrder)
{
    // The file has to exist before PrepareOpening runs, and being empty is enough for the log to
    // be written.
    TestFolders::writeFile(folders.application() + QStringLiteral("/debug.txt"), QString());
    App::PrepareOpening();
    splash->Event_Open();
    ASSERT_TRUE(waitForHandOver());
    const QString log = TestFolders::readFile(folders.application() + QLatin1Char('/') +
                                              App::LogFileName(QDate::currentDate()));
    QStringList messages;
    for (const QString& line : log.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        messages << line.section(QStringLiteral(" # "), 1);
    EXPECT_EQ(messages, (QStringList{QStringLiteral("------------------------------"),
                                     QStringLiteral("Open Vexlor"), QStringLiteral("Reading Language"),
                                     QStringLiteral("Verify updates"), QStringLiteral("Init Finished")}));
}

TEST_F(SplashFixture, TheStartUpStartsTheUpdateCheckWithoutWaitingForIt)
{
    // With this step empty the splash starts its own update check, which is what the fetch and
    // UpdateThread show below.
    SplashScreen::Steps.StartUpdateCheck = nullptr;
    UpdateCheck::NetworkAvailable = [] { return true; };
    QList<QUrl> asked;
    Http::Callback pendingReply;
    // The server never answers during the start-up.
    Http::setFetcher([&](const QUrl& url, int timeoutMs, Http::Callback done) {
        asked << url;
        EXPECT_EQ(timeoutMs, 5000);
        // The callback is kept and not called, so the request stays open until the test answers it
        // after the hand-over.
        pendingReply = done;
    });
    splash->Event_Open();
    ASSERT_TRUE(waitForHandOver());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().path(), QStringLiteral("/Vexlor/version.txt"));
    EXPECT_EQ(asked.first().scheme(), QStringLiteral("https"));
    // Still running after the hand-over: the start did not wait for the reply.
    EXPECT_TRUE(splash->UpdateThread()->IsRunning());
    // A failed fetch after the hand-over stays silent.
    Http::Reply failed;
    failed.error = QStringLiteral("timed out");
    pendingReply(failed);
    // The check ends in the event loop after its callback, so the test waits for that before it
    // looks for messages.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !splash->UpdateThread()->IsRunning(); }, kWaitMs));
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(SplashFixture, OpeningDrawsTheVersionIntoTheCachedPicture)
{
    App::VersionNumber = QStringLiteral("1.2.3 beta");
    // Loaded separately from the cached picture, as the untouched side of the comparison.
    const Picture original = Picture::load(Folders::resources() + QStringLiteral("/Splashscreen3.png"));
    ASSERT_FALSE(original.isNull());
    splash->Event_Open();
    Picture* cached = x_Splashscreen2::Splashscreen2();
    ASSERT_NE(cached, nullptr);
    // Two calls must give the same object, or the version drawn at opening would be lost on the
    // next use.
    EXPECT_EQ(cached, x_Splashscreen2::Splashscreen2());

    const QFontMetrics metrics(Graphics::font(QStringLiteral("System"), 14));
    // The area the label may touch. The text's baseline is at 447, so with an ascent of 13 the
    // area would begin at 434. The width is rounded up and gets 2 pixels more for smoothed edges.
    const QRect label(13, 447 - metrics.ascent(),
                      qCeil(metrics.horizontalAdvance(QStringLiteral("Version 1.2.3 beta"))) + 2,
                      metrics.height());
    int changedInside = 0;
    int changedOutside = 0;
    int labelColour = 0;
    for (int y = 0; y < original.height(); ++y) {
        for (int x = 0; x < original.width(); ++x) {
            if (original.image().pixel(x, y) == cached->image().pixel(x, y))
                continue;
            (label.contains(x, y) ? changedInside : changedOutside)++;
            // Text is smoothed at its edges; the strokes themselves have the label's colour.
            if (label.contains(x, y) && cached->pixel(x, y) == QColor(0xAA, 0xAA, 0xAA))
                ++labelColour;
        }
    }
    // Lower bounds only, as the number of pixels depends on the font; outside the label not a
    // single pixel may change.
    EXPECT_GT(changedInside, 20);
    EXPECT_GT(labelColour, 5);
    EXPECT_EQ(changedOutside, 0);
}

TEST_F(SplashFixture, TheCaptionIsDrawnInWhiteAtItsPlace)
{
    splash->Event_Open();
    // Both pictures come from the same Redraw, so after the empty caption below, the two differ
    // only by the caption's text.
    auto render = [this] {
        QImage image(SplashScreen::Width, SplashScreen::Height, QImage::Format_ARGB32);
        QPainter painter(&image);
        splash->Redraw(painter);
        return image;
    };
    splash->setCurrentAction(QString());
    const QImage before = render();
    splash->setCurrentAction(QStringLiteral("Reading Language"));
    const QImage after = render();

    QFont bold = Graphics::font(QStringLiteral("System"), 0, true);
    const QFontMetrics metrics(bold);
    const QRect caption(18, 50 - metrics.ascent(),
                        qCeil(metrics.horizontalAdvance(QStringLiteral("Reading Language"))) + 2,
                        metrics.height());
    int white = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) == after.pixel(x, y))
                continue;
            // Stops at the first changed pixel outside the caption's area and reports where it is.
            ASSERT_TRUE(caption.contains(x, y)) << x << "," << y;
            // Counts the solid strokes and passes over smoothed edges, whose colour is mixed with
            // the background. A QColor made from a pixel value drops the alpha, so only the colour
            // is compared.
            if (QColor(after.pixel(x, y)) == QColor(Qt::white))
                ++white;
        }
    }
    EXPECT_GT(white, 10);
}

TEST_F(SplashFixture, WithoutItsPictureTheSplashStillOpensAndHandsOver)
{
    TestFolders empty(false);
    // A picture loaded earlier in the same process would otherwise still come from the cache.
    AppResources::ResetCaches();
    splash->Event_Open();
    EXPECT_EQ(x_Splashscreen2::Splashscreen2(), nullptr);
    QImage image(SplashScreen::Width, SplashScreen::Height, QImage::Format_ARGB32);
    QPainter painter(&image);
    splash->Redraw(painter);
    // The plain background used when there is no picture. The pixel at 5,5 lies left of the
    // caption, which starts at x 18.
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(0x20, 0x20, 0x20));
    ASSERT_TRUE(waitForHandOver());
}

TEST_F(SplashFixture, AFailingHandOverLeavesNoUnreachableProgram)
{
    // Counts before it throws, so that the wait can end. It doesn't close the splash, so the
    // splash must do that itself.
    SplashScreen::HandOver = [this](SplashScreen&) {
        ++handOvers;
        throw std::runtime_error("main window could not be built");
    };
    host.queueMessage(MessageAnswer::Cancel);
    splash->Event_Open();
    ASSERT_TRUE(waitForHandOver());
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_FALSE(splash->isVisible());
    // Cancel lets a start go on after a failing step, but not after a failing hand-over: with no
    // main window to show, the program quits.
    EXPECT_EQ(quits, 1);
}
