#include "engine/Audio/Sound.h"

#include <cstdint>

#include "engine/Core/ContentError.h"
#include "engine/Core/JsonReader.h"

namespace Engine::Audio {

namespace {

uint32_t ReadU32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

uint16_t ReadU16(const std::string& bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The header and the chunk list are checked when content loads, so a damaged WAV fails
// there and not in the middle of a level; the samples are left for the mixer to decode when
// someone can hear them (decoding them here cost every start, headless or muted too).
bool IsReadableWav(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return false;
    bool format = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = ReadU32(bytes, at + 4);
        const size_t body = at + 8;
        if (size > bytes.size() - body) return false;
        if (bytes.compare(at, 4, "fmt ") == 0) {
            if (size < 16) return false;
            const uint16_t channels = ReadU16(bytes, body + 2), bits = ReadU16(bytes, body + 14);
            format = channels >= 1 && channels <= 8 && ReadU32(bytes, body + 4) > 0 && bits > 0;
            if (!format) return false;
        } else if (bytes.compare(at, 4, "data") == 0) {
            return format && size > 0;
        }
        at = body + size + (size & 1);
    }
    return false;
}

// An Ogg Vorbis stream starts with its identification packet in the first page.
bool IsVorbis(const std::string& bytes) {
    return bytes.size() > 35 && bytes.compare(0, 4, "OggS") == 0 &&
           bytes.compare(28, 7, "\x01vorbis") == 0;
}

}  // namespace

std::unique_ptr<Sound> Sound::ReadFile(const std::filesystem::path& file, const std::string& path) {
    const std::string label = path + file.extension().string();
    std::string bytes, problem;
    if (!JsonReader::ReadFile(file, bytes, problem, kMaxBytes))
        throw ContentError(label, "", problem);
    const bool ogg = file.extension() == ".ogg";
    if (ogg ? !IsVorbis(bytes) : !IsReadableWav(bytes))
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
