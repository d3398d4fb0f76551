#include "Core/CoreRegistration.h"

#include "Core/Finish.h"
#include "Core/VisualOnly.h"
#include "engine/Core/Runtime.h"

namespace Core {

// A new class of this folder names itself with SCRAPDASH_TYPE_NAME("Name") and gets one line
// here; scene files then know it by that name.
void RegisterTypes(Engine::Runtime& runtime) {
    auto& components = runtime.Registry();
    components.Register<Finish>();
    components.Register<VisualOnly>();
}

}  // namespace Core
