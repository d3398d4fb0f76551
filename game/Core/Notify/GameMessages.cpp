/*
 * Filters the runtime's broker into streams by message id and publishes into the same broker, so
 * sender and receiver meet through the runtime alone. Receive is ReceiveAny with an equality test.
 */
#include "Core/Notify/GameMessages.h"

#include <utility>

#include "engine/Core/Runtime.h"

namespace Core::Notify {

Engine::Reactive::Observable<MessageService> GameMessages::Receive(Engine::Runtime& runtime,
                                                                   StateGame id) {
    return ReceiveAny(runtime, [id](StateGame got) { return got == id; });
}

Engine::Reactive::Observable<MessageService> GameMessages::ReceiveAny(
    Engine::Runtime& runtime, std::function<bool(StateGame)> accept) {
    // The predicate moves into the filter, because the returned stream still runs it after this
    // call has ended.
    return runtime.Broker().Receive<MessageService>().Where(
        [accept = std::move(accept)](const MessageService& m) { return accept(m.ID()); });
}

void GameMessages::Publish(Engine::Component& sender, StateGame id) {
    sender.GetRuntime().Broker().Publish(MessageService::Create(&sender, id));
}

void GameMessages::Publish(Engine::Runtime& runtime, StateGame id) {
    runtime.Broker().Publish(MessageService::Create(nullptr, id));
}

}  // namespace Core::Notify
