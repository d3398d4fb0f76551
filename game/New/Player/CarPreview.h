#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace Engine {
class Node;
class NodeTemplate;
class Runtime;
}  // namespace Engine

namespace New::Player {

// The car as it stands before START, for the main screen: a look-only copy of the car (its
// chassis) with a look-only copy of each part's model where the saved build puts it. The
// vehicle itself stays switched off until START; the preview goes when its parts are made.
class CarPreview {
public:
    // One part of the build: its model and its spot and turn in the car's parts container.
    struct Placed {
        const Engine::NodeTemplate* model = nullptr;
        glm::vec3 position{0.0f};
        float angle = 0.0f;
        bool keepFacing = false;
        bool lookAhead = false;
    };

    // A root of the active scene standing where `car` stands; `container` is the car's child
    // that holds the parts.
    static Engine::Node* Build(Engine::Runtime& runtime, const Engine::Node& car,
                               const Engine::Node& container, const std::vector<Placed>& parts);
};

}  // namespace New::Player
