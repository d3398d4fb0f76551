/*
 * Throws a visual copy of a part's model off the car and moves it by simple ballistics. Launch
 * places the copy in the world and sets its speed and spin axis from the axes of the model's
 * parent; OnFrame then integrates both and destroys the whole node when the time is up.
 */
#include "New/Detail/PartFlight.h"

#include <glm/gtc/quaternion.hpp>

#include "New/Detail/PartLook.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace New::Detail {

namespace {
constexpr float kGravity = 18.0f;
constexpr float kUp = 7.0f;
constexpr float kAside = 4.0f;
constexpr float kBack = 2.0f;
}  // namespace

void PartFlight::Describe(Engine::Fields& f) {
    f("_velocity", _velocity)("_spinAxis", _spinAxis)("_spin", _spin)("_elapsed", _elapsed)(
        "_duration", _duration);
}

PartFlight* PartFlight::Launch(Engine::Runtime& runtime, const Engine::Node& model, float side) {
    Engine::Node* look = PartLook::Copy(runtime, model);
    look->SetName(model.Name() + "Flying");
    // A root of the scene, so it stays where the car lost it rather than riding along.
    look->SetPosition(model.Position());
    // PartLook::Copy set the model's local placement, which means something else without the
    // parent, so world position, rotation and scale replace it.
    look->SetRotation(model.Rotation());
    look->SetLocalScale(model.LossyScale());
    auto* flight = look->AddComponent<PartFlight>();
    const glm::vec3 right = model.Parent() ? model.Parent()->Right() : glm::vec3(1, 0, 0);
    const glm::vec3 forward = model.Parent() ? model.Parent()->Forward() : glm::vec3(0, 0, 1);
    flight->_velocity = right * (kAside * side) + glm::vec3(0.0f, kUp, 0.0f) - forward * kBack;
    flight->_spinAxis = glm::normalize(forward * side + right * 0.5f);
    return flight;
}

void PartFlight::OnFrame() {
    const float dt = GetRuntime().GetTime().deltaTime;
    if (dt <= 0.0f) return;
    _elapsed += dt;
    // Speed changes before position. From 7 up at 18 a second squared, the copy peaks after about
    // 0.39 s, some 1.4 units high, and is falling at 11 after one second.
    _velocity.y -= kGravity * dt;
    Engine::Node& node = GetNode();
    node.SetPosition(node.Position() + _velocity * dt);
    // Multiplying from the left turns the copy about a fixed world axis, whatever its present
    // rotation; 720 degrees a second makes two turns in the default second.
    node.SetRotation(glm::angleAxis(glm::radians(_spin * dt), _spinAxis) * node.Rotation());
    if (_elapsed >= _duration && !node.IsDestroyPending()) GetRuntime().Destroy(&node);
}

}  // namespace New::Detail
