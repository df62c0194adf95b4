/*
 * Drives tasks that run on the Qt event loop in slices, up to as many steps per slice as their
 * priority, and checks how they share the loop, stop, restart and fail. A test sets Step and
 * Finished, calls Run, then processes events through pump or qWaitFor, since no step runs until
 * the loop turns. Slice boundaries are measured rather than assumed: a zero timer counts rounds, a
 * task notes the round at every step, and the run lengths are compared with plain arithmetic. The
 * exception hook is static and so shared between tests, which is why tests that replace it restore
 * it on leaving.
 */
#include "platform/CooperativeThread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <map>
#include <stdexcept>
#include <vector>

namespace {

// Lets the event loop run a number of rounds; each round gives every zero timer one turn.
void pump(int rounds = 50)
{
    // A fixed number of rounds, not a wait for a condition: it gives a task that should stay still
    // ample chances to move.
    for (int i = 0; i < rounds; ++i)
        QCoreApplication::processEvents();
}

// Counts event loop rounds with a zero timer of its own, so a step can tell which slice it
// runs in: steps that see the same count ran in one slice.
class RoundCounter
{
public:
    RoundCounter()
    {
        mTimer.setInterval(0);
        // The lambda holds this, so the counter must stay where it was built; the timer is a
        // member and its connection ends with it.
        QObject::connect(&mTimer, &QTimer::timeout, [this] { ++rounds; });
        mTimer.start();
    }
    int rounds = 0;

private:
    QTimer mTimer;
};

// A task of `length` steps that records, for every step, the round it ran in.
struct CountingTask
{
    CooperativeThread thread;
    std::vector<int> stepRounds;
    int finished = 0;

    CountingTask(int length, int priority, const RoundCounter& counter)
    {
        thread.SetPriority(priority);
        // The step is recorded before the test, so the call that brings the count to length
        // returns false and ends the task. Even a length of 0 would run one step. The counter is
        // held by reference and must outlive the task.
        thread.Step = [this, length, &counter] {
            stepRounds.push_back(counter.rounds);
            return static_cast<int>(stepRounds.size()) < length;
        };
        thread.Finished = [this] { ++finished; };
    }

    // Sizes of the runs of steps that shared a round, in order.
    std::vector<int> sliceSizes() const
    {
        std::vector<int> sizes;
        for (size_t i = 0; i < stepRounds.size(); ++i) {
            // A change of round opens a new slice. Rounds 4, 4, 4, 5, 5 give the sizes 3, 2; with
            // no steps the result is empty.
            if (i == 0 || stepRounds[i] != stepRounds[i - 1])
                sizes.push_back(0);
            ++sizes.back();
        }
        return sizes;
    }
};

std::vector<int> expectedSlices(int length, int priority)
{
    // Full slices first, then the remainder if there is one: 20 steps at priority 3 give six
    // slices of 3 and one of 2, while 12 at 3 give four of 3. The priority must not be 0.
    std::vector<int> sizes(static_cast<size_t>(length / priority), priority);
    if (length % priority)
        sizes.push_back(length % priority);
    return sizes;
}

// Puts the hook back on scope exit, so an ASSERT that returns early from a test cannot leave
// behind a hook pointing at its dead locals.
class HookGuard
{
public:
    HookGuard() : mSaved(CooperativeThread::UnhandledException) {}
    ~HookGuard() { CooperativeThread::UnhandledException = mSaved; }

private:
    std::function<void(const std::exception_ptr&)> mSaved;
};

QString messageOf(const std::exception_ptr& exception)
{
    // An exception_ptr can only be inspected by rethrowing it, so it must not be null. A thrown
    // int comes back as its digits, 42 as "42".
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (int value) {
        return QString::number(value);
    } catch (...) {
        return "unknown";
    }
}

// Qt takes a plain function pointer as message handler, which cannot capture, so the messages are
// gathered in a variable at file level.
QStringList capturedWarnings;
void captureWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        capturedWarnings << message;
}

} // namespace

