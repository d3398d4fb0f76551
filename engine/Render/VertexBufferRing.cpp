/*
 * Steps to the next buffer on each write, making its GL objects on first use and growing its store
 * on demand.
 */
#include "engine/Render/VertexBufferRing.h"

#include "engine/Render/GlFunctions.h"

namespace Engine::Render {

void VertexBufferRing::Write(const void* vertices, size_t bytes) {
    _current = (_current + 1) % kBuffers;
    Buffer& b = _buffers[_current];
    if (!b.vao) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        // Attribute pointers record the array buffer bound at this moment, so both binds above
        // must come first.
        _layout();
    }
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    if (bytes > b.capacity) {
        // Room for twice the need: a write of 1000 bytes makes 2000, and later ones up to 2000
        // reuse it.
        b.capacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.capacity), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices);
}

bool VertexBufferRing::BindLast() {
    if (_current < 0) return false;
    glBindVertexArray(_buffers[_current].vao);
    return true;
}

void VertexBufferRing::Release() {
    for (Buffer& b : _buffers) {
        if (b.vbo) glDeleteBuffers(1, &b.vbo);
        if (b.vao) glDeleteVertexArrays(1, &b.vao);
        b = Buffer{};
    }
    _current = -1;
}

}  // namespace Engine::Render
