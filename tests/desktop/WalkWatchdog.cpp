/*
 * Puts two time limits on each test. On the first, a ModalGuard calls report() on the walk's
 * thread; on the second, the watch() thread ends the process. Test start arms both, restart() and
 * stepTaken() move them, and test end clears them while the thread stays for the next test. mMutex
 * covers what both threads touch: the walk's name, the deadline, the last report and the stop
 * flag. The guard itself belongs to the walk's thread and is used without the lock.
 */
#include "WalkWatchdog.h"

#include "DesktopProgram.h"
#include "ModalAnswers.h"

#include "ribbon/RibbonHelpWindow.h"
#include "support/ModalGuard.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

#include <unistd.h>

namespace {

// Lets the static functions reach the installed listener; the one built last wins.
WalkWatchdog* sWatchdog = nullptr;
constexpr int kDefaultLimitSeconds = 240;

} // namespace

WalkWatchdog::WalkWatchdog()
{
    sWatchdog = this;
}

WalkWatchdog::~WalkWatchdog()
{
    stop();
    if (sWatchdog == this)
        sWatchdog = nullptr;
}

int WalkWatchdog::limitSeconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("VEXLOR_WALK_LIMIT", &ok);
    // An unset, unreadable, zero or negative value falls back to the default.
    return ok && seconds > 0 ? seconds : kDefaultLimitSeconds;
}

void WalkWatchdog::restart(int seconds, int endAfterSeconds)
{
    // The guard exists just while a test runs, so a call between tests does nothing.
    if (sWatchdog && sWatchdog->mGuard)
        sWatchdog->arm(seconds, endAfterSeconds);
}

void WalkWatchdog::stepTaken()
{
    // Once the guard has expired, a further step must not push the final deadline away from a walk
    // that is being stopped.
    if (!ModalGuard::expired())
        restart(limitSeconds());
}

std::string WalkWatchdog::pictureFolder()
{
    const QString folder = qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR");
    return (folder.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/walk-watchdog")
                             : folder)
        .toStdString();
}

void WalkWatchdog::OnTestStart(const ::testing::TestInfo& test)
{
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mWalk = std::string(test.test_suite_name()) + '.' + test.name();
    }
    arm(limitSeconds(), kEndAfterSeconds);
}

void WalkWatchdog::OnTestEnd(const ::testing::TestInfo&)
{
    // Let go before the lock is taken, because report(), the guard's callback, locks the same
    // mutex. With mEnd empty the thread then sleeps without a deadline until the next test.
    mGuard.reset();
    const std::lock_guard<std::mutex> lock(mMutex);
    mEnd.reset();
    mLastReport.clear();
    mWake.notify_all();
}

void WalkWatchdog::OnTestProgramEnd(const ::testing::UnitTest&)
{
    stop();
}

void WalkWatchdog::stop()
{
    {
        // The lock ends with this block, before the join: the thread needs the mutex to wake and
        // see mStop, so joining under it would hang.
        const std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
        mWake.notify_all();
    }
    // False when no test ever started the thread or it was already joined, which lets the
    // destructor call stop() again after the program's end event.
    if (mThread.joinable())
        mThread.join();
}

void WalkWatchdog::arm(int seconds, int endAfterSeconds)
{
    if (mGuard)
        mGuard->restart(seconds * 1000);
    else
        mGuard =
            std::make_unique<ModalGuard>(seconds * 1000, [this] { return QString::fromStdString(report()); });
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        // Counted from now on a clock that changes of the system time do not move: with 240 and 60
        // the program ends 300 seconds from here. Waking the thread makes it drop the old
        // deadline.
        mEnd = std::chrono::steady_clock::now() + std::chrono::seconds(seconds + endAfterSeconds);
        mEndAfter = endAfterSeconds;
        mLastReport.clear();
        mWake.notify_all();
    }
    if (!mThread.joinable())
        mThread = std::thread([this] { watch(); });
}

// Runs on the walk's thread when its limit passed, before the dialogs are closed.
std::string WalkWatchdog::report()
{
    std::string walk;
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        walk = mWalk;
    }
    // Screen and dialog state are read before the menu is hidden below, so the report tells what
    // the walk was stuck on.
    const QString screen = ModalGuard::describeScreen();
    QString text = ModalAnswers::state();
    const QString folder = QString::fromStdString(pictureFolder());
    const QString picture = folder + QLatin1Char('/') + QString::fromStdString(walk) + QStringLiteral(".png");
    QDir().mkpath(folder);
    text +=
        QStringLiteral("\n  picture of the screen: ") +
        (DesktopProgram::saveScreen(picture) ? picture : QStringLiteral("could not be saved to ") + picture);
    // The application menu is a window of the program's own, not one of Qt's pop-ups.
    if (RibbonHelpWindow* menu = RibbonHelpWindow::ExistingShared(); menu && menu->isVisible()) {
        menu->hide();
        text += QStringLiteral("\n  closed the application menu");
    }
    // Locked only now, as the picture may take a while and the thread needs the mutex to keep its
    // deadline. The stored copy is what watch() prints if the walk still does not end.
    const std::lock_guard<std::mutex> lock(mMutex);
    mLastReport = "  on the screen: " + screen.toStdString() + '\n' + text.toStdString() + '\n';
    return text.toStdString();
}

// Runs on mThread and holds the mutex except while waiting. It leaves through mStop or through
// _exit, which runs no destructors or exit handlers that might wait for the stuck thread.
void WalkWatchdog::watch()
{
    std::unique_lock<std::mutex> lock(mMutex);
    while (!mStop) {
        if (!mEnd) {
            mWake.wait(lock, [this] { return mStop || mEnd.has_value(); });
            continue;
        }
        // Compared with a copy, so a restart or a test's end during the wait counts as a change
        // and starts the loop over. The code below is reached only when this very deadline passed
        // untouched.
        const auto end = *mEnd;
        if (mWake.wait_until(lock, end, [this, end] { return mStop || mEnd != end; }))
            continue;
        // The walk's thread did not come back from where it is stuck (an event loop nobody
        // ends, or no event loop at all): nothing but the end of the program stops it.
        std::string text = "\n[walk watchdog] " + mWalk + " did not end " + std::to_string(mEndAfter) +
                           " s after its limit; the test program ends here.\n";
        // arm() empties the report, so an empty one means the guard has not reported since the
        // limits were last set.
        text += mLastReport.empty() ? "  the walk's thread ran no event loop the watchdog could report from\n"
                                    : "  its watchdog's report:\n" + mLastReport;
        text += "  last noted dialog answers:\n" + ModalAnswers::lastNotedState() + '\n';
        // What the walk printed so far goes first, unless its thread is stuck in the middle of
        // printing.
        if (::ftrylockfile(stdout) == 0) {
            ::fflush_unlocked(stdout);
            ::funlockfile(stdout);
        }
        // write() may take only part of the text, so the rest is offered again. It bypasses stdio,
        // whose lock the stuck thread may hold.
        for (std::size_t written = 0; written < text.size();) {
            const ssize_t n = ::write(STDERR_FILENO, text.data() + written, text.size() - written);
            if (n <= 0)
                break;
            written += std::size_t(n);
        }
        ::_exit(1);
    }
}
