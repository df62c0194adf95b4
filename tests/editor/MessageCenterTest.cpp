/*
 * Checks how messages reach their receivers, at once through sendMessage or later through a queue
 * that delivers one per firing. Messages are matched to receivers by address: the tests take the
 * address of a local int as the type, and a Recorder notes the kind of each message it gets.
 * Registrations are shared by the whole process and a stack address can come back in a later test,
 * so a test must leave none behind, by unregistering its receivers or letting them be destroyed.
 */
#include "editor/MessageCenter.h"
#include "editor/Message.h"
#include "editor/MessageQueue.h"
#include "editor/MessageReceiver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <vector>

namespace {

struct Recorder : MessageReceiver
{
    std::vector<int> kinds;
    // Runs inside the delivery, which lets a test change registrations or delete a receiver half
    // way through it.
    std::function<void(Message&)> onMessage;
    void receiveMessage(Message& m) override
    {
        kinds.push_back(m.Info(1).toInt());
        if (onMessage)
            onMessage(m);
    }
};

// The same address serves as both constructor arguments. Entry 1 holds the kind; a negative key2
// leaves entry 2 out.
Message make(const void* type, int kind, int key2 = -1)
{
    Message m(type, type);
    m.AddInfo(1, kind);
    if (key2 >= 0)
        m.AddInfo(2, key2);
    return m;
}

// Gives up after two seconds, so a queue that never empties shows up in the caller's checks
// instead of hanging the run.
void drainQueue()
{
    QElapsedTimer t;
    t.start();
    while (MessageCenter::queue() && MessageCenter::queue()->count() > 0 && t.elapsed() < 2000)
        QCoreApplication::processEvents();
}

} // namespace

TEST(Message, InfoAndText)
{
    int sender = 0;
    Message m(&sender, &sender);
    m.AddInfo(1, 2);
    m.AddInfo(2, "x");
    // A second value for a key replaces the first, so the count stays 2.
    m.AddInfo(1, 3);
    EXPECT_EQ(m.InfoCount(), 2);
    EXPECT_EQ(m.Info(1).toInt(), 3);
    EXPECT_FALSE(m.Info(9).isValid());
    EXPECT_EQ(m.Sender(), &sender);
    EXPECT_TRUE(m.ToString().startsWith("Type: "));
    EXPECT_TRUE(m.ToString().endsWith("1: 3\n2: x\n"));
}

TEST(MessageCenter, SendReachesOnlyRegisteredReceivers)
{
    int typeA = 0, typeB = 0;
    Recorder r;
    auto ma = make(&typeA, 1);
    MessageCenter::sendMessage(ma); // nobody registered for it: nothing happens
    MessageCenter::registerForMessage(&r, &typeB);
    MessageCenter::registerForMessage(&r, &typeB);
    EXPECT_EQ(MessageCenter::receiverCount(&typeB), 1);
    MessageCenter::sendMessage(ma);
    auto mb = make(&typeB, 2);
    MessageCenter::sendMessage(mb);
    EXPECT_EQ(r.kinds, std::vector<int>{2});
    // One call undoes both registrations above, since the repeated one was not counted, and the
    // type goes with its last receiver.
    MessageCenter::unregisterForMessage(&r, &typeB);
    EXPECT_FALSE(MessageCenter::hasType(&typeB));
}

TEST(MessageCenter, DeliveryUsesTheReceiversRegisteredWhenItBegan)
{
    int type = 0;
    Recorder a, b, late;
    MessageCenter::registerForMessage(&a, &type);
    MessageCenter::registerForMessage(&b, &type);
    a.onMessage = [&](Message&) {
        MessageCenter::unregisterForMessage(&b, &type);
        MessageCenter::registerForMessage(&late, &type);
    };
    auto m = make(&type, 5);
    MessageCenter::sendMessage(m);
    EXPECT_EQ(a.kinds.size(), 1u);
    EXPECT_EQ(b.kinds.size(), 1u); // removed during delivery, still reached
    EXPECT_TRUE(late.kinds.empty());
    MessageCenter::unregisterReceiver(&a);
    MessageCenter::unregisterReceiver(&late);
}

