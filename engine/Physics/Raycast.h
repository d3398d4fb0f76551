#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "engine/Core/Ref.h"

namespace Engine {
class Node;
class Runtime;
}  // namespace Engine

namespace Engine::Physics {

class BoxCollider;
class RigidBody;

constexpr uint32_t AllLayers = 0xFFFFFFFFu;

// Whether a query meets trigger volumes. Weapons looking for obstacles and enemies, whose
// volumes are triggers, ask for Collide.
enum class TriggerQuery { Ignore, Collide };

struct RaycastHit {
    Ref<BoxCollider> collider;
    Ref<RigidBody> rigidBody;  // the body the collider belongs to, if any
    Ref<Node> node;            // the body's node, or the collider's own node when it has none
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// The nearest collider along the ray within maxDistance whose node's layer is in layerMask.
// A ray that starts inside a collider does not hit that collider. It looks the world up on
// each call: code that casts every step keeps PhysicsWorld::Of and calls its Raycast.
std::optional<RaycastHit> Raycast(Runtime& runtime, const glm::vec3& origin,
                                  const glm::vec3& direction, float maxDistance,
                                  uint32_t layerMask = AllLayers,
                                  TriggerQuery triggers = TriggerQuery::Ignore);

}  // namespace Engine::Physics
