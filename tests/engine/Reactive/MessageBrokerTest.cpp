/*
 * Checks that a broker hands each published message, while Publish is still running, to the
 * current subscribers of that message's type. The tests on the first fixture share one list of
 * what was heard, so a single comparison covers both who got a message and in what order. The last
 * test runs the broker inside a runtime with nodes, where a subscription has to end together with
 * the component its handler points to.
 */
#include "../Core/TestComponents.h"
#include "engine/Reactive/MessageBroker.h"

using namespace Engine;
using namespace Engine::Reactive;
using namespace CoreTests;

namespace {

struct Note {
    int id = 0;
    std::string text;
};
struct OtherNote {
    int id = 0;
};

class MessageBrokerTest : public ::testing::Test {
protected:
    Subscription Listen(const std::string& name) {
        return broker.Receive<Note>().Subscribe(
            held, [this, name](const Note& n) { heard.push_back(name + ":" + n.text); });
    }
    MessageBroker broker;
    // Declared after the broker, so it is destroyed first and ends its subscriptions while the
    // broker still exists.
    SubscriptionBag held;
    std::vector<std::string> heard;
};

TEST_F(MessageBrokerTest, DeliversInsidePublishInSubscriptionOrder) {
    Listen("a");
    Listen("b");
    broker.Publish(Note{1, "go"});
    EXPECT_EQ(heard, (std::vector<std::string>{"a:go", "b:go"}));  // before Publish returned
}

TEST_F(MessageBrokerTest, NothingIsStoredOrReplayed) {
    broker.Publish(Note{1, "early"});
    Listen("a");
    EXPECT_TRUE(heard.empty());
    broker.Publish(Note{2, "later"});
    EXPECT_EQ(heard, std::vector<std::string>{"a:later"});
}

TEST_F(MessageBrokerTest, SubscriberAddedDuringDeliveryMissesThatMessage) {
    bool added = false;
    broker.Receive<Note>().Subscribe(held, [&](const Note&) {
        // The exchange returns the old flag: false for message 1, so Listen runs, and true for
        // message 2, so there is no second listener. The new one joins while message 1 is still
        // being handed out and must not get it.
        if (!std::exchange(added, true)) Listen("late");
    });
    broker.Publish(Note{1, "first"});
    broker.Publish(Note{2, "second"});
    EXPECT_EQ(heard, std::vector<std::string>{"late:second"});
}

TEST_F(MessageBrokerTest, FiltersByIdAndKeepsTypesApart) {
    broker.Receive<Note>()
        .Where([](const Note& n) { return n.id == 2; })
        .Subscribe(held, [&](const Note& n) { heard.push_back("two:" + n.text); });
    int others = 0;
    broker.Receive<OtherNote>().Subscribe(held, [&](const OtherNote&) { ++others; });
    broker.Publish(Note{1, "x"});
    broker.Publish(Note{2, "y"});
    // Carries the id the Note filter lets through, so a mix-up of the two types would show as an
    // extra entry in heard.
    broker.Publish(OtherNote{2});
    EXPECT_EQ(heard, std::vector<std::string>{"two:y"});
    EXPECT_EQ(others, 1);
}

TEST_F(MessageBrokerTest, EndedSubscriberHearsNothing) {
    Subscription a = Listen("a");
    Listen("b");
    a.End();
    broker.Publish(Note{1, "x"});
    EXPECT_EQ(heard, std::vector<std::string>{"b:x"});
}

// A subscriber that keeps a pointer to itself, as components do.
class NoteListener : public Component {
public:
    int heard = 0;
    void OnCreate() override {
        // The handler uses this, so the subscription is tied to the node and cannot outlast the
        // component.
        GetRuntime().Broker().Receive<Note>().Subscribe(GetNode(),
                                                        [this](const Note&) { ++heard; });
    }
};

class BrokerWithNodesTest : public CoreTest {};

TEST_F(BrokerWithNodesTest, SubscriberWhoseNodeIsGoneGetsNothing) {
    Node* node = runtime->CreateNode("listener");
    auto* listener = node->AddComponent<NoteListener>();
    Node* other = runtime->CreateNode("other");
    auto* stays = other->AddComponent<NoteListener>();
    runtime->Broker().Publish(Note{1, "x"});
    EXPECT_EQ(listener->heard, 1);
    runtime->Destroy(node);
    // Destroy leaves the node in place until the end of a frame; this step is what removes it.
    runtime->Step(0.01f);
    // Delivering to the destroyed listener would write into freed memory (ASan).
    runtime->Broker().Publish(Note{2, "y"});
    EXPECT_EQ(stays->heard, 2);
}

}  // namespace
