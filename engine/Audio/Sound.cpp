#include "engine/Audio/Sound.h"

#include <SDL.h>

#include "engine/Core/ContentError.h"
#include "engine/Core/JsonReader.h"

namespace Engine::Audio {

namespace {

// SDL reads the header and the samples without an audio device: a damaged WAV fails here,
// when content loads, and not in the middle of a level.
bool IsReadableWav(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return false;
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    const bool ok = SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length) != nullptr && length > 0;
    SDL_FreeWAV(buffer);
    return ok;
}

}  // namespace

std::unique_ptr<Sound> Sound::ReadFile(const std::filesystem::path& file, const std::string& path) {
    const std::string label = path + file.extension().string();
    std::string bytes, problem;
    if (!JsonReader::ReadFile(file, bytes, problem, kMaxBytes))
        throw ContentError(label, "", problem);
    const bool ogg = file.extension() == ".ogg";
    if (ogg ? bytes.compare(0, 4, "OggS") != 0 : !IsReadableWav(bytes))
        throw ContentError(label, "", ogg ? "is not an Ogg file" : "is not a readable WAV file");
    auto sound = std::make_unique<Sound>();
    sound->SetPath(path);
    sound->_bytes = std::move(bytes);
    return sound;
}

std::unique_ptr<Sound> Sound::FromWav(std::string bytes, const std::string& path) {
    if (!IsReadableWav(bytes)) throw ContentError(path, "", "is not a readable WAV file");
    auto sound = std::make_unique<Sound>();
    sound->SetPath(path);
    sound->_bytes = std::move(bytes);
    return sound;
}

}  // namespace Engine::Audio
