#include "Construct/ConstructRegistration.h"

#include "Construct/ConstructController3d.h"
#include "Construct/ConstructControllerUI.h"
#include "Construct/Inventory.h"
#include "Construct/WorkshopKit.h"
#include "engine/Core/Runtime.h"

namespace Construct {

// A new class of this folder names itself with SCRAPDASH_TYPE_NAME("Name") and gets one line
// here; scene files then know it by that name.
void RegisterTypes(Engine::Runtime& runtime) {
    auto& components = runtime.Registry();
    components.Register<ConstructController3d>();
    components.Register<ConstructControllerUI>();
    components.Register<Inventory>();
    components.Register<WorkshopKit>();
}

}  // namespace Construct
