/*
 * Turns the frame's pointer events into button clicks and drag callbacks. DeliverInput brings the
 * layout up to date, then passes each event in order to Press, Move or Release, which all use Hit
 * to raycast and build the event. Press fixes the button and drag target for the whole gesture,
 * Move may turn it into a drag, and EndGesture clears the state. Targets are held as Refs and
 * looked at again before use, because they can be destroyed or disabled while the pointer is down.
 */
#include "engine/UI/EventSystem.h"

#include "engine/Core/Runtime.h"
#include "engine/Input/Pointer.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasRegistry.h"
#include "engine/UI/DragHandler.h"
#include "engine/UI/Image.h"
#include "engine/UI/Layout.h"
#include "engine/UI/Mask.h"

namespace Engine::UI {

namespace {
bool Usable(const Component* c) {
    return c && !c->IsDestroyPending() && c->IsActiveAndEnabled();
}
}  // namespace

Node* EventSystem::NodeUnderPointer() const {
    Image* hit = CurrentHit();
    return hit ? hit->NodePtr() : nullptr;
}

// A button that is not usable doesn't stop the climb: a usable one further up still gets the
// press.
Button* EventSystem::ButtonFor(Node* node) {
    for (Node* n = node; n; n = n->Parent())
        for (Button* button : n->GetComponents<Button>())
            if (Usable(button)) return button;
    return nullptr;
}

Component* EventSystem::DragHandlerFor(Node* node) {
    for (Node* n = node; n; n = n->Parent())
        for (auto& c : n->Components())
            if (dynamic_cast<DragHandler*>(c.get()) && Usable(c.get())) return c.get();
    return nullptr;
}

Image* EventSystem::Raycast(glm::vec2 screen) const {
    Image* top = nullptr;
    // The walk goes in drawing order and each hit replaces the one before, so the last is the
    // topmost.
    Layout::ForEachVisible(_canvases, [&](Node& node) {
        // Walked in place: this runs for every visible node at every pointer event.
        for (auto& c : node.Components())
            if (auto* image = dynamic_cast<Image*>(c.get());
                image && image->TakesHitAt(screen) && Mask::Admits(node, screen))
                top = image;
    });
    return top;
}

void EventSystem::DeliverInput() {
    if (!_pointer) _pointer = _runtime.GetSystem<Input::Pointer>();
    Input::Pointer* pointer = _pointer;
    if (!pointer) return;
    _canvases.LayOut();
    for (const auto& e : pointer->EventsThisFrame()) {
        switch (e.kind) {
            case Input::Pointer::Kind::Press:
                Press(e.position);
                break;
            case Input::Pointer::Kind::Move:
                Move(e.position);
                break;
            case Input::Pointer::Kind::Release:
                Release(e.position);
                break;
        }
    }
}

PointerEvent EventSystem::Hit(glm::vec2 position) {
    _hit = Ref<Image>(Raycast(position));
    PointerEvent event;
    event.position = position;
    event.pressPosition = _pressPosition;
    // Needs the previous position, so _lastPosition moves on only afterwards. A second Hit at the
    // same point has a zero delta.
    event.delta = position - _lastPosition;
    event.nodeUnderPointer = Ref<Node>(NodeUnderPointer());
    event.pressedNode = _pressedNode;
    _lastPosition = position;
    return event;
}

DragHandler* EventSystem::Target() const {
    Component* c = _dragTarget.Get();
    // A target disabled in mid-drag hears nothing more, but _dragging stays set, so the release
    // still clicks no button.
    return Usable(c) ? dynamic_cast<DragHandler*>(c) : nullptr;
}

void EventSystem::Press(glm::vec2 position) {
    // A second press without a release (another touch): the first gesture ends where it was.
    if (_pressed) EndGesture(Hit(_lastPosition));
    // Set before Hit, so a press reports a zero delta instead of the jump from the last event.
    _lastPosition = position;
    _pressPosition = position;
    PointerEvent event = Hit(position);
    _pressed = true;
    _dragging = false;
    _pressedNode = event.nodeUnderPointer;
    _pressedButton = Ref<Button>(ButtonFor(_pressedNode.Get()));
    _dragTarget = Ref<Component>(DragHandlerFor(_pressedNode.Get()));
}

void EventSystem::Move(glm::vec2 position) {
    PointerEvent event = Hit(position);
    // The hit is already updated by now, so hovering is tracked without a press. With no drag
    // target a press never becomes a drag, and a long slide that ends on the same button still
    // clicks it.
    if (!_pressed || !_dragTarget) return;
    // With the threshold at 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and
    // begins the drag. That same move is then also its first drag step.
    if (!_dragging && glm::length(position - _pressPosition) >= _dragThreshold) {
        _dragging = true;
        if (DragHandler* target = Target()) target->OnBeginDrag(event);
    }
    if (_dragging)
        if (DragHandler* target = Target()) target->OnDrag(event);
}

void EventSystem::Release(glm::vec2 position) {
    if (!_pressed) {
        Hit(position);
        return;
    }
    // A release at a new place first counts as a move, so a jump past the threshold becomes a drag
    // and not a click.
    if (position != _lastPosition) Move(position);
    PointerEvent event = Hit(position);
    if (!_dragging) {
        Button* pressed = _pressedButton.Get();
        if (pressed && ButtonFor(event.NodeUnderPointer()) == pressed) pressed->Click();
    }
    EndGesture(event);
}

void EventSystem::EndGesture(const PointerEvent& event) {
    // The end callback runs before the reset, because Target() reads _dragTarget.
    if (_dragging)
        if (DragHandler* target = Target()) target->OnEndDrag(event);
    _pressed = false;
    _dragging = false;
    _pressedNode.Reset();
    _pressedButton.Reset();
    _dragTarget.Reset();
}

}  // namespace Engine::UI
