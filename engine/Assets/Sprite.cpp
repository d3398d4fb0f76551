#include "engine/Assets/Sprite.h"

#include <stb_image.h>

#include "engine/Core/ContentError.h"

namespace Engine::Assets {

void Sprite::ReadFile(const std::filesystem::path& png) {
    _file = png;
    int channels = 0;
    if (!stbi_info(png.string().c_str(), &_width, &_height, &channels))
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
    unsigned char* data = stbi_load(_file.string().c_str(), &w, &h, &channels, 4);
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
