#include "engine/Render/UnlitBatch.h"

#include <cstddef>

#include "engine/Render/GlFunctions.h"

namespace Engine::Render {

UnlitBatch::~UnlitBatch() {
    Release();
}

void UnlitBatch::Release() {
    for (Buffer& b : _buffers) {
        if (b.vbo) glDeleteBuffers(1, &b.vbo);
        if (b.vao) glDeleteVertexArrays(1, &b.vao);
        b = Buffer{};
    }
}

void UnlitBatch::Clear() {
    _vertices.clear();
    _runs.clear();
}

void UnlitBatch::Quad(const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4],
                      const glm::vec4& color, unsigned texture) {
    if (_runs.empty() || _runs.back().texture != texture)
        _runs.push_back({texture, static_cast<int>(_vertices.size()), 0});
    for (int i : {0, 1, 2, 0, 2, 3}) _vertices.push_back({corners[i], uv[i], color});
    _runs.back().count += 6;
}

void UnlitBatch::Prepare(Buffer& b) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
}

int UnlitBatch::Draw() {
    if (_vertices.empty()) return 0;
    Buffer& b = _buffers[_next];
    _next = (_next + 1) % kBuffers;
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
    for (const Run& r : _runs) {
        glBindTexture(GL_TEXTURE_2D, r.texture);
        glDrawArrays(GL_TRIANGLES, r.first, r.count);
    }
    return static_cast<int>(_runs.size());
}
}  // namespace Engine::Render
