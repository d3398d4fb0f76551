#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace Engine::Render {

// Coloured, textured triangles gathered on the CPU and drawn with one upload per frame: the
// 2D quads and the particles. Consecutive quads with the same texture share one draw call.
class UnlitBatch {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };

    UnlitBatch() = default;
    ~UnlitBatch();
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
    struct Run {
        unsigned texture;
        int first;
        int count;
    };
    std::vector<Vertex> _vertices;
    std::vector<Run> _runs;
    unsigned _vao = 0;
    unsigned _vbo = 0;
    size_t _capacity = 0;
};

}  // namespace Engine::Render
