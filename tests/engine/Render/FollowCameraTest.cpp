#include <gtest/gtest.h>

#include "engine/Render/Camera.h"
#include "engine/Render/FollowCamera.h"
#include "support/engine/EngineRuntime.h"

using namespace Engine;
using Engine::Render::Camera;
using Engine::Render::FollowCamera;

namespace {
// Moves its node along +z in the frame update, the way the car drives.
class Driver : public Component {
public:
    float speed = 10.0f;
    void OnFrame() override {
        GetNode().SetPosition(GetNode().Position() +
                              glm::vec3(0, 0, speed * GetRuntime().GetTime().deltaTime));
    }
};

class FollowCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = TestSupport::MakeEngineRuntime();
        car = runtime->CreateNode("Car");
        car->SetPosition({0, 1, 5});
        car->AddComponent<Driver>();
        cameraNode = runtime->CreateNode("Camera");
        camera = cameraNode->AddComponent<Camera>();
        follow = cameraNode->AddComponent<FollowCamera>();
        follow->SetOffset({10, 3, 0});
        follow->SetSmoothTime(0.2f);
        follow->SetFollowTarget(car);
        follow->SetLookAtTarget(car);
    }
    std::unique_ptr<Runtime> runtime;
    Node* car = nullptr;
    Node* cameraNode = nullptr;
    Camera* camera = nullptr;
    FollowCamera* follow = nullptr;
};
}  // namespace

TEST_F(FollowCameraTest, JumpsToANewTargetThenTrailsItAndKeepsItCentred) {
    runtime->Step(0.02f);  // start steps; the car has not moved yet
    EXPECT_NEAR(glm::distance(cameraNode->Position(), car->Position() + glm::vec3(10, 3, 0)), 0,
                1e-4f);
    for (int i = 0; i < 30; ++i) {
        runtime->Step(0.02f);
        // The late update runs after the car moved this frame: it is always in the middle.
        const glm::vec3 s = camera->WorldToScreen(car->Position());
        EXPECT_NEAR(s.x, 270.0f, 0.5f);
        EXPECT_NEAR(s.y, 480.0f, 0.5f);
    }
    const float lag = car->Position().z - cameraNode->Position().z;
    EXPECT_GT(lag, 0.5f);  // eased, not glued
    EXPECT_LT(lag, 3.0f);  // yet close behind: speed x smoothTime is 2
    EXPECT_NEAR(cameraNode->Position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(cameraNode->Position().y, 4.0f, 1e-4f);
}

TEST_F(FollowCameraTest, SettlesOnTheOffsetOnceTheTargetStops) {
    car->GetComponent<Driver>()->speed = 0.0f;
    car->SetPosition({0, 1, 0});
    runtime->Step(0.02f);
    car->SetPosition({0, 1, 4});
    for (int i = 0; i < 100; ++i) runtime->Step(0.02f);  // 2 s = 10 smooth times
    EXPECT_NEAR(glm::distance(cameraNode->Position(), glm::vec3(10, 4, 4)), 0.0f, 1e-3f);
}

TEST_F(FollowCameraTest, StaysWhereItIsWhenTheTargetIsGone) {
    runtime->Step(0.02f);
    runtime->Destroy(car);
    runtime->Step(0.02f);  // the car is removed at the end of this frame
    const glm::vec3 before = cameraNode->Position();
    runtime->Step(0.02f);
    runtime->Step(0.02f);
    EXPECT_EQ(follow->FollowTarget(), nullptr);
    EXPECT_EQ(cameraNode->Position(), before);
}
