#include "PhysicsFixture.h"

namespace PhysicsTests {
namespace {

struct StepCounter : Component {
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
};

class PhysicsStepTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        counter = runtime->CreateNode("Counter")->AddComponent<StepCounter>();
        runtime->Step(0.0f);  // its start step
    }
    // Physics steps (hooks and simulation) run by one frame of the given length.
    int StepsIn(float seconds) {
        const int hooksBefore = counter->steps;
        const int64_t simulatedBefore = world->StepCount();
        runtime->Step(seconds);
        EXPECT_EQ(world->StepCount() - simulatedBefore, counter->steps - hooksBefore);
        return counter->steps - hooksBefore;
    }
    StepCounter* counter = nullptr;
};

TEST_F(PhysicsStepTest, FramesRunAsManyFixedStepsAsTheirTimeHolds) {
    EXPECT_EQ(StepsIn(0.01f), 0);
    EXPECT_EQ(StepsIn(0.01f), 1);  // the leftover adds up
    EXPECT_EQ(StepsIn(0.1f), 5);
    EXPECT_EQ(StepsIn(0.05f), 2);
    EXPECT_EQ(StepsIn(0.05f), 3);
}

TEST_F(PhysicsStepTest, LongFramesAreCappedSoPhysicsNeverSpirals) {
    // A frame counts for at most 0.25 s of physics: 12 steps, with 0.01 s carried over.
    EXPECT_EQ(StepsIn(1.0f), 12);
    EXPECT_EQ(StepsIn(5.0f), 13);
    EXPECT_EQ(StepsIn(0.02f), 1);
}

TEST_F(PhysicsStepTest, ABodyFallsByTheStepsThatRan) {
    Node* crate = Body("Crate", {0, 0, 0});
    runtime->Step(0.1f);
    runtime->Step(1.0f);
    EXPECT_EQ(world->StepCount(), 17);
    EXPECT_NEAR(BodyOf(crate)->Velocity().y, -9.81f * 17 * kStep, 1e-3f);
}

}  // namespace
}  // namespace PhysicsTests
