#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class ModalGuard;

// Stops every desktop walk that does not end: the test program installs one for all its tests,
// so a walk gets it without asking. After the walk's limit a guard on the walk's own thread
// writes what is on the screen (the modal window and pop-up, the answers given and still queued,
// a picture of the screen), closes every dialog and menu and fails the walk, whose waits then
// give up at once and let it end normally. Should the walk's thread never come back to an event
// loop, a thread of its own ends the program a while later with what was last known, long
// before the test runner's own limit.
class WalkWatchdog : public ::testing::EmptyTestEventListener
{
public:
    WalkWatchdog();
    ~WalkWatchdog() override;
    WalkWatchdog(const WalkWatchdog&) = delete;
    WalkWatchdog& operator=(const WalkWatchdog&) = delete;

    // The limits of a walk: VEXLOR_WALK_LIMIT (seconds) or a default well under the test
    // runner's; the program ends a minute after the walk's limit.
    static int limitSeconds();
    static constexpr int kEndAfterSeconds = 60;
    // Counts the running walk's limits again from now (for the walks that check the watchdog).
    static void restart(int seconds, int endAfterSeconds = kEndAfterSeconds);
    // A walk of many steps calls this after each of them: a walk that goes on step by step has
    // not hung, however slowly a loaded machine or a sanitized build takes each step, and gets
    // its limit again for the next one (unless it is already being stopped).
    static void stepTaken();
    // The folder the picture of a stuck walk goes to: VEXLOR_SCREENSHOT_DIR or, when that is
    // not set, "walk-watchdog" beside the test program.
    static std::string pictureFolder();

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
    void OnTestProgramEnd(const ::testing::UnitTest& unit) override;

private:
    void arm(int seconds, int endAfterSeconds);
    void stop();
    std::string report();
    void watch();

    std::unique_ptr<ModalGuard> mGuard;
    std::string mWalk;
    std::thread mThread;
    std::mutex mMutex;
    std::condition_variable mWake;
    std::optional<std::chrono::steady_clock::time_point> mEnd;
    int mEndAfter = kEndAfterSeconds;
    std::string mLastReport;
    bool mStop = false;
};
