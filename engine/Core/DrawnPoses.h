#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Core/Ref.h"

namespace Engine {

class Node;
class Runtime;

// Where the drawing shows moving bodies, for one drawn frame: each body whose drawn pose
// differs from its node's (interpolated between its last physics steps) has a correction,
// the drawn pose times the inverse of the node's, that applies to everything under it.
// The drawing's alone: no rule and no state checksum reads it.
class DrawnPoses {
public:
    // The runtime's instance, made on first use.
    static DrawnPoses& Of(Runtime& runtime);

    void Clear() { _entries.clear(); }
    void Add(const Node& body, const glm::mat4& correction);
    bool Empty() const { return _entries.empty(); }
    // The correction of the nearest corrected node at or above `node`; null when none is.
    const glm::mat4* For(const Node& node) const;
    // `world` as drawn: corrected when `node` rides on a corrected body.
    glm::mat4 Drawn(const Node& node, const glm::mat4& world) const;

private:
    struct Entry {
        Ref<Node> node;
        glm::mat4 correction;
    };
    std::vector<Entry> _entries;
};

}  // namespace Engine
