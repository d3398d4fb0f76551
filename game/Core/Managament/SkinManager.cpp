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
    LastFillValue = ClampedFill(settings.GetFloat("LastFillValue", 0.0f));
    InitSprites();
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
    }
    LastFillValue = value;
    auto& settings = _runtime->Settings();
    settings.SetFloat("LastFillValue", value);
    settings.SetInt("SkinId", CurrentId);
}

void SkinManager::InitSprites() {
    if (_skins.empty())
        for (Skins::Skin* skin : _runtime->Assets().LoadAll<Skins::Skin>(_path))
            _skins.emplace_back(skin);

    NextSkin.Reset();
    CurrentSkin.Reset();
    // Widened so a tampered "SkinId" at the top of the int range cannot overflow.
    NextId = static_cast<int>(static_cast<int64_t>(CurrentId) + 1);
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
