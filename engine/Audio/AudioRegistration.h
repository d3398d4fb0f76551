#pragma once

namespace Engine {
class Runtime;
}

namespace Engine::Audio {

// The mixer, the sound files (.wav, .ogg) as assets, and AudioSource.
void RegisterTypes(Runtime& runtime);

}  // namespace Engine::Audio
