#pragma once

namespace Engine {
class Runtime;
}

namespace Construct {
// Registers this folder's component types; RegisterGameTypes calls it.
void RegisterTypes(Engine::Runtime& runtime);
}  // namespace Construct
