/*
 * Runs the lose popup: Show only starts a one-second timer, whose callback activates the node,
 * plays the sound and enables the animator, while Hide drops the timer and switches node and
 * animator off. Initialize must come first, since it fetches the data the retry button needs.
 */
#include "Core/UI/UILose.h"

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "engine/Audio/Mixer.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace Core::UI {

void UILose::Initialize() {
    _data = Managament::DataController(GetRuntime()).GetData();
    if (!_nextBtn) return;
    _nextBtn->OnClick().Subscribe(*this, [this](const Engine::Reactive::Unit&) { RetryLevel(); });
}

void UILose::RetryLevel() {
    if (_data) _data->SceneController().Retry();
}

void UILose::Show() {
    GetRuntime().Timer(1.0).Subscribe({*this, _pending}, [this](const Engine::Reactive::Unit&) {
        // The qualified call reaches the base; a plain Show would start the timer again.
        UIElementBase::Show();
        Engine::Audio::Mixer::PlayOneShot(*this, _showSound.Get());
        if (_animator) _animator->SetEnabled(true);
    });
}

void UILose::Hide() {
    _pending.Clear();
    UIElementBase::Hide();
    DisableAnimation();
}

void UILose::DisableAnimation() {
    if (_animator) _animator->SetEnabled(false);
}

void UILose::Describe(Engine::Fields& f) {
    f("_nextBtn", _nextBtn)("_animator", _animator)("_showSound", _showSound);
}

}  // namespace Core::UI
