#pragma once
#include <glm/glm.hpp>

#include "engine/Core/Component.h"

namespace Engine::UI {

// Clips its node's subtree to the node's rect: images and labels of the node and of every
// descendant are drawn only inside it, and an image takes pointer hits only where it lies
// inside it. Masks nest: the visible area is the intersection of every enabled mask above.
// The mask's own image (if any) draws as usual. Switching the component off stops clipping.
//
// Scene shape (no fields of its own; the rect is the node's RectTransform):
//     {"type": "Mask"}
class Mask : public Component {
public:
    SCRAPDASH_TYPE_NAME("Mask");

    // Whether every enabled mask on the node or above it contains the screen point.
    static bool Admits(const Node& node, glm::vec2 screen);
    // The mask of this node that clips, if any (enabled, not being destroyed).
    static const Mask* ClippingOn(const Node& node);
};

}  // namespace Engine::UI
