#include "Core/Managament/SkinManager.h"

#include <cstdint>

#include "engine/Core/AssetLoader.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"

namespace Core::Managament {

void SkinManager::Load() {
    if (!_runtime) return;
    auto& settings = _runtime->Settings();
    CurrentId = settings.GetInt("SkinId", _defaultId);
    LastFillValue = settings.GetFloat("LastFillValue", 0.0f);
    InitSprites();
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
    // Past the highest skin the meter fills towards the first one again.
    if (!NextSkin) {
        NextId = _defaultId;
        NextSkin = fallback;
    }
}

}  // namespace Core::Managament
