#pragma once

#include "editor/Message.h"

#include <QTimer>

#include <deque>

// Messages waiting for delivery, first in first out, one delivered per firing of a 0 ms
// single-shot timer so that the event loop stays responsive between them.
class MessageQueue : public QTimer
{
public:
    explicit MessageQueue(QObject* parent = nullptr);

    void addMessage(const Message& message);
    bool isMessageInQueue(const void* type, int key, const QVariant& value) const;
    void Event_Action();

    int count() const { return static_cast<int>(queue.size()); }
    void dropType(const void* type);

private:
    std::deque<Message> queue;
};
