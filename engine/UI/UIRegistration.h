#pragma once

namespace Engine {
class Runtime;
}

namespace Engine::UI {
// Registers this module's component and asset types, and its runtime system where it has one.
void RegisterTypes(Runtime& runtime);
}  // namespace Engine::UI
