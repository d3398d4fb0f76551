#include "Details/DetailsRegistration.h"

#include "Details/Detail3DView.h"
#include "Details/DetailData.h"
#include "Details/RotationDetail.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/Runtime.h"

namespace Details {

// A new class of this folder names itself with SCRAPDASH_TYPE_NAME("Name") and gets one line
// here; scene files then know it by that name.
void RegisterTypes(Engine::Runtime& runtime) {
    auto& components = runtime.Registry();
    components.Register<RotationDetail>();
    components.Register<Detail3DView>();
    auto& assets = runtime.Assets();
    assets.RegisterType<DetailData>();
}

}  // namespace Details
