#include "Skins/SkinsRegistration.h"

#include "Skins/Skin.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/Runtime.h"

namespace Skins {

// A new class of this folder names itself with SCRAPDASH_TYPE_NAME("Name") and gets one line
// here; scene files then know it by that name.
void RegisterTypes(Engine::Runtime& runtime) {
    auto& assets = runtime.Assets();
    assets.RegisterType<Skin>();
}

}  // namespace Skins
