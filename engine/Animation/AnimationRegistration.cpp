#include "engine/Animation/AnimationRegistration.h"

#include "engine/Runtime.h"

namespace Engine::Animation {
void RegisterTypes(Runtime&) {}
}  // namespace Engine::Animation
