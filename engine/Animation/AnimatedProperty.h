#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Engine {
class Node;
}

namespace Engine::Animation {

// A node property that clips can animate, up to four float channels wide. `get` reads the
// current value (channels a clip leaves alone keep it); `set` writes a new one. Both are
// given the node the clip's track names; they do nothing when the node lacks what they need
// (an "Image.color" setter on a node without an Image).
struct AnimatedProperty {
    std::vector<std::string> channels;  // names used in clip files, e.g. {"r","g","b","a"}
    std::function<glm::vec4(Node&)> get;
    std::function<void(Node&, const glm::vec4&)> set;
    bool stepped = false;  // switches at its keys (flags) instead of following the curve
};

}  // namespace Engine::Animation
