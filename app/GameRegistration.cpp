/*
 * Sets up a runtime in order: engine modules first, then game types, then the scene build list.
 */
#include "app/GameRegistration.h"

#include "GameTypes.h"
#include "engine/Core/BuildList.h"
#include "engine/Core/Runtime.h"
#include "engine/EngineRegistration.h"

namespace App {

void RegisterGame(Engine::Runtime& runtime) {
    Engine::RegisterModules(runtime);
    RegisterGameTypes(runtime);
    Engine::BuildList::Load(runtime);
}

}  // namespace App
