/*
 * Runs a step function in small batches from a zero-interval timer. Run and Resume start the
 * timer, Suspend stops it, and a task that ends goes through stop before Finished is raised. A
 * generation number, raised at each start and stop, lets a slice notice that its own step ended or
 * restarted the task.
 */
#include "platform/CooperativeThread.h"

#include <QPointer>
#include <QTimer>
#include <QtDebug>

#include <algorithm>

std::function<void(const std::exception_ptr&)> CooperativeThread::UnhandledException;

CooperativeThread::CooperativeThread(QObject* parent) : QObject(parent), mTimer(new QTimer(this))
{
    // A zero interval lets the event loop handle everything pending before the next slice.
    mTimer->setInterval(0);
    connect(mTimer, &QTimer::timeout, this, &CooperativeThread::slice);
}

CooperativeThread::~CooperativeThread() = default;

void CooperativeThread::Run()
{
    if (mState != ThreadState::NotRunning)
        return;
    ++mGeneration;
    mState = ThreadState::Running;
    mTimer->start();
}

void CooperativeThread::Kill()
{
    if (mState == ThreadState::NotRunning)
        return;
    finish();
}

void CooperativeThread::Suspend()
{
    if (mState != ThreadState::Running)
        return;
    mState = ThreadState::Suspended;
    mTimer->stop();
}

void CooperativeThread::Resume()
{
    if (mState != ThreadState::Suspended)
        return;
    mState = ThreadState::Running;
    mTimer->start();
}

void CooperativeThread::SetPriority(int priority)
{
    mPriority = std::max(1, priority);
}

void CooperativeThread::slice()
{
    if (mState != ThreadState::Running)
        return;
    // A step may kill, suspend, restart or even delete this object; each of those ends the
    // slice. The step is copied so that replacing Step from inside it is harmless.
    const QPointer<CooperativeThread> self(this);
    const quint64 generation = mGeneration;
    const std::function<bool()> step = Step;
    // A task without a step ends at its first slice, and Finished is still raised.
    if (!step) {
        finish();
        return;
    }
    for (int i = 0; i < mPriority; ++i) {
        bool more = false;
        try {
            more = step();
        } catch (...) {
            const std::exception_ptr exception = std::current_exception();
            // If the step ended or restarted the task before throwing, that newer state is left
            // alone and only the exception is reported.
            const bool stillOurs = self && mGeneration == generation;
            if (stillOurs)
                stop();
            report(exception);
            // Checked again because the exception handler may have deleted this object.
            if (stillOurs && self)
                raiseFinished();
            return;
        }
        // self is tested first, since the members are gone once the step has deleted the object.
        if (!self || mGeneration != generation || mState != ThreadState::Running)
            return;
        if (!more) {
            finish();
            return;
        }
    }
}

void CooperativeThread::stop()
{
    mState = ThreadState::NotRunning;
    // Without this, a step that calls Kill and then Run would look untouched. Started at
    // generation 1, it leaves 3, so the old slice returns.
    ++mGeneration;
    mTimer->stop();
}

void CooperativeThread::finish()
{
    // The state is NotRunning before Finished is called, so Finished may call Run to start the
    // task again.
    stop();
    raiseFinished();
}

void CooperativeThread::raiseFinished()
{
    if (!Finished)
        return;
    // Called through a copy, so Finished may replace itself or delete this object while it runs.
    const std::function<void()> finished = Finished;
    try {
        finished();
    } catch (...) {
        report(std::current_exception());
    }
}

void CooperativeThread::report(const std::exception_ptr& exception)
{
    if (UnhandledException) {
        try {
            UnhandledException(exception);
            return;
        } catch (...) {
            // Falls through to the logging below, so the original exception is still recorded.
            qWarning("The handler of unhandled exceptions threw an exception itself.");
        }
    }
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        qWarning("Unhandled exception in a cooperative thread: %s", e.what());
    } catch (...) {
        qWarning("Unhandled exception of unknown type in a cooperative thread.");
    }
}
