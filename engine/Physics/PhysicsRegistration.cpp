#include "engine/Physics/PhysicsRegistration.h"

#include "engine/Runtime.h"

namespace Engine::Physics {
void RegisterTypes(Runtime&) {}
}  // namespace Engine::Physics
