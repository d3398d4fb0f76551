#pragma once
#include "engine/Core/Ref.h"

namespace Engine {
class Node;
}

namespace Engine::Physics {

class BoxCollider;
class RigidBody;

// One trigger contact, as heard by one side of the pair.
struct Contact {
    Ref<BoxCollider> collider;  // the collider whose stream (or whose node's) heard it
    Ref<BoxCollider> other;     // the collider on the other side
    Ref<RigidBody> otherBody;   // the body `other` belongs to, if any

    // The other collider's node: search it and its ancestors for what touched.
    Node* OtherNode() const;
};

}  // namespace Engine::Physics
