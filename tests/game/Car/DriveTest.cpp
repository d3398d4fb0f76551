#include <gtest/gtest.h>

#include <sstream>

#include "Car/CarMove.h"
#include "New/Inventory/GridInventory.h"
#include "app/GameScriptCommands.h"
#include "app/ScriptRunner.h"
#include "support/TestRuntime.h"

// The shipped first level with the shipped car: the level starts (the vehicle places its
// body), parts placed through the grid, a run down the road, then the brakes. The same steps
// as tests/scenarios/drive.txt, in process.
TEST(DriveTest, TheCarBuiltInTheGridDrivesDownTheRoadAndBrakes) {
    auto runtime = TestSupport::MakeRuntime();
    ASSERT_TRUE(runtime->Scenes().LoadNow(1));
    App::ScriptRunner script;
    App::AddGameScriptCommands(script);
    std::ostringstream out, err;
    script.SetStreams(out, err);
    std::string error;
    ASSERT_TRUE(
        script.LoadText("publish START_GAME\n"
                        "wait 0.6\n"
                        "grid-add 3 3 200\n"
                        "grid-add 3 4 200\n"
                        "grid-add 0 0 201\n"
                        "frames 2\n"
                        "publish RUN\n"
                        "wait 2\n"
                        "publish STOP_GAME\n",
                        "drive", error))
        << error;
    auto runFor = [&](int frames) {
        for (int i = 0; i < frames && !script.Finished(); ++i) {
            script.BeforeFrame(*runtime, nullptr);
            runtime->Step(1.0f / 60.0f);
        }
    };
    runFor(600);
    ASSERT_EQ(script.ExitCode(), 0) << err.str();

    Engine::Node* car = runtime->Scenes().Find("Player/Car");
    ASSERT_NE(car, nullptr);
    auto* move = car->GetComponent<Car::CarMove>();
    auto* body = car->GetComponent<Engine::Physics::RigidBody>();
    EXPECT_FLOAT_EQ(move->Speed(), 8.0f);  // the body twice, two wheels; the lone crate is detached
    EXPECT_EQ(runtime->GetLog().Count("Set default rotate"), 1);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_GT(car->Position().z, 10.0f);
    EXPECT_NEAR(car->Position().x, 0.0f, 0.01f);
    EXPECT_GT(car->Position().y, 1.0f);  // standing on the road, not through it

    for (int i = 0; i < 90; ++i) runtime->Step(1.0f / 60.0f);  // the car's stop time is 1 s
    EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 0.05f);
    const float stoppedAt = car->Position().z;
    for (int i = 0; i < 30; ++i) runtime->Step(1.0f / 60.0f);
    EXPECT_NEAR(car->Position().z, stoppedAt, 0.05f);
}

TEST(DriveTest, GridCommandsRefuseBadLines) {
    App::ScriptRunner script;
    App::AddGameScriptCommands(script);
    std::string error;
    for (const char* line : {"grid-add 1 2", "grid-add 1 x 200", "grid-add 1 2 200 maybe",
                             "publish GO", "grid-body", "coins", "coins many", "coins 1 2"}) {
        EXPECT_FALSE(script.LoadText(line, "bad", error)) << line;
    }
    EXPECT_TRUE(
        script.LoadText("grid-add 1 2 200 nocheck\npublish STOP_GAME\ncoins -20", "good", error))
        << error;
}
