#pragma once

namespace Engine {
class Runtime;
}

// Registers the game's small UI components (RotateUI, ShowFPS) with the runtime.
void RegisterUiGameTypes(Engine::Runtime& runtime);
