#pragma once
#include <vector>

#include "Skins/Skin.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Runtime;
}

namespace Core::Managament {

// The skin the car wears and the meter that fills towards the next one.
class SkinManager {
public:
    // The runtime whose settings and assets Load and Save use; set once by Data.
    void Bind(Engine::Runtime& runtime) { _runtime = &runtime; }

    // Reads "SkinId" and "LastFillValue", then finds the current and the next skin.
    void Load();
    // Adds one FillStep to the meter; a full meter switches to the next skin.
    void Save();

    // The skins unlocked so far, in their order (the car body ids, from 100 up).
    std::vector<int> UnlockedIds() const;
    int SkinCount() const { return static_cast<int>(_skins.size()); }
    // The player's pick among the unlocked skins: worn from now on and stored at once
    // ("SkinId"); the meter still fills towards the next locked one. False for a skin that is
    // not unlocked.
    bool Choose(int id);

    int CurrentId = 0;
    int NextId = 0;
    Engine::Ref<Skins::Skin> NextSkin;
    Engine::Ref<Skins::Skin> CurrentSkin;
    float FillStep = 0.2f;
    float LastFillValue = 0.0f;
    // The last skin the meter unlocked ("SkinUnlocked"; a store without it: the worn one).
    int UnlockedId = 0;

private:
    void InitSprites();
    bool HasSkin(int id) const;
    float ClampedFill(float stored) const;

    static constexpr const char* _path = "Skins";
    static constexpr int _defaultId = 100;
    std::vector<Engine::Ref<Skins::Skin>> _skins;
    Engine::Runtime* _runtime = nullptr;
};

}  // namespace Core::Managament
