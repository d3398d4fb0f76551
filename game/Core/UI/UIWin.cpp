/*
 * Leads the player from a won run to the next level in three steps. Show waits a second, opens the
 * skin popup and starts the meter filling; OK swaps it for the score popup, where rows of kept
 * parts appear one by one; NEXT raises the level, saves, and goes to the finale or the next level.
 * The timed parts are frame routines that wait between frames, so they test again for objects that
 * may have gone meanwhile. The score rows live in _detailsScore from the first OK until OnDisable.
 */
#include "Core/UI/UIWin.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "New/Detail/Detail.h"
#include "New/Inventory/Cell.h"
#include "New/Inventory/DetailInventory.h"
#include "New/Inventory/GridInventory.h"
#include "New/Player/Player.h"
#include "UI/CoinCounter.h"
#include "engine/Audio/Mixer.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Platform/SavedFiles.h"
#include "engine/Storage/SettingsStore.h"

namespace Core::UI {

void UIWin::Describe(Engine::Fields& f) {
    f("_animator", _animator)("_speed", _speed)("_nextBtn", _nextBtn)("_coins", _coins)(
        "_winPopup", _winPopup)("_detailTemplate", _detailTemplate)("_detailPanel", _detailPanel)(
        "_popupSkin", _popupSkin)("_backgroundImage", _backgroundImage)(
        "_foregroundImage", _foregroundImage)("_okBtn", _okBtn)("_fillSound", _fillSound)(
        "_skinTitle", _skinTitle)("_skinPercent", _skinPercent)("_finale", _finale);
}

void UIWin::Initialize() {
    _data = Managament::DataController(GetRuntime()).GetData();
    if (_nextBtn)
        _nextBtn->OnClick().Subscribe(*this,
                                      [this](const Engine::Reactive::Unit&) { NextLevel(); });
    // The buttons are wired before the data check, and NextLevel and ShowDetails each test _data
    // for themselves.
    if (_okBtn)
        _okBtn->OnClick().Subscribe(*this, [this](const Engine::Reactive::Unit&) { ShowScore(); });
    if (!_data) return;
    ::UI::CoinCounter::Follow(*this, _data->LevelManager().Money, _coins);
}

void UIWin::Show() {
    // The subscription is kept in _pending, so a Hide or OnDisable within the second stops the
    // screen from appearing late. Both popups are put in their starting state before the base
    // class shows the screen.
    GetRuntime().Timer(1.0).Subscribe({*this, _pending}, [this](const Engine::Reactive::Unit&) {
        if (_winPopup) _winPopup->SetActive(false);
        if (_popupSkin) _popupSkin->SetActive(true);
        if (_animator) _animator->SetEnabled(true);
        UIElementBase::Show();
        RefreshSkin();
    });
}

void UIWin::Hide() {
    _pending.Clear();
    UIElementBase::Hide();
}

// The rows are clones made for one showing. They are destroyed here so that the next score list
// starts empty.
void UIWin::OnDisable() {
    _pending.Clear();
    for (auto& row : _detailsScore)
        if (row) GetRuntime().Destroy(row->NodePtr());
    _detailsScore.clear();
}

void UIWin::DisableAnimation() {
    if (_animator) _animator->SetEnabled(false);
}

void UIWin::NextLevel() {
    // A second tap, or a tap while the finale is up, would raise the level twice.
    if (!_data || _leaving || (_finale && _finale->IsShown())) return;
    _leaving = true;
    auto& level = _data->LevelManager().Level;
    // Must be read before the level goes up. With a last level of 10, winning it compares 10 with
    // 10 and then stores 11; after the increment the test would fail and the finale would be
    // missed. Levels past the last are not equal to it, so they go straight on.
    const bool campaignDone = level.Value() == _data->LastLevel();
    level = level.Value() + 1;
    _data->Save();
    // Saved first, so closing the game on the finale loses nothing.
    if (campaignDone && _finale) {
        _finale->Show();
        return;
    }
    // In the browser the save lands in IndexedDB a moment after the frame's write: the next
    // level opens once it has (or the page said it could not), so a reload never goes back
    // past a level won.
    if (Engine::Platform::SavedFiles::WrittenBackLater())
        StartRoutine(NextWhenSaved());
    else
        _data->SceneController().Next();
}

Engine::Reactive::FrameRoutine UIWin::NextWhenSaved() {
    // Waits at least one frame, because the write happens at a frame's end. It then goes on while
    // the settings are unsaved with no problem reported, or while the files are not settled. A
    // reported problem ends the first wait, so a failed save does not hold the player here.
    do {
        co_await Engine::Reactive::NextFrame{};  // the store writes at the end of the frame
    } while ((GetRuntime().Settings().Dirty() && GetRuntime().Settings().SaveProblem().empty()) ||
             !Engine::Platform::SavedFiles::Settled());
    if (_data) _data->SceneController().Next();
}

void UIWin::RefreshSkin() {
    if (!_data || !_backgroundImage || !_foregroundImage) return;
    auto& skins = _data->SkinManager();
    // Without a next skin the images keep the sprites they had, but the fill and the labels are
    // still set.
    if (auto* next = skins.NextSkin.Get()) {
        _backgroundImage->SetSprite(next->Background());
        _foregroundImage->SetSprite(next->Foreground());
    }
    // The pictures keep the popup's size: at their own size they were too small to see a fill.
    _foregroundImage->SetFillAmount(skins.LastFillValue);
    if (_skinTitle) _skinTitle->SetKey("win.newSkin");
    ShowPercent(skins.LastFillValue);
    // The old share stands for half a second before it starts to grow.
    GetRuntime().Timer(0.5).Subscribe(
        *this, [this](const Engine::Reactive::Unit&) { StartRoutine(SkinFilling()); });
}

// Runs the picture and the percent label from the last share to one step above it. It only reads
// the skin manager's values; it does not store the new share.
Engine::Reactive::FrameRoutine UIWin::SkinFilling() {
    auto& skins = _data->SkinManager();
    const float start = skins.LastFillValue;
    const float end = start + skins.FillStep;
    Engine::Audio::Mixer::PlayOneShot(*this, _fillSound.Get());
    float t = 0.0f;
    // _speed is a duration, not a rate. From 0.4 with a step of 0.2 and _speed 1, t = 0.5 shows
    // 0.5. At zero or below the loop is skipped, so the division by it is never reached and the
    // end value is set at once.
    while (t < _speed) {
        // Tested on each pass, since the image may have been destroyed while the routine was
        // waiting.
        if (!_foregroundImage) co_return;
        const float fill = start + (end - start) * std::clamp(t / _speed, 0.0f, 1.0f);
        _foregroundImage->SetFillAmount(fill);
        ShowPercent(fill);
        co_await Engine::Reactive::NextFrame{};
        t += GetRuntime().GetTime().deltaTime;
    }
    if (!_foregroundImage) co_return;
    // The last pass stops short of the end, so the exact value is set here.
    _foregroundImage->SetFillAmount(end);
    ShowPercent(end);
    // Five steps of 0.2 add up to a hair under 1 in floats.
    if (end >= 1.0f - 1e-3f) SkinUnlocked();
}

void UIWin::ShowPercent(float fill) {
    if (!_skinPercent) return;
    // Rounded, not cut off: a full meter that comes out as 0.999 reads 100 and not 99.
    const int percent = static_cast<int>(std::lround(std::clamp(fill, 0.0f, 1.0f) * 100.0f));
    _skinPercent->SetKey("win.percent", {{"n", std::to_string(percent)}});
}

void UIWin::SkinUnlocked() {
    if (_skinTitle) _skinTitle->SetKey("win.skinUnlocked");
    if (_skinPercent) _skinPercent->SetKey("win.nextCar");
    if (_foregroundImage) StartRoutine(Pop(_foregroundImage->GetNode()));
}

Engine::Reactive::FrameRoutine UIWin::Pop(Engine::Node& node) {
    // Held as a Ref because the node may be destroyed between frames, which a plain reference
    // could not show. The loop and the last line both test it.
    Engine::Ref<Engine::Node> picture(&node);
    constexpr float kLength = 0.6f;
    float t = 0.0f;
    while (t < kLength && picture) {
        // Half a sine wave: scale 1 at the start, 1.3 at 0.3 and 1 again at 0.6.
        const float s = 1.0f + 0.3f * std::sin(3.14159265f * t / kLength);
        picture->SetLocalScale(glm::vec3(s, s, 1.0f));
        co_await Engine::Reactive::NextFrame{};
        t += GetRuntime().GetTime().deltaTime;
    }
    // The last step rarely falls on the exact end, so the scale is put back to 1 here.
    if (picture) picture->SetLocalScale(glm::vec3(1.0f));
}

void UIWin::ShowScore() {
    if (_winPopup) _winPopup->SetActive(true);
    if (_popupSkin) _popupSkin->SetActive(false);
    StartRoutine(ScoreChain());
}

Engine::Reactive::FrameRoutine UIWin::ScoreChain() {
    // The rows are not even created until this wait is over.
    co_await Wait();
    co_await ShowDetails();
}

Engine::Reactive::FrameRoutine UIWin::Wait() {
    float elapsed = 0.0f;
    for (;;) {
        // The frame it starts in counts too: at 0.2 per frame it waits once, reaches 0.4 and
        // returns.
        elapsed += GetRuntime().GetTime().deltaTime;
        if (elapsed > 0.3f) co_return;
        co_await Engine::Reactive::NextFrame{};
    }
}

// Lists the part of each filled cell, so a part that several cells point to comes up several
// times; ShowDetails drops the repeats. The caller must have checked _data.
std::vector<New::Detail::Detail*> UIWin::CreateDetails() const {
    std::vector<New::Detail::Detail*> out;
    auto* player = _data->LevelManager().Player.Value().Get();
    auto* grid = player ? player->gridInventory.Get() : nullptr;
    if (!grid) return out;
    for (auto& row : grid->items)
        for (auto& cell : row)
            if (cell && cell->detail) out.push_back(cell->detail.Get());
    return out;
}

Engine::Reactive::FrameRoutine UIWin::ShowDetails() {
    if (!_data) co_return;
    std::vector<New::Detail::Detail*> parts;
    auto* player = _data->LevelManager().Player.Value().Get();
    auto* tray = player ? player->detailInventory.Get() : nullptr;
    if (tray)
        for (auto& item : tray->items)
            if (item) parts.push_back(item.Get());
    // Parts in the tray come first, then those in the grid that are not listed yet, compared by
    // pointer, so a part held in both is counted once.
    for (auto* part : CreateDetails())
        if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);

