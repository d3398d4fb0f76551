/*
 * Keeps the menu's level and coin labels in step with the level data and turns a click on the
 * start button into the START_GAME message. StartGame leaves the node active and only fires the
 * hide trigger, so the screen can animate out, whereas Hide switches node and animator off at
 * once.
 */
#include "Core/UI/UIMain.h"

#include <string>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/GameMessages.h"
#include "UI/CoinCounter.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace Core::UI {

void UIMain::Initialize() {
    if (auto* data = Managament::DataController(GetRuntime()).GetData()) {
        auto& level = data->LevelManager();
        // The watcher holds a reference into the level data, so that data must outlive this
        // subscription.
        GetRuntime()
            .WatchChanges<int>([&level] { return level.Level.Value(); })
            .Subscribe(*this, [this](int v) {
                if (_level_t) _level_t->SetText("LEVEL " + std::to_string(v));
            });
        ::UI::CoinCounter::Follow(*this, level.Money, _money_t);
    }
    if (!_start_btn) return;
    _start_btn->OnClick().Subscribe(*this, [this](const Engine::Reactive::Unit&) { StartGame(); });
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
    // Hide leaves the animator disabled, so it is enabled again before the trigger is set.
    if (!_animator->Enabled()) _animator->SetEnabled(true);
    _animator->SetTrigger(_showUI);
}

void UIMain::Hide() {
    UIElementBase::Hide();
    if (_animator && _animator->Enabled()) _animator->SetEnabled(false);
}

void UIMain::Describe(Engine::Fields& f) {
    f("_start_btn", _start_btn)("_animator", _animator)("_music", _music)("_level_t", _level_t)(
        "_money_t", _money_t);
}

}  // namespace Core::UI
