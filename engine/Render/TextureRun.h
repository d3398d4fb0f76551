#pragma once
#include <vector>

namespace Engine::Render {

// Consecutive triangles of a batch that share one texture: one draw call.
struct TextureRun {
    unsigned texture;
    int first;
    int count;
    friend bool operator==(const TextureRun&, const TextureRun&) = default;
};

// Adds six vertices (one quad) starting at `first` to the last run, or a new one.
void AddQuadRun(std::vector<TextureRun>& runs, unsigned texture, int first);
// Draws each run from the bound vertex array; returns the draw calls made.
int DrawTextureRuns(const std::vector<TextureRun>& runs);

}  // namespace Engine::Render