TEST(CooperativeThreadTest, TasksInterleaveInSlicesOfTheirPriority)
{
    RoundCounter counter;
    CountingTask a(20, 3, counter);
    CountingTask b(9, 2, counter);
    // Stays -1 if the timer never fires, which then fails the lower bound below.
    int aStepsWhenTimerFired = -1;
    // A single-shot timer armed in the middle of a slice fires after that slice, while the
    // task is still busy.
    auto body = a.thread.Step;
    a.thread.Step = [&] {
        // Four steps are recorded when the fifth begins, the middle of the second slice (steps 4
        // to 6). The timer can therefore see 6 at the earliest, and a multiple of 3 whenever it
        // fires between full slices.
        if (a.stepRounds.size() == 4) {
            QTimer::singleShot(0, [&] { aStepsWhenTimerFired = static_cast<int>(a.stepRounds.size()); });
        }
        return body();
    };
    a.thread.Run();
    b.thread.Run();
    EXPECT_EQ(a.thread.State(), CooperativeThread::ThreadState::Running);
    EXPECT_TRUE(a.stepRounds.empty()) << "Run must not run a step before the event loop does";

    ASSERT_TRUE(QTest::qWaitFor([&] { return a.finished && b.finished; }, 10000));

    EXPECT_EQ(a.stepRounds.size(), 20u);
    EXPECT_EQ(b.stepRounds.size(), 9u);
    EXPECT_EQ(a.sliceSizes(), expectedSlices(20, 3));
    EXPECT_EQ(b.sliceSizes(), expectedSlices(9, 2));
    // Both ran side by side rather than one after the other.
    EXPECT_LT(b.stepRounds.front(), a.stepRounds.back());
    EXPECT_LT(a.stepRounds.front(), b.stepRounds.back());
    // An ordinary timer got its turn while the long task was still busy.
    EXPECT_GE(aStepsWhenTimerFired, 6);
    EXPECT_LT(aStepsWhenTimerFired, 20);
    EXPECT_EQ(aStepsWhenTimerFired % 3, 0) << "fired inside a slice";
    EXPECT_EQ(a.finished, 1);
    EXPECT_EQ(b.finished, 1);
    EXPECT_EQ(a.thread.State(), CooperativeThread::ThreadState::NotRunning);
    EXPECT_FALSE(a.thread.IsRunning());
}

TEST(CooperativeThreadTest, KilledTaskNeverResumes)
{
    struct Case
    {
        int priority;
        bool fromInside;
    };
    // At priority 5 the seventh step is the second of its slice, so three more would follow if
    // Kill only took effect at the slice's end. At priority 1 it is a slice of its own.
    for (const Case c : {Case{1, false}, Case{4, false}, Case{1, true}, Case{5, true}}) {
        SCOPED_TRACE(testing::Message() << "priority " << c.priority << " inside " << c.fromInside);
        CooperativeThread thread;
        thread.SetPriority(c.priority);
        int steps = 0;
        int finished = 0;
        thread.Step = [&] {
            ++steps;
            // Killed in the middle of a slice: the rest of the slice must not run either.
            if (c.fromInside && steps == 7)
                thread.Kill();
            // The step never asks to end, so only Kill can stop this task.
            return true;
        };
        thread.Finished = [&] { ++finished; };
        thread.Run();
        if (c.fromInside) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return finished > 0; }, 5000));
            EXPECT_EQ(steps, 7);
        } else {
            // The condition is checked between rounds, so this Kill comes from outside a slice.
            // The count may already be past 6 (8 at priority 4), hence the recorded value below
            // instead of a fixed one.
            ASSERT_TRUE(QTest::qWaitFor([&] { return steps >= 6; }, 5000));
            thread.Kill();
        }
        const int stepsAtKill = steps;
        EXPECT_EQ(thread.State(), CooperativeThread::ThreadState::NotRunning);
        pump(100);
        // Neither Resume nor a second Kill may revive an ended task or report Finished again.
        thread.Resume();
        thread.Kill();
        pump(100);
        EXPECT_EQ(steps, stepsAtKill);
        EXPECT_EQ(finished, 1);
    }
}

