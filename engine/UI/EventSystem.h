#pragma once
#include <glm/glm.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/RuntimeSystem.h"
#include "engine/UI/PointerEvent.h"

namespace Engine {
class Runtime;
namespace Input {
class Pointer;
}
}  // namespace Engine

namespace Engine::UI {

class Button;
class CanvasRegistry;
class DragHandler;
class Image;

// Turns this frame's pointer events into UI events, at the input step. Each press, move and
// release first finds the topmost pointer-hit image under the pointer (the last one drawn:
// a later sibling, a deeper child, a later canvas). A press and a release on the same button
// click it; a press that moves the drag threshold away starts a drag on the nearest drag
// handler of the pressed node or its ancestors, which then hears every move and the release.
class EventSystem : public RuntimeSystem {
public:
    EventSystem(Runtime& runtime, CanvasRegistry& canvases)
        : _runtime(runtime), _canvases(canvases) {}

    void DeliverInput() override;

    // The topmost pointer-hit image at the pointer's latest event, and its node.
    Image* CurrentHit() const { return _hit.Get(); }
    Node* NodeUnderPointer() const;
    // The topmost pointer-hit image at any screen point, with the layout as it stands.
    Image* Raycast(glm::vec2 screen) const;
    bool Dragging() const { return _dragging; }
    // Screen pixels the pointer must move from the press before a drag begins.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    static Button* ButtonFor(Node* node);
    static Component* DragHandlerFor(Node* node);

private:
    void Press(glm::vec2 position);
    void Move(glm::vec2 position);
    void Release(glm::vec2 position);
    void EndGesture(const PointerEvent& event);
    PointerEvent Hit(glm::vec2 position);
    DragHandler* Target() const;

    Runtime& _runtime;
    CanvasRegistry& _canvases;
    // Looked up until found, then kept: the pointer may be added after the UI module.
    Input::Pointer* _pointer = nullptr;
    Ref<Image> _hit;
    bool _pressed = false;
    bool _dragging = false;
    Ref<Node> _pressedNode;
    Ref<Button> _pressedButton;
    Ref<Component> _dragTarget;
    glm::vec2 _pressPosition{0.0f};
    glm::vec2 _lastPosition{0.0f};
    float _dragThreshold = 10.0f;
};

}  // namespace Engine::UI
