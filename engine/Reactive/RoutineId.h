#pragma once
#include <cstdint>

namespace Engine::Reactive {

// Names one started frame routine, to stop it or ask whether it still runs.
using RoutineId = uint64_t;

}  // namespace Engine::Reactive
