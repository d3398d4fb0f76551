#pragma once

namespace Engine {

class Runtime;

// Registers every engine module with the runtime: the pointer first, so every later system
// reads this frame's input, then Render, UI, Physics and Animation. A runtime that plays
// content also reads its build list (BuildList::Load); the game adds its own types after.
void RegisterModules(Runtime& runtime);

}  // namespace Engine
