#pragma once
#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "engine/Render/DrawList2D.h"

namespace Engine::UI {

// The part of the screen that the masks above a node leave visible: the intersection of
// their rects, each a convex quad on screen. Quads are cut on the CPU, so the renderer
// draws them as any other and batches stay whole. Scratch buffers are kept between frames:
// clipping allocates nothing once they have grown.
class ClipRegion {
public:
    // A mask's screen corners, in order around the rect (either way round).
    void Push(const std::array<glm::vec2, 4>& corners);
    void Pop();
    size_t Depth() const { return _counts.size(); }
    void Clear();

    // Cuts quads[from..] to the region in place, keeping their order: a quad inside stays
    // as it is, one outside goes, one across the edge becomes the quads of its visible part.
    void Clip(std::vector<Render::UiQuad>& quads, size_t from);

private:
    // Inside where dot(normal, p) >= offset.
    struct Plane {
        glm::vec2 normal;
        float offset;
        float Distance(glm::vec2 p) const { return glm::dot(normal, p) - offset; }
    };
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
    };

    void ClipOne(const Render::UiQuad& quad, std::vector<Render::UiQuad>& out);
    void ClipPolygon();
    void Emit(const Render::UiQuad& quad, std::vector<Render::UiQuad>& out) const;

    std::vector<Plane> _planes;
    std::vector<size_t> _counts;  // planes per pushed mask
    std::vector<Render::UiQuad> _input;
    std::vector<Vertex> _polygon, _next;
};

}  // namespace Engine::UI
