/*
 * Steps a probe node through a fresh runtime, once with a kinematic body and once with a dynamic
 * one, and compares its turn and travel with worked values. The probe comes from a JSON template,
 * turned 45 degrees about y. The zero-length first step must come before the measured ones,
 * because the component's body is null until then.
 */
#include "Test.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Core/NodeTemplate.h"
#include "support/TestRuntime.h"

namespace {

// The absolute value of w makes q and -q give the same angle. The result carries no sign, so a
// turn past identity would read as a growing positive angle.
float DegreesFromIdentity(const glm::quat& q) {
    return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(q.x, q.y, q.z)), std::abs(q.w)));
}

Engine::Node* MakeProbe(Engine::Runtime& runtime, bool kinematic) {
    Engine::Json probe = {
        {"name", "Probe"},
        {"rotation", {0, 45, 0}},
        {"components",
         Engine::Json::array(
             {{{"type", "RigidBody"}, {"isKinematic", kinematic}, {"useGravity", false}},
              {{"type", "BoxCollider"}},
              {{"type", "Test"}, {"_rotationSpeed", 90.0}, {"_speed", 2.0}}})}};
    return runtime.Instantiate(Engine::NodeTemplate(probe));
}

}  // namespace

TEST(TestComponentTest, TurnsTheBodyBackAndPushesItForward) {
    for (bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        auto runtime = TestSupport::MakeRuntime();
        Engine::Node* probe = MakeProbe(*runtime, kinematic);
        runtime->Step(0.0f);  // start step: the body is fetched
        ASSERT_NE(probe->GetComponent<::Test>()->rb.Get(), nullptr);

        for (int i = 0; i < 12; ++i) runtime->Step(0.02f);
        // 90 degrees per second for 0.02 s is 1.8 degrees a step, so 12 steps leave 45 - 21.6 =
        // 23.4.
        EXPECT_NEAR(DegreesFromIdentity(probe->Rotation()), 45.0f - 12 * 1.8f, 0.01f);
        for (int i = 0; i < 13; ++i) runtime->Step(0.02f);  // 0.5 s in all
        EXPECT_NEAR(DegreesFromIdentity(probe->Rotation()), 0.0f, 1e-3f);
        // The turn has to end at identity: running on for ten more steps would read 18 degrees.
        for (int i = 0; i < 10; ++i) runtime->Step(0.02f);
        EXPECT_NEAR(DegreesFromIdentity(probe->Rotation()), 0.0f, 1e-3f);
        // Along the world's forward axis at 2 units per second, whatever the body's turn.
        EXPECT_NEAR(probe->Position().z, 2.0f * 35 * 0.02f, 1e-3f);
        EXPECT_NEAR(probe->Position().x, 0.0f, 1e-3f);
    }
}
