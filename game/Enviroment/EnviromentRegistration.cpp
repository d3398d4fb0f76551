#include "Enviroment/EnviromentRegistration.h"

#include "Enviroment/AutoDisable.h"
#include "Enviroment/Bullet.h"
#include "Enviroment/MoveCoin.h"
#include "Enviroment/RaycastHydrant.h"
#include "Enviroment/RaycastMachineGun.h"
#include "Enviroment/Speedometer.h"
#include "engine/Core/Runtime.h"

namespace Enviroment {

// A new class of this folder names itself with SCRAPDASH_TYPE_NAME("Name") and gets one line
// here; scene files then know it by that name.
void RegisterTypes(Engine::Runtime& runtime) {
    auto& components = runtime.Registry();
    components.Register<Bullet>();
    components.Register<Speedometer>();
    components.Register<RaycastMachineGun>();
    components.Register<RaycastHydrant>();
    components.Register<AutoDisable>();
    components.Register<MoveCoin>();
}

}  // namespace Enviroment
