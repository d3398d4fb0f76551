#include "engine/Render/UiBatch.h"

#include <cstddef>

#include "engine/Render/GlFunctions.h"

namespace Engine::Render {

UiBatch::~UiBatch() {
    Release();
}

void UiBatch::Release() {
    for (Buffer& b : _buffers) {
        if (b.vbo) glDeleteBuffers(1, &b.vbo);
        if (b.vao) glDeleteVertexArrays(1, &b.vao);
        b = Buffer{};
    }
    _current = -1;
    _drawnVertices.clear();
}

void UiBatch::Clear() {
    _vertices.clear();
    _runs.clear();
}

void UiBatch::Quad(const glm::vec2 (&corners)[4], const glm::vec2 (&uv)[4], const glm::vec4& color,
                   const glm::vec4& outline, float kind, unsigned texture) {
    if (_runs.empty() || _runs.back().texture != texture)
        _runs.push_back({texture, static_cast<int>(_vertices.size()), 0});
    for (int i : {0, 1, 2, 0, 2, 3}) _vertices.push_back({corners[i], uv[i], color, outline, kind});
    _runs.back().count += 6;
}

void UiBatch::Prepare(Buffer& b) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    for (unsigned i = 0; i < 5; ++i) glEnableVertexAttribArray(i);
    auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, color)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, outline)));
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, kind)));
}

int UiBatch::Draw() {
    _uploaded = false;
    if (_vertices.empty()) return 0;
    if (_current < 0 || _vertices != _drawnVertices) {
        _current = (_current + 1) % kBuffers;
        Buffer& b = _buffers[_current];
        if (!b.vao) Prepare(b);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        const size_t bytes = _vertices.size() * sizeof(Vertex);
        if (bytes > b.capacity) {
            b.capacity = bytes * 2;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.capacity), nullptr,
                         GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
        _drawnVertices = _vertices;
        _uploaded = true;
    } else {
        glBindVertexArray(_buffers[_current].vao);
    }
    for (const Run& r : _runs) {
        glBindTexture(GL_TEXTURE_2D, r.texture);
        glDrawArrays(GL_TRIANGLES, r.first, r.count);
    }
    return static_cast<int>(_runs.size());
}

}  // namespace Engine::Render
