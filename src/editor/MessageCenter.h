#pragma once

#include <QVariant>

class Message;
class MessageQueue;
class MessageReceiver;

// The one routing service shared by every editor: receivers register for a type (the sending
// object), messages go to them at once or through a queue that delivers one per timer firing.
namespace MessageCenter {

void registerForMessage(MessageReceiver* receiver, const void* type);
void unregisterForMessage(MessageReceiver* receiver, const void* type);
void unregisterReceiver(MessageReceiver* receiver);
// Called by a sender that goes away: its type is forgotten and its waiting messages dropped,
// so a later object at the same address never inherits them.
void forgetType(const void* type);

void sendMessage(Message& message);
void queueMessage(const Message& message);
bool isMessageInQueue(const void* type, int key, const QVariant& value);

// Diagnostics for tests: the number of receivers of a type (0 when the type has no entry),
// whether the type has an entry at all, and the queue (null before the first queued message).
int receiverCount(const void* type);
bool hasType(const void* type);
MessageQueue* queue();

} // namespace MessageCenter
