/*
 * Checks that a routine working through a raw pointer is stopped once the object behind it is
 * destroyed. A routine is started either with guards, which are handles of the objects it touches,
 * or tied to a node, and ends when one of these goes. The tests let it run, destroy the target,
 * note the step count and run more frames, in which the count must not move. The count is taken
 * after the destroying frame, because that frame may still step the routine.
 */
#include "../Core/TestComponents.h"

using namespace Engine;
using namespace Engine::Reactive;
using namespace CoreTests;

namespace {

// Works on a component through a raw pointer, as a routine on the process-wide runner does
// once it has checked its Ref. Any step after the target is gone writes into freed memory,
// which AddressSanitizer reports; without it the step count shows the extra step.
FrameRoutine Grow(HookRecorder* target, int* steps) {
    // Has no wait before its first step, so Start already counts one and each frame adds another:
    // Start and one frame make 2.
    for (;;) {
        target->tag += "+";
        ++*steps;
        co_await NextFrame{};
    }
}

FrameRoutine WaitForTag(HookRecorder* target, int* checks) {
    co_await WaitUntil{[target, checks] {
        ++*checks;
        // Reads the target on each check, so one check too many would touch freed memory. No test
        // here sets this tag, so the wait stays open.
        return target->tag == "never";
    }};
}

FrameRoutine Inner(HookRecorder* target, int* steps) {
    for (;;) {
        co_await WaitSeconds{0.05};
        target->tag += "!";
        ++*steps;
    }
}

FrameRoutine Outer(HookRecorder* target, int* steps) {
    co_await Inner(target, steps);
}

class RoutineGuardTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        node = runtime->CreateNode("target");
        target = AddRecorder(node, "t");
        // Turns false when the target is destroyed, while the raw pointer keeps its old address
        // and cannot show it.
        targetRef = target;
        g_hooks = nullptr;
    }
    // Reads the handle through the raw pointer, so call it only while the target is alive.
    std::vector<ObjectHandle> Guards() { return {target->Handle()}; }
    // Destroys the target's node; the frame that does it may still step what works on it.
    void DestroyTarget() {
        runtime->Destroy(node);
        runtime->Step(0.01f);
        ASSERT_FALSE(targetRef);
    }
    Node* node = nullptr;
    HookRecorder* target = nullptr;
    Ref<HookRecorder> targetRef;
};

TEST_F(RoutineGuardTest, RunnerRoutineEndsQuietlyWhenItsTargetIsDestroyed) {
    int steps = 0;
    auto id = runtime->Routines().Start(Grow(target, &steps), Guards());
    runtime->Step(0.01f);
    EXPECT_EQ(steps, 2);
    DestroyTarget();
    const int before = steps;
    runtime->Step(0.01f);
    runtime->Step(0.01f);
    EXPECT_EQ(steps, before);
    EXPECT_FALSE(runtime->Routines().IsRunning(id));
    EXPECT_EQ(runtime->Routines().Count(), 0u);
}

TEST_F(RoutineGuardTest, TiedToANodeItEndsWithTheNode) {
    int steps = 0;
    // A child of the target's node, so destroying that node ends the routine through its owner. No
    // guards are passed here.
    Node* owner = runtime->CreateNode("owner", node);
    runtime->StartRoutine(owner, Grow(target, &steps));
    runtime->Step(0.01f);
    DestroyTarget();  // the owner goes with its parent
    const int before = steps;
    runtime->Step(0.01f);
    runtime->Step(0.01f);
    EXPECT_EQ(steps, before);
}

TEST_F(RoutineGuardTest, ConditionIsNotCheckedOnceTheTargetIsGone) {
    int checks = 0;
    runtime->Routines().Start(WaitForTag(target, &checks), Guards());
    runtime->Step(0.01f);
    DestroyTarget();
    const int before = checks;
    runtime->Step(0.01f);
    runtime->Step(0.01f);
    EXPECT_EQ(checks, before);
}

TEST_F(RoutineGuardTest, GuardsCoverAChainedRoutine) {
    int steps = 0;
    // The guards are given for the outer routine, but it is the inner one that touches the target.
    // Each 0.05 s frame completes one 0.05 s wait, so three frames make 3 steps.
    runtime->Routines().Start(Outer(target, &steps), Guards());
    for (int i = 0; i < 3; ++i) runtime->Step(0.05f);
    EXPECT_EQ(steps, 3);
    DestroyTarget();
    const int before = steps;
    for (int i = 0; i < 3; ++i) runtime->Step(0.05f);
    EXPECT_EQ(steps, before);
}

TEST_F(RoutineGuardTest, StartingOnAGoneTargetDoesNothing) {
    int steps = 0;
    // Taken before the target goes; the handle may outlive the object, the pointer may not be read
    // any more.
    auto guards = Guards();
    DestroyTarget();
    runtime->Routines().Start(Grow(target, &steps), guards);
    runtime->Step(0.01f);
    EXPECT_EQ(steps, 0);
    runtime->StartRoutine(nullptr, Grow(target, &steps), guards);
    // No frame is needed before this check, as a routine that did start would have counted its
    // first step at once.
    EXPECT_EQ(steps, 0);
}

TEST_F(RoutineGuardTest, RoutinesEndWithTheSceneTheyWorkOn) {
    runtime->Scenes().SetBuildList({"Core/Scenes/Alpha", "Core/Scenes/Beta"});
    ASSERT_TRUE(runtime->Scenes().LoadNow(0));
    auto* recorder = runtime->Scenes().Find("Root/Child")->GetComponent<HookRecorder>();
    int steps = 0;
    runtime->Routines().Start(Grow(recorder, &steps), {recorder->Handle()});
    runtime->Scenes().LoadScene(1);
    runtime->Step(0.01f);
    runtime->Step(0.01f);
    // One step at Start and one in the first frame, after which the scene change has removed the
    // recorder. The second frame adds none.
    EXPECT_EQ(steps, 2);
}

}  // namespace
