#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Core/Asset.h"

namespace Engine::Audio {

// A sound under content/, loaded by path like every asset: "Sounds/Tap" is
// content/Sounds/Tap.wav (or .ogg). The file is checked and kept as it is at load; the mixer
// decodes it into its own format the first time it plays.
class Sound : public Asset {
public:
    SCRAPDASH_TYPE_NAME("Sound");

    // A sound file is small; a bigger one is a mistake, not something to read whole.
    static constexpr size_t kMaxBytes = size_t{8} << 20;

    static std::unique_ptr<Sound> ReadFile(const std::filesystem::path& file,
                                           const std::string& path);
    // A sound made in code (tests): the bytes of a WAV file.
    static std::unique_ptr<Sound> FromWav(std::string bytes, const std::string& path);

    const std::string& Bytes() const { return _bytes; }

private:
    std::string _bytes;
};

}  // namespace Engine::Audio
