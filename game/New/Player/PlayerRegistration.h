/*
 * Declares the entry point that makes the player component known to a runtime.
 */
#pragma once

namespace Engine {
class Runtime;
}

namespace New::Player {

void RegisterTypes(Engine::Runtime& runtime);

}  // namespace New::Player
