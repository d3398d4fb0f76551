#include "GameTypes.h"

#include "engine/Runtime.h"

void RegisterGameTypes(Engine::Runtime&) {}
