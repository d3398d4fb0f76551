#pragma once

namespace Engine {
class Runtime;
}

namespace Player {
// Registers this folder's component types; RegisterGameTypes calls it.
void RegisterTypes(Engine::Runtime& runtime);
}  // namespace Player
