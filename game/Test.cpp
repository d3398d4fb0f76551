/*
 * Moves a rigid body at a constant speed along +Z and turns it back towards the identity rotation,
 * both scaled by the fixed step.
 */
#include "Test.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace {

// `from` turned towards `to` by at most `maxDegrees`.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    // The shorter way round: q and -q are the same turn.
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(from, to)));
    const float angle = glm::degrees(2.0f * std::acos(cosHalf));
    // A zero angle has to leave here, since a negative limit would otherwise carry it into a
    // division by zero.
    if (angle <= maxDegrees || angle == 0.0f) return to;
    // With 90 degrees left and a limit of 9 the fraction is 0.1; a negative limit gives 0 and
    // leaves the rotation at `from`.
    return glm::slerp(from, to, std::max(0.0f, maxDegrees) / angle);
}

}  // namespace

void Test::OnStart() {
    rb = GetNode().GetComponent<Engine::Physics::RigidBody>();
}

void Test::OnPhysicsStep() {
    if (!rb) return;
    const float step = GetRuntime().GetTime().fixedDeltaTime;
    rb->MovePosition(GetNode().Position() + glm::vec3(0.0f, 0.0f, 1.0f) * _speed * step);
    rb->MoveRotation(
        RotateTowards(rb->Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), _rotationSpeed * step));
}

void Test::Describe(Engine::Fields& f) {
    f("_rotationSpeed", _rotationSpeed)("_speed", _speed);
}
