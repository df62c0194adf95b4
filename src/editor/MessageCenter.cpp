/*
 * Routes messages by comparing type pointers: a table maps each type to its receivers, a set
 * records which receivers exist, and a guarded pointer holds the queue. sendMessage looks up the
 * type and calls its receivers before returning, while queueMessage hands the message to the
 * queue, whose timer later brings it back through sendMessage. The receivers of a queued message
 * are therefore those registered at delivery, not at queueing. This state is static and has no
 * lock, so calls belong on one thread.
 */
#include "editor/MessageCenter.h"

#include "editor/Message.h"
#include "editor/MessageQueue.h"
#include "editor/MessageReceiver.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

struct TypeEntry
{
    const void* type;
    std::vector<MessageReceiver*> receivers; // in registration order
};

// Created on the first registration, as the routing table of the whole program.
std::unique_ptr<std::vector<TypeEntry>>& messages()
{
    static std::unique_ptr<std::vector<TypeEntry>> table;
    return table;
}

QPointer<MessageQueue>& queuePointer()
{
    // QPointer turns null when the queue is destroyed, for example along with its parent, the
    // application object; queueMessage then creates another.
    static QPointer<MessageQueue> q;
    return q;
}

// The result points into the table's vector, so adding or removing a type can make it invalid.
TypeEntry* entryFor(const void* type)
{
    auto& table = messages();
    if (!table)
        return nullptr;
    for (auto& entry : *table)
        if (entry.type == type)
            return &entry;
    return nullptr;
}

void removeEntry(const void* type)
{
    auto& table = messages();
    if (!table)
        return;
    table->erase(
        std::remove_if(table->begin(), table->end(), [type](const TypeEntry& e) { return e.type == type; }),
        table->end());
}

std::unordered_set<const MessageReceiver*>& liveReceivers()
{
    static std::unordered_set<const MessageReceiver*> live;
    return live;
}

} // namespace

MessageReceiver::MessageReceiver()
{
    liveReceivers().insert(this);
}

MessageReceiver::~MessageReceiver()
{
    // Leaving the live set makes a delivery in progress skip this receiver, which its snapshot may
    // still hold.
    liveReceivers().erase(this);
    MessageCenter::unregisterReceiver(this);
}

namespace MessageCenter {

void registerForMessage(MessageReceiver* receiver, const void* type)
{
    if (!receiver)
        return;
    auto& table = messages();
    if (!table)
        table = std::make_unique<std::vector<TypeEntry>>();
    TypeEntry* entry = entryFor(type);
    if (!entry) {
        table->push_back({type, {}});
        // Fetched after push_back, since growing the vector may move its entries.
        entry = &table->back();
    }
    // Registering again for the same type changes nothing, so one message does not reach a
    // receiver twice.
    if (std::find(entry->receivers.begin(), entry->receivers.end(), receiver) == entry->receivers.end())
        entry->receivers.push_back(receiver);
}

void unregisterForMessage(MessageReceiver* receiver, const void* type)
{
    TypeEntry* entry = entryFor(type);
    if (!entry)
        return;
    auto it = std::find(entry->receivers.begin(), entry->receivers.end(), receiver);
    if (it == entry->receivers.end())
        return;
    entry->receivers.erase(it);
    if (entry->receivers.empty())
        removeEntry(type);
}

void unregisterReceiver(MessageReceiver* receiver)
{
    auto& table = messages();
    if (!table)
        return;
    for (auto& entry : *table)
        entry.receivers.erase(std::remove(entry.receivers.begin(), entry.receivers.end(), receiver),
                              entry.receivers.end());
    // A type is kept only while someone receives it.
    table->erase(
        std::remove_if(table->begin(), table->end(), [](const TypeEntry& e) { return e.receivers.empty(); }),
        table->end());
}

void forgetType(const void* type)
{
    removeEntry(type);
    if (MessageQueue* q = queuePointer())
        q->dropType(type);
}

void sendMessage(Message& message)
{
    TypeEntry* entry = entryFor(message.MessageType());
    if (!entry)
        return;
    // A snapshot: receivers removed during delivery still get this message, new ones do not.
    const std::vector<MessageReceiver*> receivers = entry->receivers;
    for (MessageReceiver* receiver : receivers) {
        // A receiver destroyed by an earlier one during this delivery must not be called.
        if (!liveReceivers().count(receiver))
            continue;
        // The call may change the table, so the loop relies on the copy and no longer touches
        // entry.
        receiver->receiveMessage(message);
    }
}

void queueMessage(const Message& message)
{
    // The table stays allocated once made, even when empty, so messages are dropped here only
    // before the first registration; after it, one is queued even if its type has no receiver.
    if (!messages())
        return;
    auto& q = queuePointer();
    if (!q)
        q = new MessageQueue(QCoreApplication::instance());
    q->addMessage(message);
}

bool isMessageInQueue(const void* type, int key, const QVariant& value)
{
    MessageQueue* q = queuePointer();
    return q && q->isMessageInQueue(type, key, value);
}

int receiverCount(const void* type)
{
    TypeEntry* entry = entryFor(type);
    return entry ? static_cast<int>(entry->receivers.size()) : 0;
}

bool hasType(const void* type)
{
    return entryFor(type) != nullptr;
}

MessageQueue* queue()
{
    return queuePointer();
}

} // namespace MessageCenter
