/*
 * Wires the click once at start, tied to this component; START_GAME goes out before the screen is
 * deactivated, and without a button nothing is wired.
 */
#include "UI/StartButton.h"

#include "Core/Notify/GameMessages.h"

namespace UI {

void StartButton::OnStart() {
    if (!_button) return;
    _button->OnClick()
        .Subscribe([this](const Engine::Reactive::Unit&) {
            Core::Notify::GameMessages::Publish(*this, Core::Notify::StateGame::START_GAME);
            Engine::Node* screen = _screen ? _screen.Get() : _button->NodePtr();
            if (screen) screen->SetActive(false);
        })
        .TiedTo(*this);
}

}  // namespace UI
