// The runtime walks a component for the frame and physics-step hooks only when its type has
// them; a component whose type it cannot tell is walked for every hook.
#include "TestComponents.h"

namespace CoreTests {
namespace {

using Engine::Component;
using Engine::HooksOf;
using Engine::kFrameHook;
using Engine::kPhysicsStepHook;

class NoHooks : public Component {
public:
    void OnCreate() override {}
};
class FrameOnly : public Component {
public:
    void OnFrame() override { Record("frame:" + tag); }
    std::string tag;
};
class PhysicsOnly : public Component {
public:
    void OnPhysicsStep() override { Record("physics"); }
};
class InheritsFrame : public FrameOnly {};
class HiddenFrame : public Component {
    void OnFrame() override {}
};

static_assert(HooksOf<Component>() == 0);
static_assert(HooksOf<NoHooks>() == 0);
static_assert(HooksOf<FrameOnly>() == kFrameHook);
static_assert(HooksOf<PhysicsOnly>() == kPhysicsStepHook);
static_assert(HooksOf<InheritsFrame>() == kFrameHook);
// A hook that cannot be named from outside counts as there.
static_assert(HooksOf<HiddenFrame>() == kFrameHook);

class HookListTest : public CoreTest {};

TEST_F(HookListTest, EveryRouteOfMakingAComponentKnowsItsHooks) {
    runtime->Registry().Register<NoHooks>("NoHooks");
    runtime->Registry().Register<PhysicsOnly>("PhysicsOnly");
    Engine::Node* node = runtime->CreateNode("n");
    struct Case {
        const char* route;
        Component* made;
        bool frame, physics;
    };
    const Case cases[] = {
        {"AddComponent", node->AddComponent<NoHooks>(), false, false},
        {"AddComponent", node->AddComponent<FrameOnly>(), true, false},
        {"registry", node->AttachComponent(runtime->Registry().Create("PhysicsOnly")), false, true},
        {"attached, registered type", node->AttachComponent(std::make_unique<NoHooks>()), false,
         false},
        {"attached, unknown type", node->AttachComponent(std::make_unique<FrameOnly>()), true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        EXPECT_EQ(c.made->HasHook(kFrameHook), c.frame);
        EXPECT_EQ(c.made->HasHook(kPhysicsStepHook), c.physics);
    }
}

// Frame hooks in creation order across components with and without them, and those made or
// destroyed during the walk.
TEST_F(HookListTest, FrameHooksKeepCreationOrderAroundComponentsWithout) {
    Engine::Node* a = runtime->CreateNode("a");
    Engine::Node* b = runtime->CreateNode("b");
    a->AddComponent<NoHooks>();
    a->AddComponent<FrameOnly>()->tag = "1";
    b->AddComponent<NoHooks>();
    auto unknown = std::make_unique<FrameOnly>();
    unknown->tag = "2";
    b->AttachComponent(std::move(unknown));
    FrameOnly* third = a->AddComponent<FrameOnly>();
    third->tag = "3";
    runtime->Step(0.0f);
    EXPECT_EQ(Take(), (Hooks{"frame:1", "frame:2", "frame:3"}));

    runtime->Destroy(third);
    runtime->Step(0.0f);
    EXPECT_EQ(Take(), (Hooks{"frame:1", "frame:2"}));
    b->AddComponent<FrameOnly>()->tag = "4";
    runtime->Step(0.0f);
    EXPECT_EQ(Take(), (Hooks{"frame:1", "frame:2", "frame:4"}));
}

TEST_F(HookListTest, PhysicsStepsReachOnlyTheirComponentsEachStep) {
    Engine::Node* node = runtime->CreateNode("n");
    node->AddComponent<FrameOnly>()->tag = "f";
    node->AddComponent<PhysicsOnly>();
    runtime->Step(0.0f);  // start steps
    Take();
    runtime->Step(static_cast<float>(runtime->GetTime().fixedDeltaTime * 2.0 + 1e-4));
    EXPECT_EQ(Take(), (Hooks{"physics", "physics", "frame:f"}));
}

}  // namespace
}  // namespace CoreTests
