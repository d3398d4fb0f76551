/*
 * Forwards a pool's calls to the object's node. Both setters first compare the request with the
 * current hierarchy activity or parent and leave the node untouched when it already matches.
 */
#include "Enviroment/PoolObject.h"

#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"

namespace Enviroment {

bool PoolObject::ActiveInHierarchy() const {
    return GetNode().ActiveInHierarchy();
}

void PoolObject::SetActive(bool isActive) {
    if (ActiveInHierarchy() == isActive) return;
    GetNode().SetActive(isActive);
}

void PoolObject::SetParent(Engine::Node* parent) {
    if (GetNode().Parent() == parent) return;
    GetNode().SetParent(parent, true);
}

void PoolObject::Describe(Engine::Fields& f) {
    f("_poolType", _poolType);
}

}  // namespace Enviroment
