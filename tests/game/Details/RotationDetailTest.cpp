/*
 * Steps a RotationDetail by hand and checks how fast it turns and that STOP_GAME ends the turning,
 * whether it comes during the run or before the first step. The angles depend on steps of 0.02 s.
 */
#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include "Core/Notify/MessageService.h"
#include "Details/RotationDetail.h"
#include "engine/Core/FieldsJson.h"
#include "support/TestRuntime.h"

using Core::Notify::MessageService;
using Core::Notify::StateGame;

namespace {

float AngleDegrees(const glm::quat& q) {
    return glm::degrees(glm::angle(q));
}

struct Spinner {
    Engine::Node* node;
    Details::RotationDetail* spin;
};

// Describe sets the axis and speed before any step has run, so the component starts with them.
Spinner MakeSpinner(Engine::Runtime& runtime, glm::vec3 axis, float speed) {
    Engine::Node* node = runtime.CreateNode("Rotor");
    auto* spin = node->AddComponent<Details::RotationDetail>();
    Engine::Json j = {{"dirOfRotation", {axis.x, axis.y, axis.z}}, {"_speed", speed}};
    Engine::Fields f(Engine::Fields::Mode::Read, j);
    spin->Describe(f);
    return {node, spin};
}

}  // namespace

TEST(RotationDetailTest, TurnsAtItsRateUntilTheRunStops) {
    auto runtime = TestSupport::MakeRuntime();
    Spinner s = MakeSpinner(*runtime, {0, 0, 1}, 2.0f);
    runtime->Step(0.0f);                                     // start step
    for (int i = 0; i < 25; ++i) runtime->Step(0.02f);       // half a second of physics steps
    // Speed 2 turns the node 2 degrees per 0.02 s step, so 25 steps give 50.
    EXPECT_NEAR(s.node->LocalEulerAngles().z, 50.0f, 0.5f);  // 100 degrees per second

    runtime->Broker().Publish(MessageService::Create(s.spin, StateGame::STOP_GAME));
    const glm::quat stopped = s.node->LocalRotation();
    for (int i = 0; i < 10; ++i) runtime->Step(0.02f);
    // The inverse of the stopped rotation times the present one is the turn made since the stop.
    EXPECT_NEAR(AngleDegrees(glm::inverse(stopped) * s.node->LocalRotation()), 0.0f, 1e-3f);
}

TEST(RotationDetailTest, StartingAfterTheStopNeverTurns) {
    auto runtime = TestSupport::MakeRuntime();
    Engine::Node* holder = runtime->CreateNode("Holder");
    Spinner s = MakeSpinner(*runtime, {1, 0, 0}, 1.0f);
    s.node->SetParent(holder, false);
    // Sent before the first step, so the component must already be listening once it is enabled,
    // without waiting for its start.
    runtime->Broker().Publish(
        MessageService::Create(s.spin, StateGame::STOP_GAME));  // enabled already
    for (int i = 0; i < 10; ++i) runtime->Step(0.02f);
    EXPECT_NEAR(AngleDegrees(s.node->LocalRotation()), 0.0f, 1e-3f);
}