// Destruction, unlike unregistering, takes effect within the delivery already under way: b was
// registered when it began but must be skipped.
TEST(MessageCenter, ReceiverDestroyedDuringDeliveryIsNotCalled)
{
    int type = 0;
    Recorder a;
    auto* b = new Recorder;
    MessageCenter::registerForMessage(&a, &type);
    MessageCenter::registerForMessage(b, &type);
    a.onMessage = [&](Message&) {
        delete b;
        b = nullptr;
    };
    auto m = make(&type, 1);
    MessageCenter::sendMessage(m); // must not call the deleted receiver
    EXPECT_EQ(MessageCenter::receiverCount(&type), 1);
    MessageCenter::unregisterReceiver(&a);
}

TEST(MessageCenter, UnregisterReceiverDropsEmptyTypes)
{
    int only = 0, shared = 0;
    Recorder r, other;
    MessageCenter::registerForMessage(&r, &only);
    MessageCenter::registerForMessage(&r, &shared);
    MessageCenter::registerForMessage(&other, &shared);
    MessageCenter::queueMessage(make(&only, 7));
    // Both of r's types are left in one call; the shared one stays because other still listens to
    // it.
    MessageCenter::unregisterReceiver(&r);
    EXPECT_FALSE(MessageCenter::hasType(&only));
    EXPECT_TRUE(MessageCenter::hasType(&shared));
    drainQueue(); // the queued message of the removed type is dropped when its turn comes
    EXPECT_TRUE(r.kinds.empty());
    MessageCenter::unregisterReceiver(&other);
    EXPECT_FALSE(MessageCenter::hasType(&shared));
}

TEST(MessageCenter, DestroyedReceiverLeavesEveryType)
{
    int type = 0;
    {
        Recorder r;
        MessageCenter::registerForMessage(&r, &type);
    }
    EXPECT_FALSE(MessageCenter::hasType(&type));
}

TEST(MessageCenter, QueueDeliversOnePerFiringInOrder)
{
    int type = 0;
    Recorder r;
    MessageCenter::registerForMessage(&r, &type);
    for (int k = 1; k <= 3; ++k)
        MessageCenter::queueMessage(make(&type, k));
    MessageQueue* q = MessageCenter::queue();
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(q->isActive());
    // Fired by hand, with no event processing in between, so each call accounts for exactly one
    // message. The queue stays active until the last one is delivered.
    q->Event_Action();
    EXPECT_EQ(r.kinds, std::vector<int>({1}));
    EXPECT_TRUE(q->isActive());
    q->Event_Action();
    EXPECT_EQ(r.kinds, std::vector<int>({1, 2}));
    q->Event_Action();
    EXPECT_EQ(r.kinds, std::vector<int>({1, 2, 3}));
    EXPECT_FALSE(q->isActive());
    // Through the event loop as well.
    for (int k = 4; k <= 6; ++k)
        MessageCenter::queueMessage(make(&type, k));
    drainQueue();
    EXPECT_EQ(r.kinds, std::vector<int>({1, 2, 3, 4, 5, 6}));
    MessageCenter::unregisterReceiver(&r);
}

TEST(MessageCenter, QueuedRequestsOfOneKindAreNotDoubled)
{
    int highlighterA = 0, highlighterB = 0;
    Recorder r;
    MessageCenter::registerForMessage(&r, &highlighterA);
    MessageCenter::registerForMessage(&r, &highlighterB);
    // A highlighter queues a re-indent only when none of its own waits.
    auto request = [](const void* h, int first) {
        // Looks for the same address with 3 in entry 1 and ignores entry 2. So the request with 20
        // is refused while the one with 10 waits, and highlighterB's is accepted: two messages in
        // all.
        if (!MessageCenter::isMessageInQueue(h, 1, 3))
            MessageCenter::queueMessage(make(h, 3, first));
    };
    request(&highlighterA, 10);
    request(&highlighterA, 20);
    request(&highlighterB, 30);
    EXPECT_EQ(MessageCenter::queue()->count(), 2);
    drainQueue();
    EXPECT_EQ(r.kinds, std::vector<int>({3, 3}));
    MessageCenter::unregisterReceiver(&r);
}

TEST(MessageCenter, ForgottenTypeLosesItsQueuedMessages)
{
    int type = 0;
    Recorder r;
    MessageCenter::registerForMessage(&r, &type);
    MessageCenter::queueMessage(make(&type, 1));
    MessageCenter::forgetType(&type);
    // The receiver is still alive here, so an empty record can only come from the type having been
    // forgotten.
    drainQueue();
    EXPECT_TRUE(r.kinds.empty());
}
