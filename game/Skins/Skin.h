#pragma once
#include "engine/Assets/Sprite.h"
#include "engine/Core/Asset.h"
#include "engine/Core/Ref.h"

namespace Skins {

// One car skin ("Skins/Skin100"): its id doubles as the id of the car body part.
class Skin : public Engine::Asset {
public:
    SCRAPDASH_TYPE_NAME("Skin");

    void Describe(Engine::Fields& f) override;

    int Id() const { return _id; }
    Engine::Assets::Sprite* Background() const { return _background.Get(); }
    Engine::Assets::Sprite* Foreground() const { return _foreground.Get(); }

private:
    int _id = 0;
    Engine::Ref<Engine::Assets::Sprite> _background;
    Engine::Ref<Engine::Assets::Sprite> _foreground;
};

}  // namespace Skins
