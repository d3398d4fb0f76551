/*
 * Tests when a component's hooks run and when destroyed objects really go. Recorder appends its
 * tag and the hook's name to a list owned by the fixture, and the tests compare that list after
 * creating, stepping, switching or destroying nodes. The last test covers transforms instead:
 * world position across a move, and the range in which angles read back.
 */
#include <gtest/gtest.h>

#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "support/engine/EngineRuntime.h"

using namespace Engine;

namespace {
// The runtime calls the hooks on components that know nothing of the fixture, so they reach its
// list through this pointer. SetUp points it at a new list for each test before a component
// exists.
std::vector<std::string>* g_events = nullptr;

class Recorder : public Component {
public:
    std::string tag = "r";
    void Describe(Fields& f) override { f("tag", tag); }
    void OnCreate() override { g_events->push_back(tag + ":create"); }
    void OnEnable() override { g_events->push_back(tag + ":enable"); }
    void OnStart() override { g_events->push_back(tag + ":start"); }
    void OnFrame() override { g_events->push_back(tag + ":frame"); }
    void OnDisable() override { g_events->push_back(tag + ":disable"); }
    void OnDestroy() override { g_events->push_back(tag + ":destroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events = &events;
        runtime = TestSupport::MakeEngineRuntime();
        runtime->Registry().Register<Recorder>("Recorder");
    }
    // Declared before the runtime and so destroyed after it, which leaves the list in place for
    // hooks that run while the runtime is taken down.
    std::vector<std::string> events;
    std::unique_ptr<Runtime> runtime;
};
}  // namespace

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
    Node* n = runtime->CreateNode("n");
    auto* r = n->AddComponent<Recorder>();
    EXPECT_EQ(events, (std::vector<std::string>{"r:create", "r:enable"}));
    runtime->Step(0.016f);
    runtime->Step(0.016f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"r:create", "r:enable", "r:start", "r:frame", "r:frame"}));
    events.clear();
    Ref<Recorder> ref(r);
    runtime->Destroy(n);
    EXPECT_TRUE(ref);  // deferred to the end of the frame
    runtime->Step(0.016f);
    EXPECT_FALSE(ref);
    // The node still gets its frame hook in the step that removes it; disable and destroy follow
    // at the end of that frame.
    EXPECT_EQ(events, (std::vector<std::string>{"r:frame", "r:disable", "r:destroy"}));
}

TEST_F(LifecycleTest, InactiveNodeCreatesOnFirstActivation) {
    Node* parent = runtime->CreateNode("p");
    parent->SetActive(false);
    Node* child = runtime->CreateNode("c", parent);
    child->AddComponent<Recorder>();
    // A full step under an inactive parent must not even create the component. Both hooks then run
    // inside SetActive, without waiting for a step.
    runtime->Step(0.016f);
    EXPECT_TRUE(events.empty());
    parent->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"r:create", "r:enable"}));
    parent->SetActive(false);
    EXPECT_EQ(events.back(), "r:disable");
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForItsTime) {
    Node* n = runtime->CreateNode("n");
    Ref<Node> ref(n);
    runtime->Destroy(n, 0.5f);
    // Four steps of 0.1 s reach 0.4 s, short of the 0.5 s delay, so the node must still be there.
    // The fifth step brings the time up and removes it.
    for (int i = 0; i < 4; ++i) runtime->Step(0.1f);
    EXPECT_TRUE(ref);
    runtime->Step(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ReparentKeepsWorldPositionAndEulerReadsBackInRange) {
    Node* a = runtime->CreateNode("a");
    a->SetPosition({1, 2, 3});
    a->SetEulerAngles({0, 90, 0});
    Node* b = runtime->CreateNode("b");
    b->SetPosition({5, 0, 0});
    b->SetParent(a, true);
    EXPECT_NEAR(b->Position().x, 5.0f, 1e-4);
    EXPECT_NEAR(b->Position().y, 0.0f, 1e-4);
    EXPECT_NEAR(b->Position().z, 0.0f, 1e-4);
    Node* c = runtime->CreateNode("c");
    c->SetEulerAngles({0, 0, -90});
    // Angles read back from 0 upwards and not as they were set: -90 becomes -90 + 360 = 270.
    EXPECT_NEAR(c->EulerAngles().z, 270.0f, 1e-3);
}
