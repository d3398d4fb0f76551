/*
 * Packs sprite pictures into one square texture and answers where each lies. Find creates the
 * texture if needed, reuses an entry whose handle and version still match, and otherwise takes
 * room from Allocate and copies the pixels in through Upload. Room is handed out left to right on
 * shelves and is never given back singly; only Empty or Release clears the shelves. Emptying voids
 * places handed out earlier, which callers learn from TakeEmptied.
 */
#include "engine/Render/UiAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/Assets/Sprite.h"
#include "engine/Render/GlFunctions.h"
#include "engine/Render/LinearTexture.h"

namespace Engine::Render {

namespace {
// Texels of repeated edge on each side of a picture.
constexpr int kGutter = 1;
// Room is rounded up, so text that changes a little goes up again in the place it has.
int RoundUp(int n, int step) {
    // For example, 33 in steps of 16 gives 48 / 16 * 16 = 48, while 32 stays 32.
    return (n + step - 1) / step * step;
}
}  // namespace

UiAtlas::~UiAtlas() {
    Release();
}

void UiAtlas::Release() {
    if (_texture) glDeleteTextures(1, &_texture);
    _texture = 0;
    _entries.clear();
    _shelves.clear();
}

void UiAtlas::Create() {
    _texture = MakeLinearTexture(kSize, kSize, nullptr);
    Empty();
    // Empty raised the flag, but a new texture has no earlier places to void.
    _emptied = false;
}

void UiAtlas::Empty() {
    _entries.clear();
    _shelves.clear();
    _emptied = true;
    // Plain white first, so colour alone always has a place.
    const uint8_t white[4] = {255, 255, 255, 255};
    Allocate(2, 2, _white);
    Upload(_white, 1, 1, white);
}

unsigned UiAtlas::Texture() {
    if (!_texture) Create();
    return _texture;
}

bool UiAtlas::TakeEmptied() {
    const bool was = _emptied;
    _emptied = false;
    return was;
}

// Skips the gutter, so the place covers the picture alone: a picture 30 wide in a slot at x = 0
// starts at 1/2048 and spans 30/2048.
UiAtlas::Place UiAtlas::PlaceOf(const Slot& slot, int width, int height) {
    const float k = 1.0f / static_cast<float>(kSize);
    return {glm::vec2(slot.x + kGutter, slot.y + kGutter) * k, glm::vec2(width, height) * k};
}

bool UiAtlas::Find(Assets::Sprite* sprite, Place& place, bool mayEmpty) {
    // Must come first: creating the texture clears the entries and places the white that a null
    // sprite uses.
    Texture();
    if (!sprite) {
        place = PlaceOf(_white, 1, 1);
        place.origin += place.extent * 0.5f;  // the middle of the texel: no neighbour bleeds in
        place.extent = glm::vec2(0.0f);
        return true;
    }
    auto it = _entries.find(sprite);
    if (it != _entries.end() && it->second.handle != sprite->Handle()) {
        _entries.erase(it);  // a new sprite where a dead one was; its room is lost till emptied
        it = _entries.end();
    }
    const auto& pixels = sprite->Pixels();  // decoding bumps the version: read it after
    const int w = sprite->Width(), h = sprite->Height();
    if (w <= 0 || h <= 0 || pixels.size() < static_cast<size_t>(w) * h * 4) return false;
    if (it != _entries.end() && it->second.version == sprite->Version()) {
        place = PlaceOf(it->second.slot, w, h);
        return true;
    }
    const int needW = w + 2 * kGutter, needH = h + 2 * kGutter;
    // Emptying would not help a picture this large, so the atlas is left as it is. The longest
    // side that fits is 2046.
    if (needW > kSize || needH > kSize) return false;
    Entry entry;
    if (it != _entries.end()) entry = it->second;
    entry.handle = sprite->Handle();
    entry.version = sprite->Version();
    // A changed picture keeps its slot while it fits. One 30 wide needs 32 and gets 32; at 31 it
    // needs 33 and moves to a slot 48 wide.
    if (it == _entries.end() || needW > entry.slot.width || needH > entry.slot.height) {
        if (!Allocate(RoundUp(needW, 16), RoundUp(needH, 4), entry.slot)) {
            if (it != _entries.end()) _entries.erase(it);  // its old room holds old pixels
            // Still returns false after emptying: the sprite is not placed until Find is called
            // again.
            if (mayEmpty) Empty();
            return false;
        }
    }
    entry.width = w;
    entry.height = h;
    Upload(entry.slot, w, h, pixels.data());
    // Stored only once room was found and the pixels were sent, so a failed call leaves no entry
    // behind.
    _entries[sprite] = entry;
    place = PlaceOf(entry.slot, w, h);
    return true;
}

bool UiAtlas::Allocate(int width, int height, Slot& slot) {
    width = std::min(width, kSize);
    height = std::min(height, kSize);
    // The lowest shelf it fits on that wastes least of its height.
    Shelf* best = nullptr;
    for (Shelf& s : _shelves)
        if (s.height >= height && kSize - s.used >= width && (!best || s.height < best->height))
            best = &s;
    if (!best) {
        // A new shelf goes straight under the last one and keeps the height of its first picture:
        // after a shelf at y = 20 that is 16 high, the next starts at 36.
        const int top = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height;
        if (top + height > kSize) return false;
        _shelves.push_back({top, height, 0});
        best = &_shelves.back();
    }
    slot = {best->used, best->y, width, height};
    best->used += width;
    return true;
}

void UiAtlas::Upload(const Slot& slot, int width, int height, const uint8_t* rgba) {
    const int pw = width + 2 * kGutter, ph = height + 2 * kGutter;
    _padded.resize(static_cast<size_t>(pw) * ph * 4);
    for (int y = 0; y < ph; ++y) {
        // Clamping repeats the first and last rows into the gutter: with height 10, y = 0 reads
        // row 0 and y = 11 reads row 9. The loop below does the same for the columns, corners
        // included.
        const int sy = std::clamp(y - kGutter, 0, height - 1);
        uint8_t* row = &_padded[static_cast<size_t>(y) * pw * 4];
        const uint8_t* src = rgba + static_cast<size_t>(sy) * width * 4;
        std::memcpy(row + kGutter * 4, src, static_cast<size_t>(width) * 4);
        for (int g = 0; g < kGutter; ++g) {
            std::memcpy(row + g * 4, src, 4);
            std::memcpy(row + (kGutter + width + g) * 4, src + (width - 1) * 4, 4);
        }
    }
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x, slot.y, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE,
                    _padded.data());
}

void UiAtlas::Sweep() {
    std::erase_if(_entries, [](const auto& e) { return !e.second.handle.Target(); });
}

}  // namespace Engine::Render
