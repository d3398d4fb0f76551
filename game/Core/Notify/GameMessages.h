#pragma once
#include <functional>

#include "Core/Notify/MessageService.h"
#include "Core/Notify/StateGame.h"
#include "engine/Core/Component.h"
#include "engine/Reactive/Observable.h"

namespace Engine {
class Runtime;
}

namespace Core::Notify {

// The game's one way to hear and send game messages. Hearing is a stream like any other:
// `GameMessages::Receive(GetRuntime(), id).Subscribe(*this, handler)` ends with its owner.
class GameMessages {
public:
    static Engine::Reactive::Observable<MessageService> Receive(Engine::Runtime& runtime,
                                                                StateGame id);
    // Every message whose id passes `accept` (the screen controller takes a range).
    static Engine::Reactive::Observable<MessageService> ReceiveAny(
        Engine::Runtime& runtime, std::function<bool(StateGame)> accept);
    static void Publish(Engine::Component& sender, StateGame id);
    // A message with no sender (scenarios, tests).
    static void Publish(Engine::Runtime& runtime, StateGame id);
};

}  // namespace Core::Notify
