#pragma once

namespace Engine {
class Runtime;
}

// Registers the game's component and asset types with the runtime.
void RegisterGameTypes(Engine::Runtime& runtime);
