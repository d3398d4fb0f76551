#pragma once
#include "engine/UI/PointerEvent.h"

namespace Engine {
class Node;
}

namespace Engine::UI {

// Implemented by a component that wants the drags that start on its node or a node below it:
//   class MoveAndDrop : public Engine::Component, public Engine::UI::DragHandler { ... };
// The event system picks the nearest such component (enabled, on an active node) from the
// pressed node up at the press. A drag begins once the pointer has moved the drag threshold
// away from the press; then every move is a drag step and the release ends it. A press that
// turned into a drag clicks no button.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

    // For the keyboard, which carries what it picks up from target to target: whether it
    // may pick this up now (a scroll view's drag is no thing to carry), and whether a node is
    // a place this handler drops onto.
    virtual bool KeyboardCarries() const { return false; }
    virtual bool AcceptsDropOn(const Node&) const { return false; }
};

}  // namespace Engine::UI
