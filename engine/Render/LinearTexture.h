#pragma once
#include <cstdint>

namespace Engine::Render {

// A new RGBA8 texture, filtered linearly and clamped at its edges, bound; `rgba` (rows from
// the top, tightly packed) may be null to leave it unfilled.
unsigned MakeLinearTexture(int width, int height, const uint8_t* rgba);

}  // namespace Engine::Render
