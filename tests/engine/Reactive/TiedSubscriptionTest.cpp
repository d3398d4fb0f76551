/*
 * Checks subscriptions tied to an owner, which can be a node, a component, or a node together with
 * a bag. Destroy takes effect at the end of a frame, so a tied subscription goes on hearing values
 * until the next Step has run, but a new one can no longer be tied to something already marked.
 * Each test subscribes through Listen, ends the owner in some way, and looks at the handle and the
 * shared count.
 */
#include "../Core/TestComponents.h"

using namespace Engine;
using namespace Engine::Reactive;
using namespace CoreTests;

namespace {

class TiedSubscriptionTest : public CoreTest {
protected:
    Subscription Listen(SubscriptionOwner owner) {
        return subject.AsObservable().Subscribe(owner, [this](const int&) { ++heard; });
    }
    Subject<int> subject;
    int heard = 0;
};

TEST_F(TiedSubscriptionTest, EndsWhenTheNodeIsDestroyedNotBefore) {
    Node* parent = runtime->CreateNode("parent");
    Node* child = runtime->CreateNode("child", parent);
    Subscription s = Listen(*child);
    // Only the parent is destroyed; the child and what is tied to it have to go with it.
    runtime->Destroy(parent);
    subject.OnNext(1);  // the node lives until the end of the frame
    EXPECT_FALSE(s.IsEnded());
    runtime->Step(0.01f);
    EXPECT_TRUE(s.IsEnded());
    subject.OnNext(2);
    EXPECT_EQ(heard, 1);
}

TEST_F(TiedSubscriptionTest, TyingToAGoneOrGoingNodeEndsAtOnce) {
    Subscription toNull = Listen(SubscriptionOwner::NodeOrNone(nullptr));
    EXPECT_TRUE(toNull.IsEnded());
    Node* node = runtime->CreateNode("n");
    // No Step follows, so the node still exists but is on its way out. Tying to it is refused at
    // once, as otherwise the subscription would outlive its owner's teardown.
    runtime->Destroy(node);
    Subscription toGoing = Listen(*node);
    EXPECT_TRUE(toGoing.IsEnded());
}

TEST_F(TiedSubscriptionTest, EndsWithTheSceneButNotOnKeptNodes) {
    runtime->Scenes().SetBuildList({"Core/Scenes/Alpha", "Core/Scenes/Beta"});
    ASSERT_TRUE(runtime->Scenes().LoadNow(0));
    Subscription sceneBound =
        Listen(SubscriptionOwner::NodeOrNone(runtime->Scenes().Find("Root/Child")));
    Node* kept = runtime->CreateNode("kept");
    // Takes the node out of what a scene load clears, so its subscription has to survive the load
    // below.
    runtime->KeepAcrossLoads(kept);
    Subscription keptBound = Listen(*kept);
    runtime->Scenes().LoadScene(1);
    runtime->Step(0.01f);
    EXPECT_TRUE(sceneBound.IsEnded());
    EXPECT_FALSE(keptBound.IsEnded());
}

TEST_F(TiedSubscriptionTest, TiedSubscriptionEndedEarlyIsHarmlessAtDestroy) {
    Node* node = runtime->CreateNode("n");
    // Ends each one while the node lives on. Value 1 must then reach only the live one, and
    // destroying the node must cope with the 200 that are already over.
    for (int i = 0; i < 200; ++i) Listen(*node).End();
    Subscription live = Listen(*node);
    subject.OnNext(1);
    EXPECT_EQ(heard, 1);
    runtime->Destroy(node);
    runtime->Step(0.01f);
    EXPECT_TRUE(live.IsEnded());
}

// An owner and a bag: whichever ends first ends the subscription.
TEST_F(TiedSubscriptionTest, ANodeAndABagEndItWhicheverGoesFirst) {
    for (bool bagFirst : {true, false}) {
        Node* node = runtime->CreateNode("n");
        SubscriptionBag bag;
        Subscription s = Listen({*node, bag});
        if (bagFirst)
            bag.End();
        else
            runtime->Destroy(node);
        runtime->Step(0.01f);
        EXPECT_TRUE(s.IsEnded()) << (bagFirst ? "bag first" : "node first");
        // Lets the second owner go as well, to show that it copes with a subscription the first
        // one has already ended. In the other pass the bag does so on leaving scope.
        if (bagFirst) runtime->Destroy(node);
        runtime->Step(0.01f);
    }
}

TEST_F(TiedSubscriptionTest, AComponentOwnerEndsItAtTheComponentsTeardownNotItsNodes) {
    Node* node = runtime->CreateNode("n");
    auto* owner = AddRecorder(node, "owner");
    Subscription s = Listen(*owner);
    // Destroys the component alone. The node is still found afterwards, so the end cannot have
    // come from the node.
    runtime->Destroy(owner);
    runtime->Step(0.01f);
    EXPECT_TRUE(s.IsEnded());
    EXPECT_NE(runtime->Scenes().Find("n"), nullptr);
    subject.OnNext(1);
    EXPECT_EQ(heard, 0);
}

}  // namespace
