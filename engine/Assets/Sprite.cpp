#include "engine/Assets/Sprite.h"

#include <stb_image.h>

#include <cstdint>
#include <string>

#include "engine/Core/ContentError.h"
#include "engine/Core/ReadRegularFile.h"

namespace Engine::Assets {

namespace {

// A picture of 8192 x 8192 compresses far below this; more is not a picture of ours.
constexpr size_t kMaxPngBytes = size_t{64} << 20;

}  // namespace

void Sprite::ReadFile(const std::filesystem::path& png) {
    _file = png;
    int channels = 0;
    std::string bytes, problem;
    if (!ReadRegularFile(png, kMaxPngBytes, bytes, problem))
        throw ContentError(Path() + ".png", "", problem);
    if (bytes.size() > static_cast<size_t>(INT32_MAX) ||
        !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                               static_cast<int>(bytes.size()), &_width, &_height, &channels))
        throw ContentError(Path() + ".png", "", "is not a readable PNG");
    // Decoding allocates width x height x 4 bytes: a damaged header must not ask for gigabytes.
    constexpr int kMaxSide = 8192;
    if (_width <= 0 || _height <= 0 || _width > kMaxSide || _height > kMaxSide)
        throw ContentError(Path() + ".png", "", "is larger than 8192 pixels a side");
}

std::unique_ptr<Sprite> Sprite::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto s = std::make_unique<Sprite>();
    s->_width = width;
    s->_height = height;
    s->_pixels = std::move(rgba);
    s->_decoded = true;
    return s;
}

void Sprite::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    _width = width;
    _height = height;
    _pixels = std::move(rgba);
    _decoded = true;
    ++_version;
}

const std::vector<uint8_t>& Sprite::Pixels() {
    if (_decoded) return _pixels;
    _decoded = true;
    int w = 0, h = 0, channels = 0;
    std::string bytes, problem;
    unsigned char* data = nullptr;
    // Read as at load: a file swapped since for a FIFO or a device must not hang the frame.
    if (ReadRegularFile(_file, kMaxPngBytes, bytes, problem))
        data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                     static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (data) {
        _pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
        _width = w;
        _height = h;
        stbi_image_free(data);
    }
    ++_version;
    return _pixels;
}

}  // namespace Engine::Assets
