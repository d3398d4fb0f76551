/*
 * Forwards a one-off ray cast to the runtime's physics world; a runtime without physics gives the
 * same empty result as a ray that meets nothing.
 */
#include "engine/Physics/Raycast.h"

#include "engine/Core/Runtime.h"
#include "engine/Physics/PhysicsWorld.h"

namespace Engine::Physics {

std::optional<RaycastHit> Raycast(Runtime& runtime, const glm::vec3& origin,
                                  const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                                  TriggerQuery triggers) {
    PhysicsWorld* world = PhysicsWorld::Of(runtime);
    if (!world) return std::nullopt;
    return world->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

}  // namespace Engine::Physics
