#include "Core/Managament/ManagamentRegistration.h"

#include "Core/Managament/BootScene.h"
#include "Core/Managament/Data.h"
#include "Core/Managament/ExtensionModel.h"
#include "Core/Managament/GameManager.h"
#include "Core/Managament/PlayClock.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/Runtime.h"

namespace Core::Managament {

// A new class of this folder names itself with SCRAPDASH_TYPE_NAME("Name") and gets one line
// here; scene files then know it by that name.
void RegisterTypes(Engine::Runtime& runtime) {
    auto& components = runtime.Registry();
    components.Register<BootScene>();
    components.Register<ExtensionModel>();
    components.Register<GameManager>();
    components.Register<PlayClock>();
    auto& assets = runtime.Assets();
    assets.RegisterType<Data>();
}

}  // namespace Core::Managament
