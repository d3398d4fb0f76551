#include "Core/Notify/GameMessages.h"

#include <utility>

#include "engine/Core/Runtime.h"

namespace Core::Notify {

Engine::Reactive::Subscription GameMessages::On(Engine::Component& owner, StateGame id, Handler handler) {
    return OnAny(owner, [id](StateGame got) { return got == id; }, std::move(handler));
}

Engine::Reactive::Subscription GameMessages::OnAny(Engine::Component& owner,
                                                   std::function<bool(StateGame)> accept, Handler handler) {
    auto sub = owner.GetRuntime()
                   .Broker()
                   .Receive<MessageService>()
                   .Where([accept = std::move(accept)](const MessageService& m) { return accept(m.ID()); })
                   .Subscribe(std::move(handler));
    sub.TiedTo(owner);
    return sub;
}

void GameMessages::Publish(Engine::Component& sender, StateGame id) {
    sender.GetRuntime().Broker().Publish(MessageService::Create(&sender, id));
}

void GameMessages::Publish(Engine::Runtime& runtime, StateGame id) {
    runtime.Broker().Publish(MessageService::Create(nullptr, id));
}

}  // namespace Core::Notify
