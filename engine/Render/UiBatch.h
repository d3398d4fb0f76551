#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/Render/TextureRun.h"
#include "engine/Render/VertexBufferRing.h"

namespace Engine::Render {

// The 2D quads of a frame as triangles for the UI program, gathered on the CPU, in groups
// (one a canvas). Consecutive quads of a group with the same texture share one draw call.
// Each group has vertex buffers of its own, written only when its quads differ from the
// last frame's: an unchanged canvas draws again from the buffer it has, so neither we nor
// the driver copy or allocate anything for it, whatever the other canvases do.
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
    // The quads from here on make the next group.
    void BeginGroup();
    // Corners in order around the quad (top-left, top-right, bottom-right, bottom-left).
    void Quad(const glm::vec2 (&corners)[4], const glm::vec2 (&uv)[4], const glm::vec4& color,
              const glm::vec4& outline, float kind, unsigned texture);
    bool Empty() const { return _vertices.empty(); }
    size_t QuadCount() const { return _vertices.size() / 6; }
    // Uploads what changed and draws with whatever program is in use; returns the draw calls.
    int Draw();
    // How many groups' vertex buffers the last Draw wrote (their quads changed).
    int GroupsWritten() const { return _groupsWritten; }
    bool Uploaded() const { return _groupsWritten > 0; }
    void Release();

private:
    struct Group {
        size_t first = 0;  // in _vertices
        size_t count = 0;
        std::vector<TextureRun> runs;  // from the group's own first vertex
    };
    // What a group's buffer last written holds, and its buffers.
    struct Drawn {
        Drawn();
        std::vector<Vertex> vertices;
        VertexBufferRing ring;
    };

    std::vector<Vertex> _vertices;
    std::vector<Group> _groups;  // the first _groupCount are this frame's; the rest keep room
    size_t _groupCount = 0;
    std::vector<std::unique_ptr<Drawn>> _drawn;  // by group index
    int _groupsWritten = 0;
};

}  // namespace Engine::Render
