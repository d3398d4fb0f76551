#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace Engine::Assets {
class Sprite;
}

namespace Engine::Render {

// How a quad's texture is read. Text with an outline is one picture holding both: the
// letters' coverage in red and the outline's in alpha, so it is drawn once, the fill over
// the outline in the same pass (the same pixels as drawing the outline, then the fill).
enum class UiQuadKind : uint8_t {
    Tinted,     // colour times the texture
    Outlined,   // colour where the letters are, outlineColor where the outline is
    Silhouette  // colour times the alpha alone (the shadow of outlined text)
};

// One textured or plain quad of the 2D passes (UI canvases, then the GUI labels), in screen
// pixels with the origin at the top left. Built headless by the UI layer, drawn by the
// renderer in list order.
struct UiQuad {
    glm::vec2 corners[4];  // top-left, top-right, bottom-right, bottom-left
    glm::vec2 uv[4];       // texture coordinates of the corners (0,0 = top left of the sprite)
    glm::vec4 color{1.0f};
    Assets::Sprite* sprite = nullptr;  // null: a solid colour
    glm::vec4 outlineColor{0.0f};      // for Outlined
    UiQuadKind kind = UiQuadKind::Tinted;
};

// The quads in draw order, in groups (a canvas, a source): each group's geometry is kept
// and written apart, so a change in one leaves the others' buffers as they are.
struct DrawList2D {
    std::vector<UiQuad> quads;
    std::vector<size_t> groupStarts;  // index of each group's first quad, ascending
    void Clear() {
        quads.clear();
        groupStarts.clear();
    }
    // The quads added from here on make a new group (an empty group is dropped).
    void BeginGroup() {
        if (!groupStarts.empty() && groupStarts.back() == quads.size()) return;
        groupStarts.push_back(quads.size());
    }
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
