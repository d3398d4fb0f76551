/*
 * Builds a message from a sender, an id and an optional payload. Create forwards to the
 * constructor, and a null sender simply leaves an empty reference.
 */
#include "Core/Notify/MessageService.h"

#include <utility>

namespace Core::Notify {

MessageService::MessageService(Engine::Ref<Engine::Component> sender, StateGame id,
                               Engine::Ref<Engine::Object> data)
    : _sender(std::move(sender)), _id(id), _data(std::move(data)) {}

MessageService MessageService::Create(Engine::Ref<Engine::Component> sender, StateGame id,
                                      Engine::Ref<Engine::Object> data) {
    return MessageService(std::move(sender), id, std::move(data));
}

}  // namespace Core::Notify