    // One row's worth of parts. The first part met of a type lends its icon and colour to the
    // whole group.
    struct Group {
        Details::DetailData::DetailType type;
        New::Detail::Detail* first;
        int count;
    };
    std::vector<Group> groups;
    for (auto* part : parts) {
        // AddDetail reads the part's data without a check, so parts without any are left out here.
        if (!part->DetailData) continue;
        // Groups keep the order in which their types are first met: types X, Y, X, X give X with
        // 3, then Y with 1.
        const auto type = part->DetailData->Detail_Type();
        auto it = std::find_if(groups.begin(), groups.end(),
                               [type](const Group& g) { return g.type == type; });
        if (it == groups.end())
            groups.push_back({type, part, 1});
        else
            ++it->count;
    }
    for (auto& g : groups) AddDetail(*g.first, g.count);

    // Every row is revealed: counting the driver's group, which has no row, would leave the
    // last part unseen whenever the car has no driver.
    // Many kinds share one span instead of 0.3 s each, so the last row is in as soon after OK
    // whatever the count.
    int index = 0;
    float elapsed = 0.0f;
    // Up to four rows keep the 0.3 pause, as 1.2 / 4 = 0.3; eight rows get 0.15 each. An empty
    // list is handled apart so that nothing is divided by zero.
    const float pause =
        _detailsScore.empty()
            ? 0.3f
            : std::min(0.3f, kRevealSpan / static_cast<float>(_detailsScore.size()));
    // The size is read afresh on each pass, so the loop ends if OnDisable empties the list between
    // frames.
    while (index < static_cast<int>(_detailsScore.size())) {
        elapsed += GetRuntime().GetTime().deltaTime;
        if (elapsed > pause) {
            // Starting again from zero means at most one row per frame, so slow frames can stretch
            // the reveal past the span.
            elapsed = 0.0f;
            if (_detailsScore.empty()) co_return;
            if (index < static_cast<int>(_detailsScore.size()) && _detailsScore[index])
                _detailsScore[index]->GetNode().SetActive(true);
            ++index;
        }
        co_await Engine::Reactive::NextFrame{};
    }
}

// Adds at most one row. It needs a part with data, and a type without a row, a missing template or
// panel, or a clone without the score component adds nothing.
void UIWin::AddDetail(const New::Detail::Detail& detail, int count) {
    const auto& data = *detail.DetailData;
    if (!CheckException(data.Detail_Type()) || !_detailTemplate || !_detailPanel) return;
    Engine::Node* clone = GetRuntime().Instantiate(_detailTemplate->GetNode(), _detailPanel.Get());
    auto* row = clone ? clone->GetComponent<::UI::DetailScore>() : nullptr;
    if (!row) return;
    clone->SetName("Row");
    if (data.IsAnotherColor())
        row->SetIcon(data.Sprite3d(), data.Color());
    else
        row->SetIcon(data.Sprite3d());
    row->SetTextCount(count);
    // Rows start hidden; ShowDetails turns them on in the order they were added.
    clone->SetActive(false);
    _detailsScore.emplace_back(row);
}

bool UIWin::CheckException(Details::DetailData::DetailType type) {
    // People is the one type left out of the score.
    return type != Details::DetailData::DetailType::People;
}

}  // namespace Core::UI
