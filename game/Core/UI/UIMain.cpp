/*
 * Runs the start screen: level and coin labels, the skin chooser and the start button. Initialize
 * sets up the subscriptions once, while Show refreshes the skin row and reopens the choice each
 * time the screen returns. StartGame sets _started, which locks the skin until the next Show.
 * Level texts follow the level value through a watcher.
 */
#include "Core/UI/UIMain.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/GameMessages.h"
#include "New/Player/Player.h"
#include "UI/CoinCounter.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace Core::UI {

void UIMain::Initialize() {
    if (auto* data = Managament::DataController(GetRuntime()).GetData()) {
        // The watcher below keeps a reference to the level manager itself, so that object has to
        // outlive the subscription.
        auto& level = data->LevelManager();
        GetRuntime()
            .WatchChanges<int>([&level] { return level.Level.Value(); })
            .Subscribe(*this, [this](int v) { ShowLevel(v); });
        ::UI::CoinCounter::Follow(*this, level.Money, _money_t);
    }
    // Skips a button that is not set; the action is copied into the subscription because this
    // helper's locals are gone by the time of a click.
    auto click = [this](Engine::UI::Button* button, auto action) {
        if (button)
            button->OnClick().Subscribe(
                *this, [this, action](const Engine::Reactive::Unit&) { action(this); });
    };
    click(_start_btn.Get(), [](UIMain* self) { self->StartGame(); });
    click(_skinPrev_btn.Get(), [](UIMain* self) { self->ChooseSkin(-1); });
    click(_skinNext_btn.Get(), [](UIMain* self) { self->ChooseSkin(+1); });
}

// With 20 as the last level, level 20 gives main.level with 20 and level 23 gives main.bonus with
// 3. A last level of 0 means it is unknown, and every level then counts as ordinary.
std::pair<std::string, int> UIMain::LevelText(int level, int lastLevel) {
    if (lastLevel > 0 && level > lastLevel) return {"main.bonus", level - lastLevel};
    return {"main.level", level};
}

void UIMain::ShowLevel(int level) {
    auto* data = Managament::DataController(GetRuntime()).GetData();
    const int last = data ? data->LastLevel() : 0;
    const auto [key, n] = LevelText(level, last);
    if (_level_t) _level_t->SetKey(key, {{"n", std::to_string(n)}});
    // The same test as in LevelText, so this node is on exactly when the bonus text is used.
    if (_campaign) _campaign->SetActive(last > 0 && level > last);
}

void UIMain::ShowSkinChoice() {
    auto* data = Managament::DataController(GetRuntime()).GetData();
    if (!data) return;
    auto& skins = data->SkinManager();
    const std::vector<int> unlocked = skins.UnlockedIds();
    // With a single skin there is nothing to step through.
    if (_skinRow) _skinRow->SetActive(unlocked.size() > 1);
    const auto at = std::find(unlocked.begin(), unlocked.end(), skins.CurrentId);
    // The number is the place among the unlocked skins, not the id: with 0, 3 and 5 unlocked and 3
    // worn, it reads 2 of 3. A worn skin outside the list leaves the label as it was.
    if (_skin_t && at != unlocked.end())
        _skin_t->SetKey("main.skin", {{"n", std::to_string(at - unlocked.begin() + 1)},
                                      {"count", std::to_string(unlocked.size())}});
}

void UIMain::ChooseSkin(int step) {
    auto* data = Managament::DataController(GetRuntime()).GetData();
    // Once START is pressed the car is built in the skin it wears.
    if (!data || _started) return;
    auto& skins = data->SkinManager();
    const std::vector<int> unlocked = skins.UnlockedIds();
    if (unlocked.size() < 2) return;
    const auto at = std::find(unlocked.begin(), unlocked.end(), skins.CurrentId);
    const int n = static_cast<int>(unlocked.size());
    // A current skin missing from the list is treated as the first, so a step still lands on an
    // unlocked one.
    const int index = at == unlocked.end() ? 0 : static_cast<int>(at - unlocked.begin());
    // Adding n before the second remainder wraps a negative index: with 3 skins, a step of -1 from
    // 0 gives (-1 + 3) % 3 = 2. If Choose refuses, preview and label stay unchanged.
    if (!skins.Choose(unlocked[static_cast<size_t>(((index + step) % n + n) % n)])) return;
    if (auto* player = data->LevelManager().Player.Value().Get()) player->RefreshPreview();
    ShowSkinChoice();
}

void UIMain::StartGame() {
    // Set before the message goes out, so the skin is already locked when receivers act on it.
    _started = true;
    if (_music) _music->Stop();
    Notify::GameMessages::Publish(*this, Notify::StateGame::START_GAME);
    if (_animator) _animator->SetTrigger(_hideUI);
}

void UIMain::Show() {
    UIElementBase::Show();
    // Coming back to this screen unlocks the skin choice again.
    _started = false;
    ShowSkinChoice();
    if (_music && !_music->Looping()) _music->Play();
    if (!_animator) return;
    // Hide switches the animator off, so it is enabled again before the trigger is set.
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
    f("_campaign", _campaign)("_skinRow", _skinRow)("_skinPrev_btn", _skinPrev_btn)(
        "_skinNext_btn", _skinNext_btn)("_skin_t", _skin_t);
}

}  // namespace Core::UI
