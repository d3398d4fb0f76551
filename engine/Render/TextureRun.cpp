/*
 * Groups a batch's quads into runs of one texture, in drawing order, and draws each run with one
 * call.
 */
#include "engine/Render/TextureRun.h"

#include "engine/Render/GlFunctions.h"

namespace Engine::Render {

void AddQuadRun(std::vector<TextureRun>& runs, unsigned texture, int first) {
    // Quads must arrive with consecutive vertices: textures A, A, B at 0, 6, 12 become runs of 12
    // and 6 vertices.
    if (runs.empty() || runs.back().texture != texture) runs.push_back({texture, first, 0});
    runs.back().count += 6;
}

int DrawTextureRuns(const std::vector<TextureRun>& runs) {
    for (const TextureRun& r : runs) {
        glBindTexture(GL_TEXTURE_2D, r.texture);
        glDrawArrays(GL_TRIANGLES, r.first, r.count);
    }
    return static_cast<int>(runs.size());
}

}  // namespace Engine::Render
