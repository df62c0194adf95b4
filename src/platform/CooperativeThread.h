#pragma once

#include <QObject>
#include <exception>
#include <functional>

class QTimer;

// A task that runs in slices on the event loop, so it shares the program's state with the
// event handlers without locks. The body is a step function; returning false ends the task.
// Priority sets how many steps run in one slice (at least one); between slices the event
// loop runs.
// An exception thrown by a step ends the task and goes to UnhandledException; it never
// reaches the event loop.
class CooperativeThread : public QObject
{
    Q_OBJECT
public:
    enum class ThreadState { NotRunning, Running, Suspended };

    explicit CooperativeThread(QObject* parent = nullptr);
    ~CooperativeThread() override;

    // The step function; returning false ends the task.
    std::function<bool()> Step;
    // Raised once when the task ends on its own or is killed.
    std::function<void()> Finished;

    void Run();  // ignored while running
    void Kill(); // the task never resumes
    void Suspend();
    void Resume();
    ThreadState State() const { return mState; }
    bool IsRunning() const { return mState != ThreadState::NotRunning; }

    int Priority() const { return mPriority; }
    void SetPriority(int priority);

    // Receives exceptions thrown by a step or by Finished. Empty: they are logged.
    static std::function<void(const std::exception_ptr&)> UnhandledException;

private:
    void slice();
    void finish();
    void stop();
    void raiseFinished();
    static void report(const std::exception_ptr& exception);

    QTimer* mTimer;
    ThreadState mState = ThreadState::NotRunning;
    int mPriority = 5;
    quint64 mGeneration = 0;
};
