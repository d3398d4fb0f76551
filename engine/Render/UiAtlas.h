#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "engine/Core/Object.h"

namespace Engine {
namespace Assets {
class Sprite;
}
}  // namespace Engine

namespace Engine::Render {

// One texture holding the pictures the 2D passes draw (sprites, text, plain white), so a
// whole UI is drawn from one texture in as few draw calls as its order allows. Pictures are
// placed on shelves as they are first drawn, each with its edge pixels repeated around it, so
// linear filtering at an edge reads what the picture's own texture would (clamped). A picture
// whose pixels change goes up again where it is when it still fits its place. When the atlas
// is full it is emptied and filled again from what is drawn next; a picture larger than it
// stays out (its caller draws it from a texture of its own).
class UiAtlas {
public:
    static constexpr int kSize = 2048;

    // Where a picture lies in the atlas, in texture coordinates.
    struct Place {
        glm::vec2 origin{0.0f};
        glm::vec2 extent{0.0f};
        glm::vec2 Map(glm::vec2 uv) const { return origin + uv * extent; }
    };

    UiAtlas() = default;
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    // The picture's place, uploading it first when it is new or changed; a null sprite is
    // plain white. False when it cannot be placed: too large, undecodable, or the atlas is
    // full. A full atlas is emptied when `mayEmpty` (TakeEmptied() then says so once, and the
    // places given out before are gone).
    bool Find(Assets::Sprite* sprite, Place& place, bool mayEmpty = true);
    bool TakeEmptied();
    unsigned Texture();
    // Forgets the pictures of sprites that are gone (their room comes back when emptied).
    void Sweep();
    void Release();

private:
    struct Slot {
        int x = 0, y = 0, width = 0, height = 0;  // the room, gutters included
    };
    struct Entry {
        ObjectHandle handle;
        uint32_t version = 0;
        Slot slot;
        int width = 0;  // the picture in its slot
        int height = 0;
    };
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    void Create();
    void Empty();
    bool Allocate(int width, int height, Slot& slot);
    void Upload(const Slot& slot, int width, int height, const uint8_t* rgba);
    static Place PlaceOf(const Slot& slot, int width, int height);

    unsigned _texture = 0;
    std::unordered_map<const Assets::Sprite*, Entry> _entries;
    std::vector<Shelf> _shelves;
    Slot _white;
    bool _emptied = false;
    std::vector<uint8_t> _padded;  // a picture with its gutter, kept between uploads
};

}  // namespace Engine::Render
