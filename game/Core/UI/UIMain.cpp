#include "Core/UI/UIMain.h"

#include "Core/Notify/GameMessages.h"

namespace Core::UI {

void UIMain::Initialize() {
    if (!_start_btn) return;
    _start_btn->OnClick()
        .Subscribe([this](const Engine::Reactive::Unit&) { StartGame(); })
        .TiedTo(*this);
}

void UIMain::StartGame() {
    if (_music) _music->Stop();
    Notify::GameMessages::Publish(*this, Notify::StateGame::START_GAME);
    if (_animator) _animator->SetTrigger(_hideUI);
}

void UIMain::Show() {
    UIElementBase::Show();
    if (_music && !_music->Looping()) _music->Play();
    if (!_animator) return;
    if (!_animator->Enabled()) _animator->SetEnabled(true);
    _animator->SetTrigger(_showUI);
}

void UIMain::Hide() {
    UIElementBase::Hide();
    if (_animator && _animator->Enabled()) _animator->SetEnabled(false);
}

}  // namespace Core::UI
