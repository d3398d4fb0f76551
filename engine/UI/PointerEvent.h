#pragma once
#include <glm/glm.hpp>

#include "engine/Core/Node.h"
#include "engine/Core/Ref.h"

namespace Engine::UI {

// What the event system tells drag handlers. Positions are screen pixels (origin top left,
// y down), which are also canvas world coordinates.
struct PointerEvent {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};  // since the previous event of this gesture
    // The node of the topmost pointer-hit image under the pointer (empty over nothing).
    Ref<Node> nodeUnderPointer;
    // The node the press went down on.
    Ref<Node> pressedNode;

    Node* NodeUnderPointer() const { return nodeUnderPointer.Get(); }
};

}  // namespace Engine::UI
