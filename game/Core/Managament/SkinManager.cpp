#include "Core/Managament/SkinManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "New/Player/PartFactory.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"

namespace Core::Managament {

void SkinManager::Load() {
    if (!_runtime) return;
    auto& settings = _runtime->Settings();
    CurrentId = settings.GetInt("SkinId", _defaultId);
    UnlockedId = std::max(settings.GetInt("SkinUnlocked", CurrentId), CurrentId);
    LastFillValue = ClampedFill(settings.GetFloat("LastFillValue", 0.0f));
    InitSprites();
    // Only an altered store names something else.
    if (!New::Player::PartFactory::IsBody(UnlockedId)) UnlockedId = CurrentId;
}

float SkinManager::ClampedFill(float stored) const {
    // The meter runs from 0 up to (not including) 1; only an altered store holds more.
    const float top = std::nextafter(1.0f, 0.0f);
    const float value = std::isfinite(stored) ? std::clamp(stored, 0.0f, top) : 0.0f;
    if (value != stored)
        _runtime->GetLog().Warning("Saved \"LastFillValue\" " + std::to_string(stored) +
                                   " is outside the meter; " + std::to_string(value) + " is used");
    return value;
}

void SkinManager::Save() {
    if (!_runtime) return;
    float value = LastFillValue + FillStep;
    if (value >= 1.0f) {
        value = 0.0f;
        CurrentId = NextId;
        UnlockedId = std::max(UnlockedId, NextId);
    }
    LastFillValue = value;
    auto& settings = _runtime->Settings();
    settings.SetFloat("LastFillValue", value);
    settings.SetInt("SkinId", CurrentId);
    settings.SetInt("SkinUnlocked", UnlockedId);
}

bool SkinManager::HasSkin(int id) const {
    return std::any_of(_skins.begin(), _skins.end(),
                       [id](const Engine::Ref<Skins::Skin>& s) { return s && s->Id() == id; });
}

std::vector<int> SkinManager::UnlockedIds() const {
    std::vector<int> ids;
    for (const auto& skin : _skins)
        if (skin && skin->Id() >= _defaultId && skin->Id() <= UnlockedId) ids.push_back(skin->Id());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

bool SkinManager::Choose(int id) {
    const std::vector<int> unlocked = UnlockedIds();
    if (!_runtime || std::find(unlocked.begin(), unlocked.end(), id) == unlocked.end())
        return false;
    CurrentId = id;
    InitSprites();
    _runtime->Settings().SetInt("SkinId", CurrentId);
    return true;
}

void SkinManager::InitSprites() {
    if (_skins.empty())
        for (Skins::Skin* skin : _runtime->Assets().LoadAll<Skins::Skin>(_path))
            _skins.emplace_back(skin);

    NextSkin.Reset();
    CurrentSkin.Reset();
    // Widened so a tampered "SkinId" at the top of the int range cannot overflow.
    // The meter unlocks the skins in their order, whichever unlocked one is worn; once all are
    // unlocked it goes round from the worn one, as before there was a choice.
    const bool unlockedAhead = New::Player::PartFactory::IsBody(UnlockedId) &&
                               UnlockedId > CurrentId && HasSkin(UnlockedId + 1);
    const int from = unlockedAhead ? UnlockedId : CurrentId;
    NextId = static_cast<int>(static_cast<int64_t>(from) + 1);
    Engine::Ref<Skins::Skin> fallback;
    for (auto& skin : _skins) {
        if (!skin) continue;
        if (skin->Id() == _defaultId) fallback = skin;
        if (skin->Id() == CurrentId) CurrentSkin = skin;
        if (skin->Id() == NextId) NextSkin = skin;
        if (CurrentSkin && NextSkin) return;
    }
    // The skin's id is the car body's part id: one outside the bodies' range would make an
    // ordinary part the body.
    if (!New::Player::PartFactory::IsBody(CurrentId)) {
        _runtime->GetLog().Warning("Saved \"SkinId\" " + std::to_string(CurrentId) +
                                   " is not a car body; " + std::to_string(_defaultId) +
                                   " is used");
        CurrentId = _defaultId;
        InitSprites();
        return;
    }
    // Past the highest skin the meter fills towards the first one again.
    if (!NextSkin) {
        NextId = _defaultId;
        NextSkin = fallback;
    }
}

}  // namespace Core::Managament
