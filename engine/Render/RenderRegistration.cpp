#include "engine/Render/RenderRegistration.h"

#include "engine/Runtime.h"

namespace Engine::Render {
void RegisterTypes(Runtime&) {}
}  // namespace Engine::Render
