/*
 * Holds messages in a deque and lets the event loop drain it: addMessage starts the timer, and
 * each timeout runs Event_Action, which passes the front message to MessageCenter and starts the
 * timer again while more wait.
 */
#include "editor/MessageQueue.h"

#include "editor/MessageCenter.h"

#include <algorithm>

MessageQueue::MessageQueue(QObject* parent) : QTimer(parent)
{
    setSingleShot(true);
    setInterval(0);
    connect(this, &QTimer::timeout, this, &MessageQueue::Event_Action);
}

void MessageQueue::addMessage(const Message& message)
{
    queue.push_back(message);
    // A timer already running is left alone, as start() would begin its wait anew.
    if (!isActive())
        start();
}

bool MessageQueue::isMessageInQueue(const void* type, int key, const QVariant& value) const
{
    return std::any_of(queue.begin(), queue.end(),
                       [&](const Message& m) { return m.MessageType() == type && m.Info(key) == value; });
}

void MessageQueue::Event_Action()
{
    // A firing uses up the single shot.
    stop();
    if (queue.empty())
        return;
    // Taken out before delivery, so isMessageInQueue no longer finds it and dropType cannot
    // withdraw it.
    Message message = std::move(queue.front());
    queue.pop_front();
    // Restart before delivery: a receiver may queue more, and one firing delivers one message.
    if (!queue.empty())
        start();
    MessageCenter::sendMessage(message);
    if (!queue.empty() && !isActive())
        start();
}

void MessageQueue::dropType(const void* type)
{
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [type](const Message& m) { return m.MessageType() == type; }),
                queue.end());
    if (queue.empty())
        stop();
}
