#include "New/Detail/DetailRegistration.h"

#include "New/Detail/Detail2D.h"
#include "New/Detail/Detail3D.h"
#include "New/Detail/LossMark.h"
#include "New/Detail/PartFlight.h"
#include "engine/Core/Runtime.h"

namespace New::Detail {

// A new class of this folder names itself with SCRAPDASH_TYPE_NAME("Name") and gets one line
// here; scene files then know it by that name.
void RegisterTypes(Engine::Runtime& runtime) {
    auto& components = runtime.Registry();
    components.Register<Detail2D>();
    components.Register<Detail3D>();
    components.Register<PartFlight>();
    components.Register<LossMark>();
}

}  // namespace New::Detail
