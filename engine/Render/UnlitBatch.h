#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Render/TextureRun.h"
#include "engine/Render/VertexBufferRing.h"

namespace Engine::Render {

// Coloured, textured triangles gathered on the CPU and drawn with one upload per frame: the
// particles (the 2D passes have a batch of their own, UiBatch). Consecutive quads with the
// same texture share one draw call.
class UnlitBatch {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };

    UnlitBatch();
    UnlitBatch(const UnlitBatch&) = delete;
    UnlitBatch& operator=(const UnlitBatch&) = delete;

    void Clear();
    // Corners in order around the quad (top-left, top-right, bottom-right, bottom-left).
    void Quad(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4], const glm::vec4& color,
              unsigned texture);
    bool Empty() const { return _vertices.empty(); }
    size_t QuadCount() const { return _vertices.size() / 6; }
    // Uploads and draws with whatever program is in use; returns the draw calls made.
    int Draw();
    void Release();

private:
    std::vector<Vertex> _vertices;
    std::vector<TextureRun> _runs;
    VertexBufferRing _ring;
};

}  // namespace Engine::Render
