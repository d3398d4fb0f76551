/*
 * Keeps one GL texture per sprite, keyed by address and guarded by the sprite's handle, plus two
 * built-in textures made on first request. Get finds or makes the entry, lets the sprite decode,
 * and uploads only when the versions differ, falling back to white when there is nothing to show.
 * Sweep drops entries whose sprite is gone. Deleting textures needs the GL context to be current,
 * at destruction too.
 */
#include "engine/Render/SpriteTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Assets/Sprite.h"
#include "engine/Render/GlFunctions.h"
#include "engine/Render/LinearTexture.h"

namespace Engine::Render {

SpriteTextures::~SpriteTextures() {
    Release();
}

void SpriteTextures::Release() {
    for (auto& [sprite, entry] : _entries) glDeleteTextures(1, &entry.texture);
    _entries.clear();
    if (_white) glDeleteTextures(1, &_white);
    if (_dot) glDeleteTextures(1, &_dot);
    // Zeroed names make White and Dot build their textures again if asked after a release.
    _white = _dot = 0;
}

unsigned SpriteTextures::White() {
    if (!_white) {
        const uint8_t white[4] = {255, 255, 255, 255};
        _white = MakeLinearTexture(1, 1, white);
    }
    return _white;
}

unsigned SpriteTextures::Dot() {
    if (_dot) return _dot;
    constexpr int n = 32;
    std::vector<uint8_t> px(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Samples at pixel centres and maps them to -1..1: pixel 0 gives about -0.97, pixel 31
            // about 0.97.
            const float dx = (x + 0.5f) / n * 2.0f - 1.0f, dy = (y + 0.5f) / n * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Opaque out to two thirds of the radius, then fading to nothing at the rim: r = 0.5
            // gives 1.5, clamped to 1, and r = 0.8 gives about 0.6.
            const float a = std::clamp((1.0f - r) * 3.0f, 0.0f, 1.0f);
            px[(y * n + x) * 4 + 3] = static_cast<uint8_t>(a * 255.0f);
        }
    _dot = MakeLinearTexture(n, n, px.data());
    return _dot;
}

unsigned SpriteTextures::Get(Assets::Sprite* sprite) {
    if (!sprite) return White();
    auto it = _entries.find(sprite);
    // The key is only an address, which a later sprite can reuse; the handle tells the two apart.
    if (it != _entries.end() && it->second.handle != sprite->Handle()) {
        glDeleteTextures(1, &it->second.texture);  // a new sprite where a dead one was
        _entries.erase(it);
        it = _entries.end();
    }
    if (it == _entries.end()) {
        it = _entries.emplace(sprite, Entry{}).first;
        it->second.handle = sprite->Handle();
    }
    Entry& entry = it->second;
    const auto& pixels = sprite->Pixels();  // decoding bumps the version: read it after
    if (entry.version != sprite->Version()) Upload(entry, *sprite);
    return entry.texture && !pixels.empty() ? entry.texture : White();
}

void SpriteTextures::Upload(Entry& entry, Assets::Sprite& sprite) {
    // Recorded before the size check, so pixels that cannot be used are not tried again until the
    // version moves.
    entry.version = sprite.Version();
    const auto& pixels = sprite.Pixels();
    const int w = sprite.Width(), h = sprite.Height();
    if (pixels.size() < static_cast<size_t>(w) * h * 4 || w <= 0 || h <= 0) return;
    // At an unchanged size the pixels are replaced in the existing storage and the texture keeps
    // its name.
    if (entry.texture && entry.width == w && entry.height == h) {
        glBindTexture(GL_TEXTURE_2D, entry.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return;
    }
    if (entry.texture) glDeleteTextures(1, &entry.texture);
    entry.texture = MakeLinearTexture(w, h, pixels.data());
    entry.width = w;
    entry.height = h;
}

void SpriteTextures::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.handle.Target()) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.texture);
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = _entries.erase(it);
    }
}

}  // namespace Engine::Render
