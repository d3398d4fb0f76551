#pragma once
#include "Core/Notify/StateGame.h"
#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"

namespace Core::Notify {

// One message on the broker. Built by its publisher, handed to the matching subscribers
// inside Publish and kept by nobody afterwards, so every reference in it is weak.
class MessageService {
public:
    MessageService(Engine::Ref<Engine::Component> sender, StateGame id,
                   Engine::Ref<Engine::Object> data = {});

    static MessageService Create(Engine::Ref<Engine::Component> sender, StateGame id,
                                 Engine::Ref<Engine::Object> data = {});

    const Engine::Ref<Engine::Component>& Sender() const { return _sender; }
    StateGame ID() const { return _id; }
    // Payload slot; no publisher fills it.
    const Engine::Ref<Engine::Object>& Data() const { return _data; }

private:
    Engine::Ref<Engine::Component> _sender;
    StateGame _id;
    Engine::Ref<Engine::Object> _data;
};

}  // namespace Core::Notify
