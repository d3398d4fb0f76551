#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/Core/Object.h"

namespace Engine {
namespace Assets {
class Sprite;
}
}  // namespace Engine

namespace Engine::Render {

// GL textures of sprites, uploaded on first use and again whenever a sprite's version moves
// on. An entry dies with its sprite (a label's text picture, say), even if another sprite
// later takes the same address.
class SpriteTextures {
public:
    SpriteTextures() = default;
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // Plain white for a null or undecodable sprite, so colour alone shows.
    unsigned Get(Assets::Sprite* sprite);
    unsigned White();
    // A soft round dot, for particles.
    unsigned Dot();
    // Frees the textures of sprites that are gone.
    void Sweep();
    void Release();

private:
    struct Entry {
        ObjectHandle handle;
        unsigned texture = 0;
        uint32_t version = 0;
        int width = 0;
        int height = 0;
    };
    void Upload(Entry& entry, Assets::Sprite& sprite);

    std::unordered_map<const Assets::Sprite*, Entry> _entries;
    unsigned _white = 0;
    unsigned _dot = 0;
};

}  // namespace Engine::Render
