#pragma once

namespace Engine {
class Runtime;
}

namespace App {
// Registers every engine and game component and asset type with the runtime, and the
// scene build list from content/Scenes/BuildList.json when it exists.
void RegisterGame(Engine::Runtime& runtime);
// Reads content/Scenes/BuildList.json ({"scenes":["Scenes/Boot",...]}) into the scene manager.
void LoadBuildList(Engine::Runtime& runtime);
}  // namespace App
