#pragma once

namespace Engine {
class Runtime;
}

namespace App {
// Registers every engine module and game type with the runtime, and reads the content's
// scene build list.
void RegisterGame(Engine::Runtime& runtime);
}  // namespace App
