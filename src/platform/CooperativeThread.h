#pragma once

#include <QObject>
#include <functional>

class QTimer;

// A task that runs in slices on the event loop, so it shares the program's state with the
// event handlers without locks. The body is a step function called once a slice; returning
// false ends the task. Priority sets how many steps run in one slice (at least one).
class CooperativeThread : public QObject {
    Q_OBJECT
public:
    enum class ThreadState { NotRunning, Running, Suspended };

    explicit CooperativeThread(QObject* parent = nullptr);
    ~CooperativeThread() override;

    // The step function; returning false ends the task.
    std::function<bool()> Step;
    // Raised once when the task ends on its own or is killed.
    std::function<void()> Finished;

    void Run();    // ignored while running
    void Kill();   // the task never resumes
    void Suspend();
    void Resume();
    ThreadState State() const { return mState; }
    bool IsRunning() const { return mState != ThreadState::NotRunning; }

    int Priority() const { return mPriority; }
    void SetPriority(int priority);

private:
    void slice();
    void finish();

    QTimer* mTimer;
    ThreadState mState = ThreadState::NotRunning;
    int mPriority = 5;
    quint64 mGeneration = 0;
};
