#pragma once
#include <glm/glm.hpp>

namespace Engine::UI {

// An axis-aligned rectangle in a node's local UI space (x right, y down). Contains is
// half-open, so two cells that share an edge never both claim a point on it.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    // The point at fractions (0,0) top left .. (1,1) bottom right.
    glm::vec2 PointAt(glm::vec2 fraction) const { return min + size * fraction; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
};

}  // namespace Engine::UI
