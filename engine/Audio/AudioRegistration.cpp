/*
 * Hooks audio into a runtime: the component type, a reader for each sound file extension, and the
 * mixer, which must be installed before an AudioSource is created because OnCreate looks it up.
 */
#include "engine/Audio/AudioRegistration.h"

#include "engine/Audio/AudioSource.h"
#include "engine/Audio/Mixer.h"
#include "engine/Audio/Sound.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/Runtime.h"

namespace Engine::Audio {

void RegisterTypes(Runtime& runtime) {
    runtime.Registry().Register<AudioSource>();
    for (const char* extension : {"wav", "ogg"})
        runtime.Assets().RegisterFileType(
            extension, [](const std::filesystem::path& file, const std::string& path) {
                return std::unique_ptr<Asset>(Sound::ReadFile(file, path));
            });
    runtime.InstallSystem<Mixer>(runtime);
}

}  // namespace Engine::Audio
