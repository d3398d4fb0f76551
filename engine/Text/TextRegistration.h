#pragma once

namespace Engine {
class Runtime;
}

namespace Engine::Text {

// The language service and its watcher.
void RegisterTypes(Runtime& runtime);

}  // namespace Engine::Text
