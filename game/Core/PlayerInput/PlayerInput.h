#pragma once
#include "engine/Core/Node.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/ObservableValue.h"
#include "engine/Reactive/SubscriptionBag.h"

namespace Core::PlayerInput {

// The primary pointer button as one observable bool: true from the frame it goes down to the
// frame it comes up. Not a component: its per-frame checks live as long as the node it was
// given, and end with this object too.
class PlayerInput {
public:
    explicit PlayerInput(Engine::Node* node);
    ~PlayerInput();
    PlayerInput(const PlayerInput&) = delete;
    PlayerInput& operator=(const PlayerInput&) = delete;

    const Engine::Reactive::ObservableValue<bool>& IsPressed() const { return _isPressed; }

private:
    void Init();

    Engine::Reactive::ObservableValue<bool> _isPressed{false};
    const Engine::Ref<Engine::Node> _gameObject;
    // The frame checks call into this object, so they must not outlive it.
    Engine::Reactive::SubscriptionBag _subscriptions;
};

}  // namespace Core::PlayerInput