TEST(CooperativeThreadTest, RunWhileRunningOrSuspendedIsIgnored)
{
    RoundCounter counter;
    CountingTask task(12, 3, counter);
    int runsFromInside = 0;
    auto body = task.thread.Step;
    task.thread.Step = [&] {
        // Asking to run from inside its own step must not cut the slice short.
        if (task.stepRounds.size() == 4) {
            // Called at the start of the fifth step, inside the second slice; a restart here would
            // show up as a slice size other than 3.
            task.thread.Run();
            ++runsFromInside;
        }
        return body();
    };
    task.thread.Run();
    pump(2);
    task.thread.Run();
    task.thread.Suspend();
    // Run must not act as Resume: the task stays suspended and its step count stands still through
    // the rounds that follow.
    task.thread.Run();
    EXPECT_EQ(task.thread.State(), CooperativeThread::ThreadState::Suspended);
    const size_t stepsWhileSuspended = task.stepRounds.size();
    pump(20);
    EXPECT_EQ(task.stepRounds.size(), stepsWhileSuspended);
    task.thread.Resume();
    task.thread.Run();
    ASSERT_TRUE(QTest::qWaitFor([&] { return task.finished > 0; }, 5000));
    pump(20);
    EXPECT_EQ(runsFromInside, 1);
    EXPECT_EQ(task.stepRounds.size(), 12u);
    // The suspension came from outside a slice, so it leaves the sizes at four full slices of 3.
    EXPECT_EQ(task.sliceSizes(), expectedSlices(12, 3));
    EXPECT_EQ(task.finished, 1);
}

TEST(CooperativeThreadTest, SuspendStopsMidSliceAndResumeContinues)
{
    CooperativeThread thread;
    thread.SetPriority(4);
    std::vector<int> seen;
    int finished = 0;
    int next = 0;
    thread.Step = [&] {
        seen.push_back(next++);
        // The sixth step is the second of the second slice. It still returns true, so the task is
        // halted by Suspend and not by its result.
        if (next == 6)
            thread.Suspend();
        return next < 15;
    };
    thread.Finished = [&] { ++finished; };
    thread.Run();
    // Waits for exactly 6: had the slice run on to 8, the condition would never be seen true and
    // the wait would time out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return next == 6; }, 5000));
    pump(50);
    EXPECT_EQ(next, 6);
    EXPECT_EQ(thread.State(), CooperativeThread::ThreadState::Suspended);
    // A suspended task still counts as running, unlike one that has ended.
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_EQ(finished, 0);

    thread.Resume();
    EXPECT_EQ(thread.State(), CooperativeThread::ThreadState::Running);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished > 0; }, 5000));
    std::vector<int> expected(15);
    for (int i = 0; i < 15; ++i)
        expected[static_cast<size_t>(i)] = i;
    // The numbers 0 to 14 in order show that resuming neither repeats nor skips a step.
    EXPECT_EQ(seen, expected);

    // Suspend and Resume mean nothing to a task that is not running.
    thread.Suspend();
    EXPECT_EQ(thread.State(), CooperativeThread::ThreadState::NotRunning);
    thread.Resume();
    pump(10);
    EXPECT_EQ(thread.State(), CooperativeThread::ThreadState::NotRunning);
    EXPECT_EQ(next, 15);
    EXPECT_EQ(finished, 1);
}

TEST(CooperativeThreadTest, RunsAgainAfterFinishing)
{
    CooperativeThread thread;
    int steps = 0;
    int finished = 0;
    // The count carries over between runs, so the first run ends at step 3 and the second at step
    // 6.
    thread.Step = [&] { return ++steps % 3 != 0; };
    // Restarting from Finished works because the task already counts as ended.
    thread.Finished = [&] {
        ++finished;
        EXPECT_FALSE(thread.IsRunning());
        // Restarts once only; without this test the task would start itself again after every
        // finish.
        if (finished == 1)
            thread.Run();
    };
    thread.Run();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 2; }, 5000));
    pump(20);
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(finished, 2);

    // No step at all: the task ends at once.
    CooperativeThread empty;
    int emptyFinished = 0;
    empty.Finished = [&] { ++emptyFinished; };
    empty.Run();
    ASSERT_TRUE(QTest::qWaitFor([&] { return emptyFinished == 1; }, 5000));

    // Priorities below 1 are raised to 1, so a slice has room for at least one step.
    empty.SetPriority(0);
    EXPECT_EQ(empty.Priority(), 1);
    empty.SetPriority(-4);
    EXPECT_EQ(empty.Priority(), 1);
}

