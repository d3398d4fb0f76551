#pragma once
#include "engine/Core/Node.h"
#include "engine/Physics/Contact.h"

namespace Core {

// What touched: the T on the other collider's node or its nearest ancestor, or null (a
// collider that belongs to no part, no vehicle).
template <class T>
T* ContactOwner(const Engine::Physics::Contact& contact) {
    Engine::Node* node = contact.OtherNode();
    return node ? node->GetComponentInParent<T>() : nullptr;
}

}  // namespace Core
