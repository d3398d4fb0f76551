/*
 * Checks a speedometer needle that turns between two corner angles with the car's forward speed.
 * The fixture builds a small world of a car body, a canvas and a needle from JSON; a test calls
 * Make first, then Run to set the speed and announce the run, and then steps the frames.
 * TargetRotation can be asked directly after Make, without a run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Core/Notify/MessageService.h"
#include "Enviroment/Speedometer.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Physics/PhysicsWorld.h"
#include "support/TestRuntime.h"

using Core::Notify::MessageService;
using Core::Notify::StateGame;

namespace {

// The turn from a to b, precise for small angles too.
float DegreesBetween(const glm::quat& a, const glm::quat& b) {
    // atan2 stays exact near zero, where acos of w loses its digits. abs(d.w) makes q and -q,
    // which are the same rotation, give the same angle, never above 180.
    const glm::quat d = glm::inverse(a) * b;
    return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

class SpeedometerTest : public ::testing::Test {
protected:
    void Make(float maxSpeed, float rotateSpeed) {
        // Each call replaces the whole runtime, so a test may call Make in a loop; the pointers
        // below are set again every time and older ones are dead.
        runtime = TestSupport::MakeRuntime();
        // Without gravity the car keeps the velocity a test gives it.
        Engine::Physics::PhysicsWorld::Of(*runtime)->SetGravity(glm::vec3(0.0f));
        // Car and needle are given by node name and path, so these strings must match the names in
        // the world below.
        Engine::Json speedometer = {{"type", "Speedometer"},      {"_rb", "Car"},
                                    {"_arrow", "Hud/Needle"},     {"_minCorner", {0, 0, 80}},
                                    {"_maxCorner", {0, 0, -80}},  {"_maxSpeed", maxSpeed},
                                    {"_rotateSpeed", rotateSpeed}};
        Engine::Json world = {
            {"name", "World"},
            {"children",
             Engine::Json::array(
                 {{{"name", "Car"},
                   {"components",
                    Engine::Json::array({{{"type", "RigidBody"}}, {{"type", "BoxCollider"}}})}},
                  {{"name", "Hud"},
                   {"components", Engine::Json::array({{{"type", "Canvas"}}, speedometer})},
                   {"children", Engine::Json::array(
                                    {{{"name", "Needle"},
                                      {"rotation", {0, 0, 80}},
                                      {"components",
                                       Engine::Json::array({{{"type", "RectTransform"}}})}}})}}})}};
        Engine::Node* root = runtime->Instantiate(Engine::NodeTemplate(world));
        body = root->Find("Car")->GetComponent<Engine::Physics::RigidBody>();
        needle = root->Find("Hud/Needle");
        meter = root->Find("Hud")->GetComponent<Enviroment::Speedometer>();
        // A step of no length lets the components start without moving the needle.
        runtime->Step(0.0f);
    }
    // The velocity is set before RUN goes out, so the first frame of the run already sees it.
    void Run(float velocity) {
        body->SetVelocity({0, 0, velocity});
        runtime->Broker().Publish(MessageService::Create(meter, StateGame::RUN));
    }
    glm::quat Min() const { return Engine::Node::EulerToQuat({0, 0, 80}); }
    glm::quat Max() const { return Engine::Node::EulerToQuat({0, 0, -80}); }

    std::unique_ptr<Engine::Runtime> runtime;
    Engine::Physics::RigidBody* body = nullptr;
    Engine::Node* needle = nullptr;
    Enviroment::Speedometer* meter = nullptr;
};

}  // namespace

TEST_F(SpeedometerTest, TargetRunsFromMinToMaxOverTheForwardSpeed) {
    struct Case {
        float maxSpeed, velocity;
        float degreesFromMin;  // along the 160 degree sweep
    };
    // At a maximum of 10, speed 5 is half of the 160 degrees, so 80; 25 stops at the full 160 and
    // -3 at 0. A maximum of 0 must give the start angle, not a division by zero.
    const Case cases[] = {
        {10, -3, 0}, {10, 0, 0}, {10, 5, 80}, {10, 10, 160}, {10, 25, 160}, {0, 5, 0}, {0, -5, 0},
    };
    for (const auto& c : cases) {
        Make(c.maxSpeed, 1.0f);
        EXPECT_NEAR(DegreesBetween(meter->TargetRotation(c.velocity), Min()), c.degreesFromMin,
                    1e-2f)
            << "max " << c.maxSpeed << ", velocity " << c.velocity;
    }
}

TEST_F(SpeedometerTest, NeedleEasesTowardsItsTargetWithoutOvershooting) {
    Make(10.0f, 2.0f);
    runtime->Step(0.1f);
    EXPECT_NEAR(DegreesBetween(needle->Rotation(), Min()), 0.0f, 1e-3f);  // nothing before the run

    Run(30.0f);
    float gap = DegreesBetween(needle->Rotation(), Max());
    // Rate 2 times 0.1 s closes a fifth of the gap per frame. After 40 frames 0.8^40 of 160
    // degrees is left, about 0.02, well below the 0.5 asked for.
    for (int i = 0; i < 40; ++i) {
        runtime->Step(0.1f);
        const float now = DegreesBetween(needle->Rotation(), Max());
        EXPECT_LE(now, gap + 1e-3f) << "frame " << i;
        // A needle past the maximum would be more than 160 degrees from the minimum, which the
        // shrinking gap alone might not show.
        EXPECT_LE(DegreesBetween(needle->Rotation(), Min()), 160.0f + 1e-2f) << "frame " << i;
        gap = now;
    }
    EXPECT_LT(gap, 0.5f);

    // Rolling backwards sends it back to the start.
    body->SetVelocity({0, 0, -4});
    for (int i = 0; i < 40; ++i) runtime->Step(0.1f);
    EXPECT_LT(DegreesBetween(needle->Rotation(), Min()), 0.5f);
}

TEST_F(SpeedometerTest, AFullStepReachesTheTargetExactly) {
    Make(10.0f, 100.0f);  // rate x frame length above 1 is clamped
    Run(5.0f);
    // 100 x 0.1 is 10, cut to 1, so a single frame covers the whole way; uncut, the needle would
    // fly far past the target.
    runtime->Step(0.1f);
    EXPECT_NEAR(DegreesBetween(needle->Rotation(), meter->TargetRotation(5.0f)), 0.0f, 1e-2f);
}
