/*
 * Keeps the sprites of an obstacle kind in an asset, filled through its described fields and read
 * through getters.
 */
#pragma once
#include "engine/Assets/Sprite.h"
#include "engine/Core/Asset.h"
#include "engine/Core/Ref.h"

namespace Obstacles {

// How an obstacle kind is drawn on the progress bar ("Obstacles/Sand").
class ObstacleData : public Engine::Asset {
public:
    SCRAPDASH_TYPE_NAME("ObstacleData");

    void Describe(Engine::Fields& f) override;

    // The getters return plain pointers without a check, so a sprite that was not set comes back
    // as null.
    Engine::Assets::Sprite* Background() const { return _background.Get(); }
    Engine::Assets::Sprite* Foreground() const { return _foreground.Get(); }
    Engine::Assets::Sprite* Ico() const { return _ico.Get(); }

private:
    Engine::Ref<Engine::Assets::Sprite> _background;
    Engine::Ref<Engine::Assets::Sprite> _foreground;
    Engine::Ref<Engine::Assets::Sprite> _ico;
};

}  // namespace Obstacles
