#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/Core/Asset.h"

namespace Engine::Assets {

// A picture from a PNG under content/. Its size is read at load (the UI needs native sizes
// headless); the pixels are decoded when first asked for.
class Sprite : public Asset {
public:
    void ReadFile(const std::filesystem::path& png);
    static std::unique_ptr<Sprite> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    // Replaces the picture in place (re-rendered text), bumping Version so it is uploaded again.
    void SetPixels(int width, int height, std::vector<uint8_t> rgba);

    int Width() const { return _width; }
    int Height() const { return _height; }
    glm::vec2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    // RGBA8, rows from the top; empty if the file could not be decoded.
    const std::vector<uint8_t>& Pixels();
    // Bumped whenever the pixels change, so a renderer knows to upload again.
    uint32_t Version() const { return _version; }

private:
    std::filesystem::path _file;
    int _width = 0;
    int _height = 0;
    bool _decoded = false;
    std::vector<uint8_t> _pixels;
    uint32_t _version = 1;
};

}  // namespace Engine::Assets
