/*
 * Binds the three sprite references to the names they are described under.
 */
#include "Obstacles/ObstacleData.h"

#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"

namespace Obstacles {

void ObstacleData::Describe(Engine::Fields& f) {
    f("_background", _background)("_foreground", _foreground)("_ico", _ico);
}

}  // namespace Obstacles
