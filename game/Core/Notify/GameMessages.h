#pragma once
#include <functional>

#include "Core/Notify/MessageService.h"
#include "Core/Notify/StateGame.h"
#include "engine/Core/Component.h"
#include "engine/Reactive/Subscription.h"

namespace Engine {
class Runtime;
}

namespace Core::Notify {

// The game's one way to hear and send game messages. A handler runs the subscriber's code,
// so it is tied to the subscribing component and ends when that component goes.
class GameMessages {
public:
    using Handler = std::function<void(const MessageService&)>;

    static Engine::Reactive::Subscription On(Engine::Component& owner, StateGame id, Handler handler);
    // Every message whose id passes `accept` (the screen controller takes a range).
    static Engine::Reactive::Subscription OnAny(Engine::Component& owner,
                                                std::function<bool(StateGame)> accept, Handler handler);
    static void Publish(Engine::Component& sender, StateGame id);
    // A message with no sender (scenarios, tests).
    static void Publish(Engine::Runtime& runtime, StateGame id);
};

}  // namespace Core::Notify
