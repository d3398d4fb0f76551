#pragma once

namespace Engine {
class Runtime;
}

namespace Core {
// Registers this folder's component and asset types; RegisterGameTypes calls it.
void RegisterTypes(Engine::Runtime& runtime);
}  // namespace Core
