#include "engine/UI/Mask.h"

#include "engine/Core/Node.h"
#include "engine/UI/Layout.h"

namespace Engine::UI {

const Mask* Mask::ClippingOn(const Node& node) {
    // Walked by hand: this runs per drawn node and per hit, and must not allocate.
    for (auto& c : node.Components())
        if (auto* mask = dynamic_cast<const Mask*>(c.get());
            mask && mask->Enabled() && !mask->IsDestroyPending())
            return mask;
    return nullptr;
}

bool Mask::Admits(const Node& node, glm::vec2 screen) {
    for (const Node* n = &node; n; n = n->Parent())
        if (ClippingOn(*n) && !Layout::ContainsScreenPoint(*n, screen)) return false;
    return true;
}

}  // namespace Engine::UI
