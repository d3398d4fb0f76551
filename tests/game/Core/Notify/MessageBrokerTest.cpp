/*
 * Checks how the broker carries MessageService records from a sender to its subscribers. Listener
 * components subscribe at their start step with a filter and append what they hear to one shared
 * list; the Publisher component sends ids through the same broker. A listener added by a test
 * hears nothing until a frame has run its start step, so the tests step the runtime before they
 * publish. Delivery itself needs no frame, and the list can be compared right after sending.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/MessageService.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"
#include "support/TestRuntime.h"

using Core::Notify::MessageService;
using Core::Notify::StateGame;

namespace {

// The defaulted comparison covers both name and id, which lets whole lists of records be compared
// in one check.
struct Received {
    std::string listener;
    StateGame id;
    bool operator==(const Received&) const = default;
};

// Subscribes at its start step, as the game's listeners do, and notes what it hears.
class Listener : public Engine::Component {
public:
    // The list is kept by reference and shared by the listeners, so it also shows the order
    // between them. It has to outlive their handlers.
    Listener(std::string name, std::function<bool(const MessageService&)> filter,
             std::vector<Received>& heard)
        : _name(std::move(name)), _filter(std::move(filter)), _heard(heard) {}

    void OnStart() override {
        // Passing the node ties the subscription to it. The handler captures this, so it must not
        // run once the node and its component are destroyed.
        GetRuntime().Broker().Receive<MessageService>().Where(_filter).Subscribe(
            GetNode(), [this](const MessageService& m) {
                _heard.push_back({_name, m.ID()});
            });
    }

private:
    std::string _name;
    std::function<bool(const MessageService&)> _filter;
    std::vector<Received>& _heard;
};

class Publisher : public Engine::Component {
public:
    // The component passes itself as the sender, which the test of the record's contents relies
    // on.
    void Send(StateGame id) { GetRuntime().Broker().Publish(MessageService::Create(this, id)); }
};

// PublishAll sends in this order, so the expected lists in the filter test have to follow it.
const std::vector<StateGame> kAllIds = {
    StateGame::START_GAME, StateGame::STOP_GAME, StateGame::RUN,  StateGame::DONE,
    StateGame::UNDONE,     StateGame::PICKUP,    StateGame::SELL, StateGame::DIE};

// Compares the number, not the names, so it depends on START_GAME and STOP_GAME being the ids
// below 2. Reordering the enum would change what passes.
bool IsStartOrStop(const MessageService& m) {
    return static_cast<int>(m.ID()) < 2;
}

class MessageBrokerTest : public ::testing::Test {
protected:
    // The listener is created here but not yet subscribed; that happens in the next Step.
    Engine::Node* AddListener(const std::string& name,
                              std::function<bool(const MessageService&)> filter) {
        Engine::Node* node = runtime->CreateNode(name);
        node->AddComponent<Listener>(name, std::move(filter), heard);
        return node;
    }
    void PublishAll() {
        for (StateGame id : kAllIds) publisher->Send(id);
    }

    // Members are initialised in the order they are declared, and the publisher's initialiser uses
    // the runtime, so the runtime has to stay above it.
    std::unique_ptr<Engine::Runtime> runtime = TestSupport::MakeRuntime();
    Publisher* publisher = runtime->CreateNode("Publisher")->AddComponent<Publisher>();
    std::vector<Received> heard;
};

struct FilterCase {
    std::string name;
    std::function<bool(const MessageService&)> filter;
    std::vector<StateGame> passes;
};

TEST_F(MessageBrokerTest, FiltersPassOnlyTheirIds) {
    auto idIs = [](StateGame id) { return [id](const MessageService& m) { return m.ID() == id; }; };
    const std::vector<FilterCase> cases = {
        {"start", idIs(StateGame::START_GAME), {StateGame::START_GAME}},
        {"die", idIs(StateGame::DIE), {StateGame::DIE}},
        {"below2", IsStartOrStop, {StateGame::START_GAME, StateGame::STOP_GAME}},
    };
    for (auto& c : cases) AddListener(c.name, c.filter);
    runtime->Step(0.02f);
    PublishAll();
    // The three listeners write into one list, so their entries are separated by name before
    // comparing. An id that passes a wrong filter shows up as an extra entry.
    for (auto& c : cases) {
        std::vector<StateGame> got;
        for (auto& r : heard)
            if (r.listener == c.name) got.push_back(r.id);
        EXPECT_EQ(got, c.passes) << c.name;
    }
}

TEST_F(MessageBrokerTest, DeliversInsidePublishInSubscriptionOrder) {
    AddListener("first", IsStartOrStop);
    AddListener("second", IsStartOrStop);
    runtime->Step(0.02f);
    // No Step follows the sends, so a broker that queued messages until the next frame would leave
    // the list empty here.
    publisher->Send(StateGame::START_GAME);
    EXPECT_EQ(heard, (std::vector<Received>{{"first", StateGame::START_GAME},
                                            {"second", StateGame::START_GAME}}));
    publisher->Send(StateGame::STOP_GAME);
    publisher->Send(StateGame::STOP_GAME);  // a second STOP_GAME runs every handler again
    // Three messages to two listeners make six entries.
    EXPECT_EQ(heard.size(), 6u);
    EXPECT_EQ(heard.back(), (Received{"second", StateGame::STOP_GAME}));
}

TEST_F(MessageBrokerTest, DestroyedSubscriberHearsNothingFurther) {
    Engine::Node* first = AddListener("first", IsStartOrStop);
    AddListener("second", IsStartOrStop);
    runtime->Step(0.02f);
    runtime->Destroy(first);
    // A frame runs between Destroy and the message, so the removal is complete by the time it is
    // sent.
    runtime->Step(0.02f);
    publisher->Send(StateGame::START_GAME);
    EXPECT_EQ(heard, (std::vector<Received>{{"second", StateGame::START_GAME}}));
}

TEST_F(MessageBrokerTest, LateSubscriberMissesEarlierMessages) {
    publisher->Send(StateGame::STOP_GAME);  // nobody listens yet: lost
    AddListener("late", IsStartOrStop);
    // The start step subscribes the listener now, and the list stays empty because the broker does
    // not replay earlier messages.
    runtime->Step(0.02f);
    EXPECT_TRUE(heard.empty());
    publisher->Send(StateGame::START_GAME);
    EXPECT_EQ(heard, (std::vector<Received>{{"late", StateGame::START_GAME}}));
}

TEST_F(MessageBrokerTest, RecordCarriesItsSenderWeaklyAndAnEmptyData) {
    std::vector<MessageService> kept;
    // This subscription has no node to end it, so it is ended by hand. Its handler writes to a
    // local vector and must not outlive it. The records are copied, so they can be examined after
    // Publish has returned.
    auto subscription = runtime->Broker().Receive<MessageService>().Subscribe(
        [&](const MessageService& m) { kept.push_back(m); });
    publisher->Send(StateGame::DIE);
    subscription.End();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].Sender().Get(), publisher);
    EXPECT_EQ(kept[0].ID(), StateGame::DIE);
    EXPECT_FALSE(kept[0].Data());
    // From here on the raw publisher pointer must not be used; just the record's weak reference
    // can tell that the sender is gone.
    runtime->Destroy(&publisher->GetNode());
    runtime->Step(0.02f);
    EXPECT_FALSE(kept[0].Sender());  // reads as empty, never dangles
}

TEST_F(MessageBrokerTest, SellChangesNothing) {
    auto* data = Core::Managament::DataController(*runtime).GetData();
    ASSERT_NE(data, nullptr);
    // Load and one frame run before the snapshots, so their own writes and log lines do not count
    // as changes made by SELL.
    data->Load();
    runtime->Step(0.02f);
    const std::string settingsBefore = runtime->Settings().ToJson();
    const size_t logBefore = runtime->GetLog().Lines().size();
    const int moneyBefore = data->LevelManager().Money;

    publisher->Send(StateGame::SELL);
    runtime->Step(0.02f);

    // Comparing the whole store as text catches a change to any key, not just to the money.
    EXPECT_EQ(runtime->Settings().ToJson(), settingsBefore);
    EXPECT_EQ(runtime->GetLog().Lines().size(), logBefore);
    EXPECT_EQ(data->LevelManager().Money.Value(), moneyBefore);
}

}  // namespace
