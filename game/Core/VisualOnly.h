#pragma once
#include "engine/Core/Component.h"

namespace Core {

// Marks a node whose subtree is a look alone: drawn shapes with no collider, read by no rule
// of the game (a lost part flying off, the car shown on the main screen). What checks that a
// game played the same (the replays' state) passes over it.
class VisualOnly : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("VisualOnly");
};

}  // namespace Core
