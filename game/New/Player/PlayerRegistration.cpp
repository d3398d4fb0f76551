#include "New/Player/PlayerRegistration.h"

#include "New/Player/Player.h"
#include "engine/Core/Runtime.h"

namespace New::Player {

// A new class of this folder names itself with SCRAPDASH_TYPE_NAME("Name") and gets one line
// here; scene files then know it by that name.
void RegisterTypes(Engine::Runtime& runtime) {
    runtime.Registry().Register<Player>();
}

}  // namespace New::Player
