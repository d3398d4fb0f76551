/*
 * Pins down the order in which component hooks run. Recorders append lines such as "alpha:create"
 * to a shared list, and Take hands over what was heard since the last call, so each check covers
 * just the steps before it. The tests go from scenes loaded from content, through scripts of
 * enable, activate and destroy actions on one component, to components made in the middle of a
 * frame. Throughout, create and enable come at once on an active node, while start waits for a
 * start pass in a frame.
 */
#include "TestComponents.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/FieldsJson.h"

using namespace Engine;
using namespace CoreTests;

namespace {

constexpr float kFrame = 0.01f;

class ComponentLifecycleTest : public CoreTest {};

TEST_F(ComponentLifecycleTest, SceneComponentsStartAtTheNextFrameAfterAllWereCreated) {
    runtime->Scenes().SetBuildList({"Core/Scenes/Alpha"});
    ASSERT_TRUE(runtime->Scenes().LoadNow(0));
    // Each component is created and enabled before the next one is created, parents before
    // children. No start is heard yet, so a start hook can count on the whole scene being there.
    EXPECT_EQ(Take(), (Hooks{"alpha:create", "alpha:enable", "alphaChild:create",
                             "alphaChild:enable", "second:create", "second:enable"}));
    runtime->Step(kFrame);
    // The start hooks all run before the first frame hook, so no component updates beside one that
    // has not started.
    EXPECT_EQ(Take(), (Hooks{"alpha:start", "alphaChild:start", "second:start", "alpha:frame",
                             "alphaChild:frame", "second:frame"}));
    runtime->Step(kFrame);
    EXPECT_EQ(Take(), (Hooks{"alpha:frame", "alphaChild:frame", "second:frame"}));
}

TEST_F(ComponentLifecycleTest, InactiveNodesAndDisabledComponentsWaitForActivation) {
    runtime->Scenes().SetBuildList({"Core/Scenes/Beta"});
    ASSERT_TRUE(runtime->Scenes().LoadNow(0));
    // "off" is created (its settings are read) but never enabled; the sleeper is not created.
    EXPECT_EQ(Take(), (Hooks{"beta:create", "beta:enable", "off:create"}));
    runtime->Step(kFrame);
    EXPECT_EQ(Take(), (Hooks{"beta:start", "beta:frame"}));

    // Activation creates and enables inside the call itself; only the start hook is left for the
    // next frame.
    runtime->Scenes().Find("Sleeper")->SetActive(true);
    EXPECT_EQ(Take(), (Hooks{"sleeper:create", "sleeper:enable"}));
    runtime->Step(kFrame);
    EXPECT_EQ(Take(), (Hooks{"sleeper:start", "beta:frame", "sleeper:frame"}));

    runtime->Scenes().Find("Main")->Components()[1]->SetEnabled(true);
    EXPECT_EQ(Take(), (Hooks{"off:enable"}));
    runtime->Step(kFrame);
    // Frame hooks follow the place in the scene, not the time of enabling: "off" was enabled last
    // but runs before the sleeper.
    EXPECT_EQ(Take(), (Hooks{"off:start", "beta:frame", "off:frame", "sleeper:frame"}));
}

// Removes its own node as soon as it is created, like a duplicate of a kept singleton.
class SelfRemover : public HookRecorder {
public:
    void OnCreate() override {
        HookRecorder::OnCreate();
        GetRuntime().Destroy(NodePtr());
    }
};

TEST_F(ComponentLifecycleTest, NodeDestroyedWhileItsSceneLoadsNeverStarts) {
    // The scene text below names this type, so it must be registered before the step that loads
    // the scene.
    runtime->Registry().Register<SelfRemover>("SelfRemover");
    auto scene = std::make_unique<SceneAsset>();
    Json file =
        Json::parse(R"({"nodes":[{"name":"Twin","components":[{"type":"SelfRemover","tag":"twin"}]},
                                         {"name":"Main","components":[{"type":"HookRecorder","tag":"main"}]}]})");
    Fields read(Fields::Mode::Read, file);
    scene->Describe(read);
    runtime->Assets().Add("Core/InCode", std::move(scene));
    runtime->Scenes().SetBuildList({"Core/InCode"});
    runtime->Scenes().LoadScene(0);
    // LoadScene only asks for the load; this step carries it out. Both nodes are created in it and
    // Twin is removed at its end, so Main's start falls in the next frame and Twin never gets one.
    runtime->Step(kFrame);
    EXPECT_EQ(runtime->Scenes().Find("Twin"), nullptr);
    EXPECT_EQ(Take(), (Hooks{"twin:create", "twin:enable", "main:create", "main:enable",
                             "twin:disable", "twin:destroy"}));
    runtime->Step(kFrame);
    EXPECT_EQ(Take(), (Hooks{"main:start", "main:frame"}));
}

