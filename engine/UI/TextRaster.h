#pragma once
#include <cstdint>
#include <vector>

namespace Engine::UI {

// Rendered text: white RGBA8 pixels, rows from the top, coverage in alpha (tinted when drawn).
struct TextRaster {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace Engine::UI
