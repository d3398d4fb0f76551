#pragma once

namespace Engine {
class Runtime;
}

// Registers the game's component and asset types with the runtime: each folder (namespace)
// registers its own in its <Folder>Registration.cpp, called from here; the classes at the
// top of game/ are registered here.
void RegisterGameTypes(Engine::Runtime& runtime);
