#include "engine/Render/UnlitBatch.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace Engine::Render {

UnlitBatch::~UnlitBatch() {
    Release();
}

void UnlitBatch::Release() {
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    _vbo = _vao = 0;
    _capacity = 0;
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

int UnlitBatch::Draw() {
    if (_vertices.empty()) return 0;
    if (!_vao) {
        glGenVertexArrays(1, &_vao);
        glGenBuffers(1, &_vbo);
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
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
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const size_t bytes = _vertices.size() * sizeof(Vertex);
    // The store grows (twice what is asked) and is then only written into: a new store each
    // frame would cost the driver an allocation of its size every frame.
    if (bytes > _capacity) {
        _capacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
    for (const Run& r : _runs) {
        glBindTexture(GL_TEXTURE_2D, r.texture);
        glDrawArrays(GL_TRIANGLES, r.first, r.count);
    }
    return static_cast<int>(_runs.size());
}

}  // namespace Engine::Render
