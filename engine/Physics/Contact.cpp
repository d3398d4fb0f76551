/*
 * Resolves a contact's other collider to its node, or null when the reference is empty.
 */
#include "engine/Physics/Contact.h"

#include "engine/Physics/BoxCollider.h"

namespace Engine::Physics {

Node* Contact::OtherNode() const {
    BoxCollider* c = other.Get();
    return c ? c->NodePtr() : nullptr;
}

}  // namespace Engine::Physics
