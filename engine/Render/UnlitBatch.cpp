/*
 * Splits each quad into two triangles in one CPU array and notes the texture runs beside it; Draw
 * sends the whole array to the ring's next buffer and then issues the runs. Draw leaves the
 * vertices in place, so Clear has to come before the quads of a new frame.
 */
#include "engine/Render/UnlitBatch.h"

#include <cstddef>

#include "engine/Render/GlFunctions.h"

namespace Engine::Render {

namespace {

void UnlitVertexLayout() {
    using Vertex = UnlitBatch::Vertex;
    for (unsigned i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, color)));
}

}  // namespace

UnlitBatch::UnlitBatch() : _ring(UnlitVertexLayout) {}

void UnlitBatch::Release() {
    _ring.Release();
}

void UnlitBatch::Clear() {
    _vertices.clear();
    _runs.clear();
}

void UnlitBatch::Quad(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4],
                      const glm::vec4& color, unsigned texture) {
    // Must come before the six vertices are added, so that the size is this quad's first vertex: 6
    // for the second quad.
    AddQuadRun(_runs, texture, static_cast<int>(_vertices.size()));
    for (int i : {0, 1, 2, 0, 2, 3}) _vertices.push_back({corners[i], uv[i], color});
}

int UnlitBatch::Draw() {
    if (_vertices.empty()) return 0;
    _ring.Write(_vertices.data(), _vertices.size() * sizeof(Vertex));
    return DrawTextureRuns(_runs);
}

}  // namespace Engine::Render
