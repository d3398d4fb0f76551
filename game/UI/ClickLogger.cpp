/*
 * Subscribes to the button once at start and logs the message on each click; with no button set it
 * does nothing.
 */
#include "UI/ClickLogger.h"

#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace UI {

void ClickLogger::OnStart() {
    if (!_button) return;
    _button->OnClick().Subscribe(
        *this, [this](const Engine::Reactive::Unit&) { GetRuntime().GetLog().Info(_message); });
}

void ClickLogger::Describe(Engine::Fields& f) {
    f("_button", _button)("_message", _message);
}

}  // namespace UI
