#include "../Core/TestComponents.h"

using namespace Engine;
using namespace Engine::Reactive;
using namespace CoreTests;

namespace {

class TiedSubscriptionTest : public CoreTest {
protected:
    Subscription Listen() {
        return subject.AsObservable().Subscribe([this](const int&) { ++heard; });
    }
    Subject<int> subject;
    int heard = 0;
};

TEST_F(TiedSubscriptionTest, EndsWhenTheNodeIsDestroyedNotBefore) {
    Node* parent = runtime->CreateNode("parent");
    Node* child = runtime->CreateNode("child", parent);
    Subscription s = Listen();
    s.TiedTo(child);
    runtime->Destroy(parent);
    subject.OnNext(1);  // the node lives until the end of the frame
    EXPECT_FALSE(s.IsEnded());
    runtime->Step(0.01f);
    EXPECT_TRUE(s.IsEnded());
    subject.OnNext(2);
    EXPECT_EQ(heard, 1);
}

TEST_F(TiedSubscriptionTest, TyingToAGoneOrGoingNodeEndsAtOnce) {
    Subscription toNull = Listen();
    toNull.TiedTo(nullptr);
    EXPECT_TRUE(toNull.IsEnded());
    Node* node = runtime->CreateNode("n");
    runtime->Destroy(node);
    Subscription toGoing = Listen();
    toGoing.TiedTo(node);
    EXPECT_TRUE(toGoing.IsEnded());
}

TEST_F(TiedSubscriptionTest, EndsWithTheSceneButNotOnKeptNodes) {
    runtime->Scenes().SetBuildList({"Core/Scenes/Alpha", "Core/Scenes/Beta"});
    ASSERT_TRUE(runtime->Scenes().LoadNow(0));
    Subscription sceneBound = Listen();
    sceneBound.TiedTo(runtime->Scenes().Find("Root/Child"));
    Node* kept = runtime->CreateNode("kept");
    runtime->KeepAcrossLoads(kept);
    Subscription keptBound = Listen();
    keptBound.TiedTo(kept);
    runtime->Scenes().LoadScene(1);
    runtime->Step(0.01f);
    EXPECT_TRUE(sceneBound.IsEnded());
    EXPECT_FALSE(keptBound.IsEnded());
}

TEST_F(TiedSubscriptionTest, TiedSubscriptionEndedEarlyIsHarmlessAtDestroy) {
    Node* node = runtime->CreateNode("n");
    for (int i = 0; i < 200; ++i) Listen().TiedTo(node).End();
    Subscription live = Listen();
    live.TiedTo(node);
    subject.OnNext(1);
    EXPECT_EQ(heard, 1);
    runtime->Destroy(node);
    runtime->Step(0.01f);
    EXPECT_TRUE(live.IsEnded());
}

}  // namespace
