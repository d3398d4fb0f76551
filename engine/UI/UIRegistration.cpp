#include "engine/UI/UIRegistration.h"

#include "engine/Runtime.h"

namespace Engine::UI {
void RegisterTypes(Runtime&) {}
}  // namespace Engine::UI