// ---- SetEnabled, SetActive and Destroy on one component, as scripts of actions ----------

struct EnableCase {
    const char* name;
    std::vector<std::string> actions;
    Hooks expected;
    // Lets the test framework print a case by its name in messages instead of dumping its bytes.
    friend void PrintTo(const EnableCase& c, std::ostream* os) { *os << c.name; }
};

class EnableScriptTest : public CoreTest, public ::testing::WithParamInterface<EnableCase> {};

TEST_P(EnableScriptTest, HooksFollowTheScript) {
    Node* node = runtime->CreateNode("n");
    // The node is active, so create and enable are heard before the first action runs; that is why
    // each expected list begins with them.
    HookRecorder* c = AddRecorder(node, "c");
    // A word that matches none of these six is passed over silently, so a new action needs its own
    // line here.
    for (const std::string& a : GetParam().actions) {
        if (a == "step") runtime->Step(kFrame);
        if (a == "enable") c->SetEnabled(true);
        if (a == "disable") c->SetEnabled(false);
        if (a == "activate") node->SetActive(true);
        if (a == "deactivate") node->SetActive(false);
        if (a == "destroy") runtime->Destroy(node);
    }
    EXPECT_EQ(Take(), GetParam().expected);
}

// A component runs only while both it and its node are on, and a hook is heard only when that
// combined state changes. In SetEnabledOnAnInactiveNodeWaitsForTheNode, "deactivate" gives
// c:disable, "disable" and "activate" give nothing because one of the two is still off, and
// "enable" gives c:enable. No second c:start follows, as a component starts once.
INSTANTIATE_TEST_SUITE_P(
    Scripts, EnableScriptTest,
    ::testing::Values(
        EnableCase{
            "DisableAfterStartThenEnableStartsNoMore",
            {"step", "disable", "step", "enable", "step"},
            {"c:create", "c:enable", "c:start", "c:frame", "c:disable", "c:enable", "c:frame"}},
        EnableCase{"DisabledBeforeItsFirstFrameStartsWhenEnabled",
                   {"disable", "step", "step", "enable", "step"},
                   {"c:create", "c:enable", "c:disable", "c:enable", "c:start", "c:frame"}},
        EnableCase{"NodeDeactivatedBeforeItsFirstFrame",
                   {"deactivate", "step", "activate", "step"},
                   {"c:create", "c:enable", "c:disable", "c:enable", "c:start", "c:frame"}},
        EnableCase{
            "SetEnabledOnAnInactiveNodeWaitsForTheNode",
            {"step", "deactivate", "disable", "activate", "step", "enable", "step"},
            {"c:create", "c:enable", "c:start", "c:frame", "c:disable", "c:enable", "c:frame"}},
        EnableCase{"RepeatedValuesAreHeardOnce",
                   {"enable", "step", "disable", "disable", "deactivate", "deactivate"},
                   {"c:create", "c:enable", "c:start", "c:frame", "c:disable"}},
        EnableCase{"DestroyedBeforeItsFirstFrameNeverStarts",
                   {"destroy", "step"},
                   {"c:create", "c:enable", "c:disable", "c:destroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- start steps of components made while a frame runs ---------------------------------

enum class SpawnIn { Start, PhysicsStep, Frame, FrameTicks, Routine };

Reactive::FrameRoutine SpawnNextFrame(Runtime* runtime);

// The tag and the physics flag are set before the component is attached, because attaching to an
// active node runs the create hook at once and that hook already records the tag.
void SpawnRecorder(Runtime& runtime) {
    auto r = std::make_unique<HookRecorder>();
    r->tag = "new";
    r->physics = true;
    runtime.CreateNode("spawned")->AttachComponent(std::move(r));
}

// Waits for one frame before it spawns, so a routine started in frame 1 makes its recorder in
// frame 2.
Reactive::FrameRoutine SpawnNextFrame(Runtime* runtime) {
    co_await Reactive::NextFrame{};
    SpawnRecorder(*runtime);
}

// Makes one recorder, once, from the chosen place of the frame.
class Spawner : public Component {
public:
    SpawnIn when = SpawnIn::Frame;
    // Start either spawns directly or sets up the two sources that are not hooks. The tick
    // subscription made here already fires in the same frame, so that case spawns in frame 1.
    void OnStart() override {
        if (when == SpawnIn::Start) Spawn();
        if (when == SpawnIn::FrameTicks)
            GetRuntime().EveryFrame().Subscribe(GetNode(), [this](const int64_t&) { Spawn(); });
        if (when == SpawnIn::Routine)
            GetRuntime().StartRoutine(&GetNode(), SpawnNextFrame(&GetRuntime()));
    }
    void OnPhysicsStep() override {
        if (when == SpawnIn::PhysicsStep) Spawn();
    }
    void OnFrame() override {
        if (when == SpawnIn::Frame) Spawn();
    }

private:
    void Spawn() {
        // The exchange sets the flag and gives back its old value, so the first call passes and
        // later ones return. Without it the frame, physics and tick sources would spawn again in
        // each frame.
        if (std::exchange(_done, true)) return;
        SpawnRecorder(GetRuntime());
    }
    bool _done = false;
};

struct SpawnCase {
    const char* name;
    SpawnIn when;
    Hooks expected;
    friend void PrintTo(const SpawnCase& c, std::ostream* os) { *os << c.name; }
};

class SpawnedStartTest : public CoreTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnedStartTest, StartComesBeforeTheFirstFrameUpdate) {
    // The place is chosen after the component was added, which is early enough because OnStart
    // first runs in the Step below.
    runtime->CreateNode("spawner")->AddComponent<Spawner>()->when = GetParam().when;
    for (int frame = 1; frame <= 3; ++frame) {
        // These markers split the record by frame, so the expected lists can tell in which frame a
        // hook ran.
        Record("#" + std::to_string(frame));
        runtime->Step(0.02f);  // one physics step per frame
    }
    Hooks expected = GetParam().expected;
    Hooks heard = Take();
    // Three frames record more than some cases list, so the tail is cut to the expected length. A
    // record that is too short keeps its length and fails the comparison.
    heard.resize(std::min(heard.size(), expected.size()));
    EXPECT_EQ(heard, expected);
}

// A recorder made after frame 1's start pass has to wait for the pass of frame 2. Until then it
// gets neither physics nor frame hooks, so start is always the first of the three.
const Hooks kSpawnedInFrameOne = {"#1",        "new:create",  "new:enable", "#2",
                                  "new:start", "new:physics", "new:frame",  "#3"};

INSTANTIATE_TEST_SUITE_P(
    Places, SpawnedStartTest,
    ::testing::Values(
        // Made during a start step: its own start step comes in the same pass.
        SpawnCase{
            "StartStep",
            SpawnIn::Start,
            {"#1", "new:create", "new:enable", "new:start", "new:physics", "new:frame", "#2"}},
        SpawnCase{"PhysicsStep", SpawnIn::PhysicsStep, kSpawnedInFrameOne},
        SpawnCase{"FrameHook", SpawnIn::Frame, kSpawnedInFrameOne},
        SpawnCase{"FrameTickStream", SpawnIn::FrameTicks, kSpawnedInFrameOne},
        // Started in frame 1's start step, the routine's next step is frame 2's.
        SpawnCase{"RoutineStep",
                  SpawnIn::Routine,
                  {"#1", "#2", "new:create", "new:enable", "#3", "new:start", "new:physics",
                   "new:frame"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
