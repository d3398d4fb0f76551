#pragma once
#include <typeinfo>

#include "engine/Core/Node.h"

namespace Engine::UI {

// The node's live component of exactly type T, for the UI's own final types (Canvas,
// RectTransform, HorizontalLayout) that the layout asks for on every node it visits. One
// type_info pointer compare a component, where dynamic_cast walks the class tree and compares
// names; the engine links statically, so each type has one type_info object.
template <class T>
T* ExactComponent(const Node& node) {
    for (auto& c : node.Components())
        if (&typeid(*c) == &typeid(T) && !c->IsDestroyPending()) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace Engine::UI
