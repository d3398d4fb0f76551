/*
 * Makes the body, collider and joint types known to the runtime and adds the physics world as a
 * system, where PhysicsWorld::Of looks it up.
 */
#include "engine/Physics/PhysicsRegistration.h"

#include <memory>

#include "engine/Core/Runtime.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Joint.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/RigidBody.h"

namespace Engine::Physics {

void RegisterTypes(Runtime& runtime) {
    runtime.Registry().Register<RigidBody>();
    runtime.Registry().Register<BoxCollider>();
    runtime.Registry().Register<Joint>();
    runtime.AddSystem(std::make_unique<PhysicsWorld>(runtime));
}

}  // namespace Engine::Physics
