#pragma once
#include <cstddef>

namespace Engine::Render {

// A few vertex buffers taken in turn: the one written was last drawn from some frames ago, so
// writing it never waits for draws still in flight, and each keeps its store (grown when too
// small) instead of taking a new one every write.
class VertexBufferRing {
public:
    // Sets the vertex attributes of the bound buffer; called once per buffer.
    using Layout = void (*)();

    explicit VertexBufferRing(Layout layout) : _layout(layout) {}
    ~VertexBufferRing() { Release(); }
    VertexBufferRing(const VertexBufferRing&) = delete;
    VertexBufferRing& operator=(const VertexBufferRing&) = delete;

    // Writes the vertices into the next buffer and leaves it bound for drawing.
    void Write(const void* vertices, size_t bytes);
    // Binds the buffer last written again; false when none was written.
    bool BindLast();
    void Release();

private:
    static constexpr int kBuffers = 3;
    struct Buffer {
        unsigned vao = 0;
        unsigned vbo = 0;
        size_t capacity = 0;
    };

    Layout _layout;
    Buffer _buffers[kBuffers];
    int _current = -1;  // the buffer last written
};

}  // namespace Engine::Render
