#pragma once

class Message;

// Anything that takes the editor's messages. A receiver leaves the message centre when it is
// destroyed, so no message ever reaches a dead receiver.
class MessageReceiver
{
public:
    MessageReceiver();
    MessageReceiver(const MessageReceiver&) = delete;
    MessageReceiver& operator=(const MessageReceiver&) = delete;
    virtual ~MessageReceiver();
    virtual void receiveMessage(Message& message) = 0;
};
