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

    int CurrentId = 0;
    int NextId = 0;
    Engine::Ref<Skins::Skin> NextSkin;
    Engine::Ref<Skins::Skin> CurrentSkin;
    float FillStep = 0.2f;
    float LastFillValue = 0.0f;

private:
    void InitSprites();
    float ClampedFill(float stored) const;

    static constexpr const char* _path = "Skins";
    static constexpr int _defaultId = 100;
    std::vector<Engine::Ref<Skins::Skin>> _skins;
    Engine::Runtime* _runtime = nullptr;
};

}  // namespace Core::Managament
