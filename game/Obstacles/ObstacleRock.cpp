/*
 * Releases the pile's pieces to the physics simulation when the obstacle dies and schedules its
 * removal.
 */
#include "Obstacles/ObstacleRock.h"

#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"
#include "engine/Physics/RigidBody.h"

namespace Obstacles {

void ObstacleRock::Describe(Engine::Fields& f) {
    ObstacleBase::Describe(f);
    f("_fx", _fx)("_rigidbodies", _rigidbodies);
}

void ObstacleRock::Die() {
    if (_fx) _fx->SetActive(true);
    // Kinematic bodies ignore forces, gravity included; clearing the flag lets the pieces fall.
    for (auto& piece : _rigidbodies)
        if (piece) piece->SetKinematic(false);
    ScheduleRemoval();
}

}  // namespace Obstacles
