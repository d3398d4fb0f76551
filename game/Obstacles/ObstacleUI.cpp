/*
 * Exposes the marker's image references by name to the engine's field visitor.
 */
#include "Obstacles/ObstacleUI.h"

#include "engine/Core/Fields.h"

namespace Obstacles {

void ObstacleUI::Describe(Engine::Fields& f) {
    f("background", background)("foreground", foreground)("icon", icon)("counters", counters);
}

}  // namespace Obstacles
