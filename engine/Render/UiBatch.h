#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Render/TextureRun.h"
#include "engine/Render/VertexBufferRing.h"

namespace Engine::Render {

// The 2D quads of a frame as triangles for the UI program, gathered on the CPU. Consecutive
// quads with the same texture share one draw call. The vertex buffer is written only when
// the quads differ from the last frame's: an unchanged UI draws again from the buffer it has,
// so neither we nor the driver copy or allocate anything for it.
class UiBatch {
public:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec4 outline;
        float kind;
        friend bool operator==(const Vertex&, const Vertex&) = default;
    };

    UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    void Clear();
    // Corners in order around the quad (top-left, top-right, bottom-right, bottom-left).
    void Quad(const glm::vec2 (&corners)[4], const glm::vec2 (&uv)[4], const glm::vec4& color,
              const glm::vec4& outline, float kind, unsigned texture);
    bool Empty() const { return _vertices.empty(); }
    size_t QuadCount() const { return _vertices.size() / 6; }
    // Uploads what changed and draws with whatever program is in use; returns the draw calls.
    int Draw();
    // Whether the last Draw wrote the vertex buffer.
    bool Uploaded() const { return _uploaded; }
    void Release();

private:
    std::vector<Vertex> _vertices;
    std::vector<TextureRun> _runs;
    std::vector<Vertex> _drawnVertices;  // what the buffer last written holds
    VertexBufferRing _ring;
    bool _uploaded = false;
};

}  // namespace Engine::Render
