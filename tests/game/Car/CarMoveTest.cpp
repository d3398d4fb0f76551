/*
 * Checks how a car picks up speed, slows and brakes in response to game messages and to the parts
 * in its grid. The fixture builds a runtime and a parts rig, then publishes state messages and
 * advances time by hand. Part speeds add up to a target speed; RUN lets the body chase it at a
 * limited rate, and STOP_GAME hands the velocity to a timed routine that brings it to rest.
 * Velocity along z is the main value read back.
 */
#include <gtest/gtest.h>

#include "Core/Notify/MessageService.h"
#include "engine/Physics/PhysicsWorld.h"
#include "support/PartsRig.h"
#include "support/TestRuntime.h"

using Core::Notify::MessageService;
using Core::Notify::StateGame;
using New::Detail::Detail;

namespace {

class CarMoveTest : public ::testing::Test {
protected:
    // A car on its own in space: without gravity the velocity changes only by the car's rules.
    void MakeCar(float stopTime = 0.5f, bool gravity = false) {
        runtime = TestSupport::MakeRuntime();
        if (!gravity) Engine::Physics::PhysicsWorld::Of(*runtime)->SetGravity(glm::vec3(0.0f));
        rig = std::make_unique<TestSupport::PartsRig>(*runtime, 3, 5, "CarMove",
                                                      Engine::Json::object(),
                                                      Engine::Json{{"_stopTime", stopTime}});
        runtime->Step(0.0f);  // start steps: the car subscribes to its messages
    }
    Detail* AddPart(int row, int col, float speed, const std::string& name) {
        auto* data = TestSupport::AddDetailData(*runtime, "Details/" + name, {{"_speed", speed}});
        Detail* part = rig->MakePart(data, name);
        rig->grid->Add(row, col, part, 0.0f, true);
        return part;
    }
    // The handlers have run by the time this returns: tests read canMove and the body's state
    // right after it, without a step.
    void Publish(StateGame id) { runtime->Broker().Publish(MessageService::Create(rig->move, id)); }
    float Vz() { return rig->body->Velocity().z; }
    void Drive(int steps) {
        // At 30 per second squared, one step of 0.02 s changes the velocity by at most 0.6, the
        // figure behind the expected values below.
        for (int i = 0; i < steps; ++i) runtime->Step(0.02f);
    }

    // Declared before the rig, which is built on this runtime, so at teardown the rig is destroyed
    // first.
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<TestSupport::PartsRig> rig;
};

}  // namespace

TEST_F(CarMoveTest, SpeedIsTheSumOverCellsOfPartsWhoseModelIsShown) {
    MakeCar();
    Detail* body = AddPart(0, 2, 3.0f, "Body");
    rig->grid->Add(1, 2, body, 30.0f, true);  // the body's second cell counts again
    AddPart(2, 2, 2.0f, "Wheel");
    Detail* jet = AddPart(1, 3, 5.0f, "Jet");
    // The sum goes by cells, not by parts: 3 + 3 for the body, 2 for the wheel and 5 for the jet.
    EXPECT_FLOAT_EQ(rig->move->Speed(), 13.0f);

    jet->Detail3D->Hide();
    rig->move->RefreshSpeed();
    EXPECT_FLOAT_EQ(rig->move->Speed(), 8.0f);
}

TEST_F(CarMoveTest, RunReleasesTheBodyAndAcceleratesAtMostThirtyPerSecondSquared) {
    MakeCar();
    rig->move->SetSpeed(10.0f);
    EXPECT_FALSE(rig->move->canMove);
    EXPECT_TRUE(rig->body->IsKinematic());
    Publish(StateGame::RUN);
    EXPECT_TRUE(rig->move->canMove);
    EXPECT_FALSE(rig->body->IsKinematic());
    for (int k = 1; k <= 20; ++k) {
        runtime->Step(0.02f);
        // Step 16 reaches 9.6; step 17 would give 10.2 and is held at 10, so the last steps also
        // show there is no overshoot.
        EXPECT_NEAR(Vz(), std::min(10.0f, 0.6f * k), 1e-4f) << "step " << k;
    }
    EXPECT_NEAR(rig->body->Velocity().y, 0.0f, 1e-5f);
}

TEST_F(CarMoveTest, NegativeSpeedIsClampedAndTheCarOnlySlowsDown) {
    MakeCar();
    Publish(StateGame::RUN);
    rig->body->SetVelocity({0, 0, 1.5f});
    rig->move->SetSpeed(-5.0f);
    runtime->Step(0.02f);
    EXPECT_FLOAT_EQ(rig->move->Speed(), 0.0f);
    // The target is 0, not -5, and the same rate limit applies when slowing: 1.5 - 0.6 = 0.9.
    EXPECT_NEAR(Vz(), 0.9f, 1e-4f);
    // Two more steps reach 0; the others would show the car rolling backwards if the negative
    // speed had any effect.
    Drive(10);
    EXPECT_NEAR(Vz(), 0.0f, 1e-5f);
}

