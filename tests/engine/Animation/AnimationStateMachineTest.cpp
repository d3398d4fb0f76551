/*
 * Drives animation state machines by stepping a runtime by hand, then checks the current state,
 * the animated nodes and the events heard. Parameters are set between steps and acted on in the
 * next step, so the tests set, step and then look. The step that enters a state also counts
 * towards that state's time, and many of the expected numbers rest on this. Most controllers come
 * from the fixtures folder; the last test builds its own in order to animate a property registered
 * from outside.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Animation/AnimationEventReceiver.h"
#include "engine/Animation/AnimationProperties.h"
#include "engine/Animation/AnimationStateMachine.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Runtime.h"
#include "support/engine/EngineRuntime.h"

using namespace Engine;
using Engine::Animation::AnimationStateMachine;
using Engine::Animation::AnimatorController;

namespace {

// Counts the events it hears; can switch its machine off on one of them.
class EventLog : public Component, public Animation::AnimationEventReceiver {
public:
    std::vector<std::string> heard;
    std::string disableOn;
    void OnAnimationEvent(const std::string& name) override {
        heard.push_back(name);
        // Switches the machine off from inside its own event call, so the machine has to cope with
        // being disabled while it is still advancing.
        if (name == disableOn) GetNode().GetComponent<AnimationStateMachine>()->SetEnabled(false);
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), name));
    }
};

// Stands in for a UI image: a colour that only another module knows how to reach.
class Tint : public Component {
public:
    // The colour channels all differ from each other, so a write to the wrong channel shows up.
    glm::vec4 color{1.0f, 0.5f, 0.25f, 1.0f};
};

// The framework builds a new fixture for each test, so nodes, parameters and log lines don't carry
// over from one test to the next.
class AnimationStateMachineTest : public ::testing::Test {
protected:
    void SetUp() override { runtime = TestSupport::MakeEngineRuntime({}, SCRAPDASH_FIXTURES_DIR); }

    // The screen template: a machine on "Screen", a "Panel" child and an inactive "Glow".
    Node* MakeScreen() {
        auto* tmpl = runtime->Assets().Load<NodeTemplate>("Animation/ScreenNode");
        // A helper that returns a value can't use ASSERT, so a missing template is recorded here
        // and the caller gets null.
        EXPECT_NE(tmpl, nullptr);
        return tmpl ? runtime->Instantiate(*tmpl) : nullptr;
    }
    AnimationStateMachine* MakeMachine(const std::string& controller, Node* node = nullptr) {
        // Without a node, the machine goes on a new one called "Model", which suits tests that
        // look only at states and parameters.
        node = node ? node : runtime->CreateNode("Model");
        auto* machine = node->AddComponent<AnimationStateMachine>();
        machine->SetController(runtime->Assets().Load<AnimatorController>(controller));
        EXPECT_NE(machine->Controller(), nullptr) << controller;
        return machine;
    }
    void Run(float seconds, float step) {
        // Repeated addition of a step such as 0.1 can end a hair below the target, and the small
        // margin keeps that from adding an extra step. Run(1.0f, 0.25f) makes four steps.
        for (float t = 0.0f; t < seconds - 1e-4f; t += step) runtime->Step(step);
    }

    // Owns the nodes and assets that the tests hold as plain pointers, so those pointers are good
    // only while it lives.
    std::unique_ptr<Runtime> runtime;
};

}  // namespace

TEST_F(AnimationStateMachineTest, ParameterIdsAreAStableHashOfTheName) {
    // The id is computed at compile time, so a change to the hash stops the build here instead of
    // quietly changing ids kept as numbers.
    static_assert(AnimationStateMachine::ParameterId("Show") == 695479900);
    EXPECT_NE(AnimationStateMachine::ParameterId("Show"),
              AnimationStateMachine::ParameterId("Hide"));
    auto* machine = MakeMachine("Animation/Enemy");
    const int die = AnimationStateMachine::ParameterId("Die");
    // Set by id and read by name: both forms have to reach the same parameter.
    machine->SetBool(die, true);
    EXPECT_TRUE(machine->GetBool("Die"));
    EXPECT_TRUE(machine->HasParameter(die));
}

TEST_F(AnimationStateMachineTest, ShowAndHideTriggersDriveTheScreenAndAnimateItsNodes) {
    Node* screen = MakeScreen();
    ASSERT_NE(screen, nullptr);
    auto* machine = screen->GetComponent<AnimationStateMachine>();
    Node* panel = screen->Find("Panel");
    Node* glow = screen->Find("Panel/Glow");
    // The first step enters the default state.
    runtime->Step(0.1f);
    EXPECT_TRUE(machine->IsInState("Idle"));

    machine->SetTrigger("Show");
    runtime->Step(0.25f);
    EXPECT_TRUE(machine->IsInState("Shown"));
    EXPECT_FALSE(machine->GetTrigger(AnimationStateMachine::ParameterId("Show")));  // used up
    // The whole 0.25 s of the entering step counts, so the panel is already a quarter of the way
    // to 100.
    EXPECT_NEAR(panel->LocalPosition().y, 25.0f, 1e-4f);
    EXPECT_FALSE(glow->ActiveSelf());
    runtime->Step(0.25f);
    EXPECT_NEAR(panel->LocalPosition().y, 50.0f, 1e-4f);  // mid-clip
    EXPECT_TRUE(glow->ActiveSelf());                      // switched on at its key
    Run(1.0f, 0.25f);
    EXPECT_NEAR(panel->LocalPosition().y, 100.0f, 1e-4f);  // held at the end
    EXPECT_TRUE(machine->IsInState("Shown"));

    machine->SetTrigger("Hide");
    runtime->Step(0.25f);
    EXPECT_TRUE(machine->IsInState("Hidden"));  // clip from its own asset file
    // The clip lasts 0.5 s, so this is its halfway point.
    EXPECT_NEAR(panel->LocalScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(panel->LocalScale().z, 0.5f, 1e-4f);
    EXPECT_FALSE(glow->ActiveSelf());
    EXPECT_NEAR(panel->LocalPosition().y, 100.0f, 1e-4f);  // not animated here: left alone

    // A trigger again while in its state starts the state over.
    machine->SetTrigger("Hide");
    runtime->Step(0.1f);
    // 0.1 rather than 0.25 + 0.1 = 0.35, which shows that the state was entered anew.
    EXPECT_NEAR(machine->StateTime(), 0.1, 1e-6);
}

TEST_F(AnimationStateMachineTest, BoolEntersOnceAndLeavesWhenItChanges) {
    auto* machine = MakeMachine("Animation/Enemy");
    runtime->Step(0.1f);
    machine->SetBool("Die", true);
    runtime->Step(0.1f);
    EXPECT_TRUE(machine->IsInState("Dead"));
    Run(0.5f, 0.1f);
    EXPECT_TRUE(machine->IsInState("Dead"));
    // One entering step of 0.1 plus five more. Entering again on any of them would have put the
    // time back.
    EXPECT_NEAR(machine->StateTime(), 0.6, 1e-5);  // a bool that stays true does not re-enter
    machine->SetBool("Die", false);
    runtime->Step(0.1f);
    EXPECT_TRUE(machine->IsInState("Idle"));
}

TEST_F(AnimationStateMachineTest, ExitTimeWaitsForTheClipAndForItsConditions) {
    Node* node = runtime->CreateNode("Door");
    node->SetLocalEulerAngles({0, 30, 0});
    auto* machine = MakeMachine("Animation/Intro", node);
    Run(0.75f, 0.25f);
    // Only x is animated: y keeps its 30 degrees although past x = 90 the rotation reads back
    // as other Euler angles.
    for (float x : {135.0f, 180.0f}) {
        // A quaternion and its negative describe the same rotation, so only the size of the dot
        // product counts, and 1 means equal. The x angle turns 180 degrees a second: 135 at 0.75 s
        // and 180 at 1 s. Intro is still current at 1 s, and the step after that leaves it.
        const float dot = std::abs(glm::dot(node->LocalRotation(), Node::EulerToQuat({x, 30, 0})));
        EXPECT_NEAR(dot, 1.0f, 1e-5f) << "x=" << x;
        EXPECT_TRUE(machine->IsInState("Intro"));
        runtime->Step(0.25f);
    }
    EXPECT_TRUE(machine->IsInState("Outro"));  // the clip had played once

    auto* skipping = MakeMachine("Animation/Intro");
    // The trigger has to outlast the steps that cannot use it yet. It is cleared when the
    // transition is taken, as the last check shows.
    skipping->SetTrigger("Skip");
    runtime->Step(0.25f);
    runtime->Step(0.25f);
    EXPECT_TRUE(skipping->IsInState("Intro"));  // trigger set, exit time 0.5 not reached yet
    runtime->Step(0.25f);
    EXPECT_TRUE(skipping->IsInState("End"));
    EXPECT_FALSE(skipping->GetTrigger(AnimationStateMachine::ParameterId("Skip")));
}

TEST_F(AnimationStateMachineTest, DisabledMachineDoesNotAdvanceAndStartsOverWhenEnabled) {
    Node* screen = MakeScreen();
    auto* machine = screen->GetComponent<AnimationStateMachine>();
    // Set before the first step, so that one step brings a machine that has not started yet into
    // Shown.
    machine->SetTrigger("Show");
    runtime->Step(0.25f);
    machine->SetEnabled(false);
    // Set while the machine is off. The checks after enabling show that this trigger is dropped
    // rather than saved up.
    machine->SetTrigger("Hide");
    Run(1.0f, 0.25f);
    EXPECT_TRUE(machine->IsInState("Shown"));
    EXPECT_NEAR(machine->StateTime(), 0.25, 1e-6);
    EXPECT_NEAR(screen->Find("Panel")->LocalPosition().y, 25.0f, 1e-4f);

    machine->SetEnabled(true);
    // Enabling clears the state at once, before any step. The next step then enters Idle, not
    // Hidden, because the pending trigger went too.
    EXPECT_EQ(machine->CurrentStateName(), "");
    EXPECT_FALSE(machine->GetTrigger(AnimationStateMachine::ParameterId("Hide")));
    runtime->Step(0.25f);
    EXPECT_TRUE(machine->IsInState("Idle"));
}

TEST_F(AnimationStateMachineTest, LoopingEventFiresOncePerPassWhateverTheFrameLength) {
    // The lengths run from a small part of a pass to all three passes in one step. At 3.0 a single
    // step crosses 0.5, 1.5 and 2.5 and has to report each strike.
    for (float step : {0.05f, 0.1f, 0.25f, 0.3f, 0.5f, 1.0f, 3.0f}) {
        Node* node = runtime->CreateNode("Enemy");
        auto* log = node->AddComponent<EventLog>();
        auto* machine = MakeMachine("Animation/Enemy", node);
        machine->SetTrigger("Hit");
        // A step of no length makes the transition without using up clip time, so the strikes can
        // be counted from exactly 0.
        runtime->Step(0.0f);  // enters Attack at time 0
        EXPECT_TRUE(machine->IsInState("Attack"));
        Run(3.0f, step);  // strikes at 0.5, 1.5 and 2.5
        EXPECT_EQ(log->Count("Hit"), 3) << "step " << step;
        // Removed so that this enemy doesn't go on running through the later rounds.
        runtime->Destroy(node);
    }
}

TEST_F(AnimationStateMachineTest, EventsAtClipStartAndEndFireOnceAndMayDisableTheMachine) {
    Node* node = runtime->CreateNode("Enemy");
    auto* log = node->AddComponent<EventLog>();
    auto* machine = MakeMachine("Animation/Enemy", node);
    machine->SetBool("Die", true);
    runtime->Step(0.1f);
    // The event at time 0 is heard on the entering step, although that step ends beyond it.
    EXPECT_EQ(log->heard, (std::vector<std::string>{"Fall"}));
    Run(3.0f, 0.1f);
    // The clip is held at its end for many steps, yet its last event is not repeated.
    EXPECT_EQ(log->heard, (std::vector<std::string>{"Fall", "Gone"}));

    // The sale animation's way to stop: an event at its end switches the machine off.
    Node* screen = MakeScreen();
    auto* screenLog = screen->AddComponent<EventLog>();
    screenLog->disableOn = "Hidden";
    auto* screenMachine = screen->GetComponent<AnimationStateMachine>();
    screenMachine->SetTrigger("Hide");
    Run(1.0f, 0.25f);
    EXPECT_EQ(screenLog->Count("Hidden"), 1);
    EXPECT_FALSE(screenMachine->Enabled());
    // The second 0.25 s step reaches the end of the clip, where the event disables the machine.
    // The two remaining steps add nothing, so the time stays at 0.5.
    EXPECT_NEAR(screenMachine->StateTime(), 0.5, 1e-6);
}

TEST_F(AnimationStateMachineTest, UnknownParameterWarnsOnceAndIsIgnored) {
    auto* machine = MakeMachine("Animation/Enemy");
    machine->SetTrigger("Jump");
    // Repeated to show that the same unknown name is logged once, not on every call.
    machine->SetTrigger("Jump");
    machine->SetTrigger("Die");  // a bool, not a trigger
    // A call of the wrong kind leaves the parameter untouched and gets a warning of its own.
    EXPECT_FALSE(machine->GetBool("Die"));
    EXPECT_EQ(runtime->GetLog().Count("has no parameter \"Jump\""), 1);
    EXPECT_EQ(runtime->GetLog().Count("\"Die\" is not a trigger"), 1);
    runtime->Step(0.1f);
    EXPECT_TRUE(machine->IsInState("Idle"));
}

TEST_F(AnimationStateMachineTest, PropertiesRegisteredByOtherModulesAnimateTheirChannels) {
    // Has to come before the controller is read, because reading refuses property names it doesn't
    // know. The two functions handle the whole colour at once, so channels without a curve keep
    // the values the reader returned.
    Animation::AnimationProperties::Of(*runtime)->Register(
        "Tint.color", {{"r", "g", "b", "a"},
                       [](Node& n) {
                           // A node without a Tint reads as white and ignores writes, so the curve
                           // aimed at "Plain" changes nothing.
                           auto* t = n.GetComponent<Tint>();
                           return t ? t->color : glm::vec4(1.0f);
                       },
                       [](Node& n, const glm::vec4& c) {
                           if (auto* t = n.GetComponent<Tint>()) t->color = c;
                       }});
    auto controller = std::make_unique<AnimatorController>();
    controller->Read(Json::parse(R"({"states":[{"name":"Fade","clip":{"curves":[
        {"path":"Icon","property":"Tint.color","a":{"keys":[[0,1],[1,0]],"tangents":"linear"}},
        {"path":"Plain","property":"Tint.color","r":{"keys":[[0,0]]}}]}}]})"),
                     "Animation/Fade.json", *runtime);
    runtime->Assets().Add("Animation/Fade", std::move(controller));

    Node* root = runtime->CreateNode("Popup");
    auto* tint = runtime->CreateNode("Icon", root)->AddComponent<Tint>();
    runtime->CreateNode("Plain", root);  // no Tint: left alone
    // The curve paths are relative to the machine's node, so "Icon" and "Plain" are found as
    // children of the root.
    MakeMachine("Animation/Fade", root);
    runtime->Step(0.25f);
    // The alpha line falls from 1 to 0 over one second, so 0.25 s leaves 0.75.
    EXPECT_NEAR(tint->color.a, 0.75f, 1e-5f);
    EXPECT_EQ(glm::vec3(tint->color), glm::vec3(1.0f, 0.5f, 0.25f));  // channels not animated
}
