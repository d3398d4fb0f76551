#include "Core/Pool/PoolRegistration.h"

#include "Core/Pool/Pool.h"
#include "Core/Pool/PoolContainer.h"
#include "engine/Core/Runtime.h"

namespace Core::Pool {

// A new class of this folder names itself with SCRAPDASH_TYPE_NAME("Name") and gets one line
// here; scene files then know it by that name.
void RegisterTypes(Engine::Runtime& runtime) {
    auto& components = runtime.Registry();
    components.Register<Pool>();
    components.Register<PoolContainer>();
}

}  // namespace Core::Pool