TEST_F(CarMoveTest, LosingAPartDuringTheRunSlowsTheCarGradually) {
    MakeCar();
    AddPart(1, 1, 2.0f, "Wheel");
    Detail* jet = AddPart(1, 2, 6.0f, "Jet");
    Publish(StateGame::RUN);
    // 8 is reached at step 14, so 25 steps leave the car at a steady speed before the part goes.
    Drive(25);
    ASSERT_NEAR(Vz(), 8.0f, 1e-4f);
    rig->grid->Remove(jet, true);
    EXPECT_FLOAT_EQ(rig->move->Speed(), 2.0f);
    runtime->Step(0.02f);
    // The target drops to 2 at once, but the velocity falls by one step's limit only: 8 - 0.6 =
    // 7.4.
    EXPECT_NEAR(Vz(), 7.4f, 1e-4f);
}

TEST_F(CarMoveTest, ACarWithoutSpeedOnlyFalls) {
    MakeCar(0.5f, true);
    AddPart(1, 1, 0.0f, "Block");
    const glm::vec3 start = rig->car->Position();
    Publish(StateGame::RUN);
    Drive(25);
    const glm::vec3 now = rig->car->Position();
    EXPECT_NEAR(now.x, start.x, 1e-4f);
    EXPECT_NEAR(now.z, start.z, 1e-4f);
    // Half a second of free fall at ordinary gravity is about 1.2 units, well past the 0.5 asked
    // for.
    EXPECT_LT(now.y, start.y - 0.5f);
}

TEST_F(CarMoveTest, BrakingBlendsToRestOverTheStopTime) {
    MakeCar(0.5f);
    rig->move->SetSpeed(10.0f);
    Publish(StateGame::RUN);
    Drive(20);
    ASSERT_NEAR(Vz(), 10.0f, 1e-4f);
    Publish(StateGame::STOP_GAME);
    EXPECT_FALSE(rig->move->canMove);
    // Each step is a quarter of the stop time, so a straight blend from 10 loses 2.5 per step.
    for (float expected : {7.5f, 5.0f, 2.5f, 0.0f}) {
        runtime->Step(0.125f);
        EXPECT_NEAR(Vz(), expected, 1e-4f);
    }
    // The braking routine must remove itself once the car is at rest.
    EXPECT_EQ(runtime->Routines().Count(), 0u);
}

TEST_F(CarMoveTest, NoStopTimeStopsAtOnce) {
    for (float stopTime : {0.0f, -1.0f}) {
        MakeCar(stopTime);
        rig->move->SetSpeed(10.0f);
        Publish(StateGame::RUN);
        Drive(20);
        Publish(StateGame::STOP_GAME);
        // No step has run since the message, so the stop happens inside the handler and no routine
        // is left behind.
        EXPECT_EQ(rig->body->Velocity(), glm::vec3(0.0f)) << stopTime;
        EXPECT_EQ(runtime->Routines().Count(), 0u);
    }
}

TEST_F(CarMoveTest, ASecondStopBlendsFromTheVelocityAtThatMoment) {
    MakeCar(0.5f);
    rig->move->SetSpeed(10.0f);
    Publish(StateGame::RUN);
    Drive(20);
    Publish(StateGame::STOP_GAME);
    runtime->Step(0.125f);
    ASSERT_NEAR(Vz(), 7.5f, 1e-4f);
    Publish(StateGame::STOP_GAME);
    runtime->Step(0.125f);
    // Both write each frame; the later one last: 7.5 x (1 - 0.25).
    EXPECT_NEAR(Vz(), 5.625f, 1e-4f);
    // The first blend ends here and the second one step later, after 0.125 + 0.25 + 0.25 s, past
    // its 0.5 s.
    runtime->Step(0.25f);
    runtime->Step(0.25f);
    EXPECT_EQ(rig->body->Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(runtime->Routines().Count(), 0u);
}

TEST_F(CarMoveTest, BrakingEndsQuietlyWhenTheBodyOrTheCarIsGone) {
    for (bool wholeCar : {false, true}) {
        MakeCar(0.5f);
        rig->move->SetSpeed(10.0f);
        Publish(StateGame::RUN);
        Drive(20);
        Publish(StateGame::STOP_GAME);
        runtime->Step(0.125f);
        // The routine is now a quarter of the way through and its target disappears under it.
        runtime->Destroy(wholeCar ? static_cast<Engine::Object*>(rig->car) : rig->body);
        runtime->Step(0.125f);
        runtime->Step(0.125f);
        // Only 0.375 s of the 0.5 s have passed, so a count of 0 means the routine noticed the
        // loss and quit, not that it ran its full time.
        EXPECT_EQ(runtime->Routines().Count(), 0u) << (wholeCar ? "car" : "body");
    }
}
