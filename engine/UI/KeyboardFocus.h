#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/RuntimeSystem.h"
#include "engine/Input/NavKey.h"
#include "engine/Render/DrawList2D.h"

namespace Engine {
class Node;
class Runtime;
}  // namespace Engine

namespace Engine::UI {

class CanvasRegistry;
class DragHandler;
class EventSystem;

// The keyboard's and the gamepad's way into the UI, at the input step after the pointer's.
// What can take the focus is whatever the pointer could use there now: a button that takes
// clicks, an interactable slider, a drag handler that would start a drag, each visible and
// not covered at its centre by something else (a popup's dim covers the screen below it).
// Arrows move to the nearest one that way, Tab and Shift+Tab go in reading order, Enter
// clicks a button. On a drag handler Enter picks the thing up: the arrows then carry it from
// drop target to drop target (the handler says which nodes are) as a drag would, and Enter
// lets it go there. The focus is drawn as a frame over the canvases (draw order 50).
class KeyboardFocus : public RuntimeSystem, public Render::UiDrawSource {
public:
    KeyboardFocus(Runtime& runtime, CanvasRegistry& canvases, EventSystem& events)
        : _runtime(runtime), _canvases(canvases), _events(events) {}

    void Queue(Input::NavKey key) { _queue.push_back(key); }
    // The keys handled this frame, in order (a replay records them).
    const std::vector<Input::NavKey>& KeysThisFrame() const { return _handled; }
    void DeliverInput() override;
    int DrawOrder() const override { return 50; }
    void CollectQuads(Render::DrawList2D& out) override;

    // The node with the focus now (empty before the first key, or once it is gone), and the
    // drop target a carried thing is over.
    Node* Focused() const;
    Node* CarriedOver() const { return _carrying ? _target.Get() : nullptr; }
    bool Carrying() const { return _carrying && _carried; }

private:
    void Handle(Input::NavKey key);
    void Confirm(Node& node);
    void Carry(Input::NavKey key);
    void Drop();
    void PickUp(Node& node, DragHandler& handler);
    void DragOver(Node& target);
    std::vector<Node*> Focusables() const;
    std::vector<Node*> Targets() const;
    bool Reachable(Node& node, bool target) const;
    static Node* Toward(const std::vector<Node*>& nodes, Node* from, Input::NavKey key);
    static Node* FirstChoice(const std::vector<Node*>& nodes);
    DragHandler* Handler() const;

    Runtime& _runtime;
    CanvasRegistry& _canvases;
    EventSystem& _events;
    std::vector<Input::NavKey> _queue;
    std::vector<Input::NavKey> _handled;
    Ref<Node> _focus;
    Ref<Component> _carried;
    Ref<Node> _target;
    bool _carrying = false;
};

}  // namespace Engine::UI
