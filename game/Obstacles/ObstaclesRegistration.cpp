#include "Obstacles/ObstaclesRegistration.h"

#include "Obstacles/Fall.h"
#include "Obstacles/ObstacleData.h"
#include "Obstacles/ObstacleFire.h"
#include "Obstacles/ObstacleRock.h"
#include "Obstacles/ObstacleSand.h"
#include "Obstacles/ObstacleUI.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/Runtime.h"

namespace Obstacles {

// A new class of this folder names itself with SCRAPDASH_TYPE_NAME("Name") and gets one line
// here; scene files then know it by that name.
void RegisterTypes(Engine::Runtime& runtime) {
    auto& components = runtime.Registry();
    components.Register<ObstacleFire>();
    components.Register<ObstacleRock>();
    components.Register<ObstacleSand>();
    components.Register<Fall>();
    components.Register<ObstacleUI>();
    auto& assets = runtime.Assets();
    assets.RegisterType<ObstacleData>();
}

}  // namespace Obstacles