TEST(CooperativeThreadTest, ExceptionsEndTheTaskAndReachTheHook)
{
    HookGuard guard;
    std::vector<QString> reported;
    CooperativeThread::UnhandledException = [&](const std::exception_ptr& e) {
        reported.push_back(messageOf(e));
    };

    struct Case
    {
        bool standard;
        const char* expected;
    };
    for (const Case c : {Case{true, "step failed"}, Case{false, "42"}}) {
        reported.clear();
        CooperativeThread thread;
        thread.SetPriority(5);
        int steps = 0;
        int finished = 0;
        thread.Step = [&] {
            // Thrown at the third of five steps in the slice: the remaining two must be dropped,
            // and Finished must still be called once.
            if (++steps == 3) {
                if (c.standard)
                    throw std::runtime_error("step failed");
                throw 42;
            }
            return true;
        };
        thread.Finished = [&] { ++finished; };
        thread.Run();
        bool loopAlive = false;
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished > 0; }, 5000));
        // Armed after the failure, to show that the event loop goes on delivering timers.
        QTimer::singleShot(0, [&] { loopAlive = true; });
        pump(50);
        EXPECT_TRUE(loopAlive);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(thread.State(), CooperativeThread::ThreadState::NotRunning);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0], c.expected);
    }

    // Finished itself throwing is caught the same way.
    reported.clear();
    CooperativeThread thread;
    thread.Step = [] { return false; };
    thread.Finished = [] { throw std::logic_error("finished failed"); };
    thread.Run();
    // Waits for the report, since this Finished throws and leaves no count to watch.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reported.empty(); }, 5000));
    EXPECT_EQ(reported[0], "finished failed");
}

TEST(CooperativeThreadTest, ExceptionsWithoutHookAreLogged)
{
    HookGuard guard;
    CooperativeThread::UnhandledException = nullptr;
    capturedWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
    CooperativeThread thread;
    int finished = 0;
    // The return type is spelled out because a lambda that only throws would otherwise return
    // void, which gives Step no bool.
    thread.Step = []() -> bool { throw std::runtime_error("nobody listens"); };
    thread.Finished = [&] { ++finished; };
    thread.Run();
    const bool ended = QTest::qWaitFor([&] { return finished > 0; }, 5000);
    // The old handler goes back before the ASSERT, which would leave the test on failure with the
    // capture still installed.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(ended);
    ASSERT_EQ(capturedWarnings.size(), 1);
    EXPECT_TRUE(capturedWarnings[0].contains("nobody listens"));

    // A hook that throws falls back to the log as well.
    CooperativeThread::UnhandledException = [](const std::exception_ptr&) { throw 1; };
    capturedWarnings.clear();
    qInstallMessageHandler(captureWarning);
    finished = 0;
    // The same task is run again with its Step unchanged, so the same message is thrown, this time
    // to a hook that itself throws.
    thread.Run();
    const bool endedAgain = QTest::qWaitFor([&] { return finished > 0; }, 5000);
    qInstallMessageHandler(previous);
    ASSERT_TRUE(endedAgain);
    // Joined and searched, so the test does not fix how many warnings this path logs.
    EXPECT_TRUE(capturedWarnings.join('\n').contains("nobody listens"));
}

TEST(CooperativeThreadTest, DeletingItselfFromItsStepIsSafe)
{
    auto* thread = new CooperativeThread;
    // Turns null when the object is destroyed, which lets the wait below notice the deletion
    // without touching the pointer.
    QPointer<CooperativeThread> watch(thread);
    thread->SetPriority(5);
    int steps = 0;
    thread->Step = [&] {
        // Deleting the thread also destroys the Step being executed, so nothing captured may be
        // used afterwards; the lambda only returns a constant. That true asks for more steps with
        // three left in the slice, yet the count must stay at 2.
        if (++steps == 2)
            delete thread;
        return true;
    };
    thread->Run();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.isNull(); }, 5000));
    pump(20);
    EXPECT_EQ(steps, 2);
}
