/*
 * Counts water hits down to the end of the fire and switches its effects when it dies, whether by
 * water or by a car's touch.
 */
#include "Obstacles/ObstacleFire.h"

#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"
#include "engine/Render/ParticleSystem.h"

namespace Obstacles {

void ObstacleFire::Describe(Engine::Fields& f) {
    ObstacleBase::Describe(f);
    f("_fires", _fires)("_waters", _waters)("_hp", _hp);
}

void ObstacleFire::SetDamage() {
    if (IsDie()) return;
    // From the default 4, hits leave 3, 2 and 1; the fourth reaches 0 and goes on to Die.
    --_hp;
    if (_hp > 0) return;
    SetIsDie(true);
    PlayCleared();
    Die();
}

void ObstacleFire::Die() {
    ObstacleBase::Die();
    // The flames finish their cycle and stop.
    for (auto& fire : _fires)
        if (fire) fire->Main().looping = false;
    for (auto& water : _waters)
        if (water) water->SetActive(true);
}

}  // namespace Obstacles
