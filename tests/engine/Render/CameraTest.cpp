/*
 * Checks how a camera maps world points to the screen and back, and which camera counts as the
 * main one. Screen x and y are pixels from the top left corner, and z is the distance along the
 * view direction, which is what lets ScreenToWorld undo the mapping. The fixture puts the camera
 * 10 units behind the plane z = 0 with a vertical field of view of 60 degrees, and the expected
 * points are worked out from that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Render/Camera.h"
#include "support/engine/EngineRuntime.h"

using namespace Engine;
using Engine::Render::Camera;

namespace {
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = TestSupport::MakeEngineRuntime();
        node = runtime->CreateNode("Camera");
        node->SetPosition({2, 1, -10});  // looking along +z from behind the origin
        camera = node->AddComponent<Camera>();
        camera->SetFieldOfView(60.0f);
    }
    std::unique_ptr<Runtime> runtime;
    Node* node = nullptr;
    Camera* camera = nullptr;
};

struct ScreenCase {
    int width, height;
};
class CameraScreenTest : public CameraTest, public ::testing::WithParamInterface<ScreenCase> {};
}  // namespace

TEST_P(CameraScreenTest, WorldToScreenFollowsTheScreenSize) {
    const auto [w, h] = GetParam();
    // Set after the camera was created, so the mapping has to follow the size at the time of the
    // call.
    runtime->GetScreen().width = w;
    runtime->GetScreen().height = h;
    // Half of the 60 degree view. At depth 10 the picture reaches 10 x 0.577 = 5.77 units up from
    // its centre, and sideways that times the aspect: 3.25 for 540 x 960.
    const float tanHalf = std::tan(glm::radians(30.0f));
    const float aspect = static_cast<float>(w) / h;
    struct Expect {
        glm::vec3 world;
        glm::vec3 screen;
    };
    // In the last case the point is 5.77 below the axis at depth 20, where half the picture is
    // 11.55 high. That is halfway from the centre to the bottom edge, so three quarters of the
    // height: 720 of 960.
    const Expect cases[] = {
        {{2, 1, 0}, {w * 0.5f, h * 0.5f, 10}},          // straight ahead: the centre
        {{2, 1 + tanHalf * 10, 0}, {w * 0.5f, 0, 10}},  // top edge (origin top left)
        {{2 + tanHalf * 10 * aspect, 1, 0}, {float(w), h * 0.5f, 10}},  // +x is the right edge
        {{2, 1 - tanHalf * 20 * 0.5f, 10}, {w * 0.5f, h * 0.75f, 20}},  // halfway down, deeper
    };
    for (const auto& c : cases) {
        const glm::vec3 s = camera->WorldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.01f * w);
        EXPECT_NEAR(s.y, c.screen.y, 0.01f * h);
        EXPECT_NEAR(s.z, c.screen.z, 1e-3f);
        const glm::vec3 back = camera->ScreenToWorld(s);
        EXPECT_NEAR(glm::distance(back, c.world), 0.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CameraScreenTest,
                         ::testing::Values(ScreenCase{540, 960}, ScreenCase{1080, 1920},
                                           ScreenCase{960, 540}));

TEST_F(CameraTest, TurnedCameraAndPointsBehindIt) {
    // Standing off the course at +x and looking back along -x: the course's +z runs to the
    // right of the picture.
    node->SetPosition({10, 0, 0});
    // A yaw of -90 turns the view from +z to -x, so the origin lies straight ahead at depth 10,
    // and 270 is the middle of the default 540 wide screen.
    node->SetEulerAngles({0, -90, 0});
    const glm::vec3 ahead = camera->WorldToScreen({0, 0, 0});
    const glm::vec3 further = camera->WorldToScreen({0, 0, 3});
    EXPECT_NEAR(ahead.x, 270.0f, 0.5f);
    EXPECT_GT(further.x, ahead.x);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    // This point is 10 units behind the camera. The negative depth is how a caller can tell, so
    // check z before using x and y.
    EXPECT_LT(camera->WorldToScreen({20, 0, 0}).z, 0.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledMainCamera) {
    EXPECT_EQ(Camera::Main(*runtime), camera);
    Node* second = runtime->CreateNode("Second");
    auto* other = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(*runtime), camera);
    camera->SetMain(false);
    EXPECT_EQ(Camera::Main(*runtime), other);
    second->SetActive(false);
    // The first camera is still enabled but no longer marked as main, so it is not used as a
    // fallback and the result is null.
    EXPECT_EQ(Camera::Main(*runtime), nullptr);
    runtime->Destroy(node);
    // Removes the first camera for good; the lookup after it must not come across the destroyed
    // one.
    runtime->Step(0.016f);
    second->SetActive(true);
    EXPECT_EQ(Camera::Main(*runtime), other);
}
