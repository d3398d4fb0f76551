#include "engine/Render/UiBatch.h"

#include <cstddef>

#include "engine/Render/GlFunctions.h"

namespace Engine::Render {

namespace {

void UiVertexLayout() {
    using Vertex = UiBatch::Vertex;
    for (unsigned i = 0; i < 5; ++i) glEnableVertexAttribArray(i);
    auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, color)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, outline)));
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, kind)));
}

}  // namespace

UiBatch::UiBatch() : _ring(UiVertexLayout) {}

void UiBatch::Release() {
    _ring.Release();
    _drawnVertices.clear();
}

void UiBatch::Clear() {
    _vertices.clear();
    _runs.clear();
}

void UiBatch::Quad(const glm::vec2 (&corners)[4], const glm::vec2 (&uv)[4], const glm::vec4& color,
                   const glm::vec4& outline, float kind, unsigned texture) {
    AddQuadRun(_runs, texture, static_cast<int>(_vertices.size()));
    for (int i : {0, 1, 2, 0, 2, 3}) _vertices.push_back({corners[i], uv[i], color, outline, kind});
}

int UiBatch::Draw() {
    _uploaded = false;
    if (_vertices.empty()) return 0;
    if (_vertices != _drawnVertices || !_ring.BindLast()) {
        _ring.Write(_vertices.data(), _vertices.size() * sizeof(Vertex));
        _drawnVertices = _vertices;
        _uploaded = true;
    }
    return DrawTextureRuns(_runs);
}

}  // namespace Engine::Render
