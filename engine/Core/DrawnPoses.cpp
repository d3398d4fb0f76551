#include "engine/Core/DrawnPoses.h"

#include "engine/Core/Node.h"
#include "engine/Core/Runtime.h"

namespace Engine {

DrawnPoses& DrawnPoses::Of(Runtime& runtime) {
    return *runtime.Services().Install<DrawnPoses>();
}

void DrawnPoses::Add(const Node& body, const glm::mat4& correction) {
    _entries.push_back({Ref<Node>(const_cast<Node*>(&body)), correction});
}

const glm::mat4* DrawnPoses::For(const Node& node) const {
    if (_entries.empty()) return nullptr;
    // A handful of moving bodies at most: a look along the chain beats a map.
    for (const Node* n = &node; n; n = n->Parent())
        for (const Entry& e : _entries)
            if (e.node.Get() == n) return &e.correction;
    return nullptr;
}

glm::mat4 DrawnPoses::Drawn(const Node& node, const glm::mat4& world) const {
    const glm::mat4* correction = For(node);
    return correction ? *correction * world : world;
}

}  // namespace Engine
