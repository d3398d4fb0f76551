#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace Engine::Assets {
class Sprite;
}

namespace Engine::Render {

// One textured or plain quad of the 2D passes (UI canvases, then the GUI labels), in screen
// pixels with the origin at the top left. Built headless by the UI layer, drawn by the
// renderer in list order.
struct UiQuad {
    glm::vec2 corners[4];  // top-left, top-right, bottom-right, bottom-left
    glm::vec2 uv[4];       // texture coordinates of the corners (0,0 = top left of the sprite)
    glm::vec4 color{1.0f};
    Assets::Sprite* sprite = nullptr;  // null: a solid colour
};

struct DrawList2D {
    std::vector<UiQuad> quads;
    void Clear() { quads.clear(); }
};

// A system that has 2D quads to draw this frame (the UI, the GUI pass).
class UiDrawSource {
public:
    virtual ~UiDrawSource() = default;
    // Canvases first (order 0), the immediate-mode GUI last (order 100).
    virtual int DrawOrder() const { return 0; }
    virtual void CollectQuads(DrawList2D& out) = 0;
};

}  // namespace Engine::Render
