/*
 * Turns pointer presses and releases into one observable bool through two per-frame checks set up
 * at construction. Without a node or a Pointer system nothing is subscribed and the value stays
 * false.
 */
#include "Core/PlayerInput/PlayerInput.h"

#include "engine/Core/Runtime.h"
#include "engine/Input/Pointer.h"

namespace Core::PlayerInput {

PlayerInput::PlayerInput(Engine::Node* node) : _gameObject(node) {
    Init();
}

PlayerInput::~PlayerInput() {
    // The checks end first, so none can set the value again after the final false.
    _subscriptions.End();
    _isPressed = false;
}

void PlayerInput::Init() {
    Engine::Node* node = _gameObject.Get();
    if (!node) return;
    Engine::Runtime& runtime = node->GetRuntime();
    auto* pointer = runtime.GetSystem<Engine::Input::Pointer>();
    if (!pointer) return;
    runtime.EveryFrame()
        .Where([pointer](const int64_t&) { return pointer->PressedThisFrame(); })
        .Select([pointer](const int64_t&) { return pointer->Position(); })
        .Subscribe({*node, _subscriptions}, [this](const glm::vec2&) { _isPressed = true; });
    runtime.EveryFrame()
        .Where([pointer](const int64_t&) { return pointer->ReleasedThisFrame(); })
        .Subscribe({*node, _subscriptions}, [this](const int64_t&) { _isPressed = false; });
}

}  // namespace Core::PlayerInput
