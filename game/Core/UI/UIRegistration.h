#pragma once

namespace Engine {
class Runtime;
}

namespace Core::UI {
// Registers the screens' component types; RegisterGameTypes calls it.
void RegisterTypes(Engine::Runtime& runtime);
}  // namespace Core::UI
