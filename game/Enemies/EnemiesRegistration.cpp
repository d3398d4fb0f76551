#include "Enemies/EnemiesRegistration.h"

#include "Enemies/EnemyAnimation.h"
#include "Enemies/EnemyBase.h"
#include "engine/Core/Runtime.h"

namespace Enemies {

// A new class of this folder names itself with SCRAPDASH_TYPE_NAME("Name") and gets one line
// here; scene files then know it by that name.
void RegisterTypes(Engine::Runtime& runtime) {
    auto& components = runtime.Registry();
    components.Register<EnemyBase>();
    components.Register<EnemyAnimation>();
}

}  // namespace Enemies
